#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

namespace orvex::tool {

// The command-line tool of the embedded server:
//   orvex-db init DIR
//   orvex-db demo DIR [--boxes N] [--seed S]
//   orvex-db sql DIR [--user U] [--company N] [--owner]
//   orvex-db clock DIR SECONDS
//   orvex-db schema
// The role password comes only from the environment variable
// ORVEX_ROLE_PASSWORD, which is removed from the environment once read.
// Exit status: 0 done, 1 the work failed (a server error, a file that cannot
// be written), 2 bad arguments, a missing folder, a folder that is not a
// database or an incomplete one, no role password or one the suite cannot
// use.
class OrvexDbTool
{
public:
    enum ExitCode { Ok = 0, Failed = 1, Usage = 2 };

    OrvexDbTool(QTextStream &in, QTextStream &out, QTextStream &err);

    // Runs one command; args exclude the program name.
    int run(const QStringList &args);
    // The commands and what they do, as the help lists them.
    static QString usageText();

private:
    int init(const QStringList &args);
    int demo(const QStringList &args);
    int sql(const QStringList &args);
    int clock(const QStringList &args);
    int schema(const QStringList &args);

    int usage(const QString &problem);
    // The role password from the environment, or an empty text after
    // reporting that it is missing.
    QString rolePassword();
    // Checks that dir is an existing database folder; reports and returns
    // false otherwise.
    bool checkDatabase(const QString &dir);
    // Checks that dir can receive a new database.
    bool checkNewDatabase(const QString &dir);
    // The role password for a new database in dir, or an empty text after
    // reporting what is wrong (no password, a folder that cannot take it).
    QString newDatabasePassword(const QString &dir);

    QTextStream &m_in;
    QTextStream &m_out;
    QTextStream &m_err;
};

} // namespace orvex::tool
