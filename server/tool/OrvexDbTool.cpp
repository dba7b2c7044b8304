/*
 * Command-line tool "orvex-db": run() takes the first argument as the command and hands the rest
 * to init, demo, sql, clock or schema, each of which parses its own arguments with Arguments and
 * answers Ok, Usage or Failed. Exceptions thrown inside a command are caught in run() and turned
 * into Failed with their message on the error stream. init and demo build a new database after
 * newDatabasePassword has checked the folder and the role password. clock and sql first require a
 * complete database. sql opens a QORVEX connection, sets up the suite's session, then runs the
 * statements read from the input stream inside one transaction, printing each query's rows as TSV.
 */
#include "server/tool/OrvexDbTool.h"

#include "platform/core/CommandLine.h"
#include "platform/core/Exception.h"
#include "platform/core/InputChecks.h"
#include "platform/core/ProcessSecrets.h"
#include "server/RolePassword.h"
#include "server/OrvexDriver.h"
#include "server/Storage.h"
#include "server/demo/SuiteDatabase.h"
#include "server/suite/SuiteSchema.h"
#include "server/tool/SqlScript.h"
#include "server/tool/TsvFormat.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

#include <limits>

namespace orvex::tool {

namespace {

// Printed to the output stream for "help", after the problem on the error stream by usage(), and
// returned as text by usageText().
const char *const kUsage =
    "usage:\n"
    "  orvex-db init DIR                          an empty database: server objects and the suite's tables\n"
    "  orvex-db demo DIR [--boxes N] [--seed S]   the same, filled with the demo plant\n"
    "  orvex-db sql DIR [--user U] [--company N] [--owner]\n"
    "                                             runs the statements read from standard input; --owner as\n"
    "                                             the database's owner, who may change schemas (DDL)\n"
    "  orvex-db clock DIR SECONDS                 puts the server clock ahead (behind when negative); 0 resets\n"
    "  orvex-db schema                            prints the suite's tables and indexes as Oracle DDL\n"
    "The role password is read from the environment variable ORVEX_ROLE_PASSWORD\n"
    "(needed by init, demo and sql).\n";

// Read only by rolePassword(); an empty value stops init, demo and sql with Usage.
const char *const kPasswordVariable = "ORVEX_ROLE_PASSWORD";
// The connection is added and removed by sql() under this name only.
const char *const kConnection = "orvex-db";

// A command's arguments read by QCommandLineParser: options given as
// "--name value" or "--name=value", flags as "--name"; anything else is an
// error. A command without options (positionalOnly) takes everything after
// its first argument as arguments, so that a negative number is one.
struct Arguments
{
    // Arguments that are not options, in the order given; for "demo DIR --boxes 10" this is just
    // DIR.
    QStringList positional;
    // Only the options actually given are keys; a flag maps to an empty value, so callers test it
    // with contains().
    QMap<QString, QString> options;
    // Empty unless QCommandLineParser rejected the arguments; callers check it before using the
    // other fields.
    QString error;

    // Each name in known becomes an option whose value name is the name itself; each name in flags
    // becomes an option without a value.
    Arguments(const QStringList &args, const QStringList &known, const QStringList &flags = {},
              bool positionalOnly = false)
    {
        QCommandLineParser parser;
        for (const QString &name : known)
            parser.addOption(QCommandLineOption(name, QString(), name));
        for (const QString &name : flags)
            parser.addOption(QCommandLineOption(name, QString()));
        // Without this mode "clock DIR -30" would read "-30" as an unknown option. With it,
        // everything after DIR stays positional.
        if (positionalOnly)
            parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
        // A program name is put in front because QCommandLineParser treats the first element of
        // the list as the application, not as an argument.
        if (!parser.parse(QStringList{QStringLiteral("orvex-db")} + args)) {
            error = CommandLine::Problem(parser, CommandLine::Language::English);
            return;
        }
        positional = parser.positionalArguments();
        for (const QString &name : known + flags)
            if (parser.isSet(name))
                options.insert(name, parser.value(name));
    }
};

// What is wrong with the arguments of a command that takes one folder, or
// an empty text.
QString oneFolderProblem(const Arguments &a, const char *command)
{
    // A parse error wins over the count check, so its own message reaches the user.
    if (!a.error.isEmpty())
        return a.error;
    // Both no folder and two or more positional arguments are refused here.
    if (a.positional.size() != 1)
        return QStringLiteral("%1 takes one folder").arg(QLatin1String(command));
    if (a.positional.first().isEmpty())
        return QStringLiteral("the folder name must not be empty");
    return QString();
}


// The server's text of an error (the message, not Qt's wrapping of it).
QString serverMessage(const QSqlError &error)
{
    // databaseText() holds the driver's own message; when the driver left it empty, Qt's text() is
    // used instead.
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.trimmed();
}

} // namespace

OrvexDbTool::OrvexDbTool(QTextStream &in, QTextStream &out, QTextStream &err)
    : m_in(in), m_out(out), m_err(err)
{
}

// Returns Usage for a missing or unknown command. Only the command handlers run inside the try, so
// exceptions from any of them become Failed.
int OrvexDbTool::run(const QStringList &args)
{
    if (args.isEmpty())
        return usage(QStringLiteral("no command given"));
    const QString command = args.first();
    const QStringList rest = args.mid(1);
    try {
        if (command == QLatin1String("init"))
            return init(rest);
        if (command == QLatin1String("demo"))
            return demo(rest);
        if (command == QLatin1String("sql"))
            return sql(rest);
        if (command == QLatin1String("clock"))
            return clock(rest);
        if (command == QLatin1String("schema"))
            return schema(rest);
        if (command == QLatin1String("help") || command == QLatin1String("--help") || command == QLatin1String("-h")) {
            m_out << kUsage;
            return Ok;
        }
    } catch (const Exception &e) {
        m_err << "orvex-db: " << e.Message() << Qt::endl;
        return Failed;
    } catch (const std::exception &e) {
        m_err << "orvex-db: " << e.what() << Qt::endl;
        return Failed;
    }
    return usage(QStringLiteral("unknown command \"%1\"").arg(command));
}

QString OrvexDbTool::usageText()
{
    return QString::fromUtf8(kUsage);
}

int OrvexDbTool::usage(const QString &problem)
{
    // The problem line comes first, then the whole usage text; the stream is flushed so both
    // appear before the process returns.
    m_err << "orvex-db: " << problem << "\n" << kUsage;
    m_err.flush();
    return Usage;
}

QString OrvexDbTool::rolePassword()
{
    // An empty result, whether the variable is unset or set to nothing, is reported here; every
    // caller then returns Usage.
    const QString password = ProcessSecrets::TakeEnvironment(kPasswordVariable);
    if (password.isEmpty()) {
        m_err << "orvex-db: set the role password in the environment variable " << kPasswordVariable << Qt::endl;
    }
    return password;
}

bool OrvexDbTool::checkDatabase(const QString &dir)
{
    // A path that does not exist gets its own message.
    const QFileInfo info(dir);
    if (!info.exists()) {
        m_err << "orvex-db: no such folder: " << dir << Qt::endl;
        return false;
    }
    // A path that exists but is a file is counted as Missing, so it ends in "not a database". Only
    // a Complete state passes.
    const server::DatabaseState state = info.isDir() ? server::databaseState(dir) : server::DatabaseState::Missing;
    if (state == server::DatabaseState::Incomplete) {
        m_err << "orvex-db: " << server::IncompleteMessage << ": " << dir << Qt::endl;
        return false;
    }
    if (state != server::DatabaseState::Complete) {
        m_err << "orvex-db: not a database: " << dir << Qt::endl;
        return false;
    }
    return true;
}

// A folder that does not exist yet is accepted. A file in its place is refused.
bool OrvexDbTool::checkNewDatabase(const QString &dir)
{
    const QFileInfo info(dir);
    if (info.exists() && !info.isDir()) {
        m_err << "orvex-db: not a folder: " << dir << Qt::endl;
        return false;
    }
    if (info.exists()) {
        // Never build over an existing database (or the remains of one).
        QStringList files{QFileInfo(server::mainFilePath(dir)).fileName()};
        for (const QString &schema : server::schemaNames())
            files << QFileInfo(server::schemaFilePath(dir, schema)).fileName();
        for (const QString &file : files) {
            if (QFileInfo::exists(QDir(dir).filePath(file))) {
                m_err << "orvex-db: the folder already holds a database (" << file << "): " << dir << Qt::endl;
                return false;
            }
        }
    }
    return true;
}

// Checks run in this order: password present, folder usable, password rules. A missing password is
// therefore reported before any folder problem. An empty result means the error is already
// printed.
QString OrvexDbTool::newDatabasePassword(const QString &dir)
{
    const QString password = rolePassword();
    if (password.isEmpty() || !checkNewDatabase(dir))
        return QString();
    // Refused here rather than by the module at its first log-in.
    if (const QString problem = server::RolePassword::problem(password); !problem.isEmpty()) {
        m_err << "orvex-db: " << problem << " (" << kPasswordVariable << ")" << Qt::endl;
        return QString();
    }
    return password;
}

int OrvexDbTool::init(const QStringList &args)
{
    // No known options, so any "--name" is a parse error.
    const Arguments a(args, {});
    if (const QString problem = oneFolderProblem(a, "init"); !problem.isEmpty())
        return usage(problem);
    const QString dir = a.positional.first();
    const QString password = newDatabasePassword(dir);
    if (password.isEmpty())
        return Usage;
    // Exceptions thrown while building reach run() and become Failed.
    demo::SuiteDatabase::create(dir, password);
    m_out << "initialised an empty database in " << dir << Qt::endl;
    return Ok;
}

int OrvexDbTool::demo(const QStringList &args)
{
    const Arguments a(args, {QStringLiteral("boxes"), QStringLiteral("seed")});
    if (const QString problem = oneFolderProblem(a, "demo"); !problem.isEmpty())
        return usage(problem);
    demo::DemoOptions options;
    if (a.options.contains(QStringLiteral("boxes"))) {
        bool ok = false;
        options.boxes = a.options.value(QStringLiteral("boxes")).toLongLong(&ok);
        // Non-numbers fail toLongLong; the accepted range is 0 to 100000000 inclusive.
        if (!ok || options.boxes < 0 || options.boxes > 100'000'000)
            return usage(QStringLiteral("--boxes takes a whole number from 0 to 100000000"));
    }
    if (a.options.contains(QStringLiteral("seed"))) {
        bool ok = false;
        // The full unsigned 64-bit range is accepted as a seed.
        options.seed = a.options.value(QStringLiteral("seed")).toULongLong(&ok);
        if (!ok)
            return usage(QStringLiteral("--seed takes a whole number from 0 to 18446744073709551615"));
    }
    const QString dir = a.positional.first();
    const QString password = newDatabasePassword(dir);
    if (password.isEmpty())
        return Usage;
    // The timer covers only createDemo; e.g. 2345 ms prints as "2.3 s".
    QElapsedTimer timer;
    timer.start();
    const demo::DemoSummary s = demo::SuiteDatabase::createDemo(dir, password, options);
    m_out << "demo database in " << dir << ": " << s.orders << " production orders, " << s.boxes << " boxes, "
          << s.weighings << " weighings, " << s.carcasses << " carcasses ("
          << QString::number(double(timer.elapsed()) / 1000.0, 'f', 1) << " s)" << Qt::endl;
    return Ok;
}

int OrvexDbTool::clock(const QStringList &args)
{
    // Positional-only mode, so "clock DIR -30" keeps -30 as the seconds value.
    const Arguments a(args, {}, {}, true);
    if (!a.error.isEmpty())
        return usage(a.error);
    if (a.positional.size() != 2)
        return usage(QStringLiteral("clock takes a folder and a number of seconds"));
    bool ok = false;
    const qint64 seconds = a.positional.at(1).toLongLong(&ok);
    // The range is symmetric, from -MaxClockOffset to MaxClockOffset, and 0 is accepted (it resets
    // the clock).
    if (!ok || seconds < -server::MaxClockOffset || seconds > server::MaxClockOffset)
        return usage(QStringLiteral("the clock offset must be a whole number of seconds from %1 to %2")
                         .arg(-server::MaxClockOffset)
                         .arg(server::MaxClockOffset));
    const QString dir = a.positional.first();
    // The offset is checked before the folder, so a bad number is reported even for a missing
    // folder.
    if (!checkDatabase(dir))
        return Usage;
    server::setClockOffset(dir, seconds);
    m_out << "server clock offset: " << seconds << " s" << Qt::endl;
    return Ok;
}

int OrvexDbTool::schema(const QStringList &args)
{
    // Any argument at all is refused; the script goes to the output stream unchanged.
    if (!args.isEmpty())
        return usage(QStringLiteral("schema takes no argument"));
    m_out << suite::SuiteSchema::oracleScript();
    return Ok;
}

int OrvexDbTool::sql(const QStringList &args)
{
    const Arguments a(args, {QStringLiteral("user"), QStringLiteral("company")}, {QStringLiteral("owner")});
    if (const QString problem = oneFolderProblem(a, "sql"); !problem.isEmpty())
        return usage(problem);
    // Company 1 unless --company is given. The text is parsed as a double, checked by
    // IsCompanyCode, and bound as that double to :empresa.
    double company = 1;
    if (a.options.contains(QStringLiteral("company"))) {
        bool ok = false;
        company = a.options.value(QStringLiteral("company")).toDouble(&ok);
        if (!ok || !InputChecks::IsCompanyCode(company))
            return usage(QStringLiteral("--company takes a company code (a whole number from 1 to 9999)"));
    }
    // The user defaults to ORVEX when --user is absent. A name of only spaces or with a control
    // character is refused.
    const QString user = a.options.value(QStringLiteral("user"), QStringLiteral("ORVEX"));
    if (user.trimmed().isEmpty() || InputChecks::HasControlCharacter(user))
        return usage(QStringLiteral("--user takes a user name (without control characters)"));
    const bool owner = a.options.contains(QStringLiteral("owner"));
    const QString dir = a.positional.first();
    // The password is read only after every argument has been checked, and before the folder is.
    const QString password = rolePassword();
    if (password.isEmpty())
        return Usage;
    if (!checkDatabase(dir))
        return Usage;

    // Nothing that reaches standard error may carry the role password.
    const auto report = [&](const QString &message) {
        QString text = message;
        // Masking applies only to passwords of four or more characters; each occurrence in the
        // message is replaced.
        if (password.size() >= 4)
            text.replace(password, QStringLiteral("********"));
        m_err << text << Qt::endl;
    };

    // Must come before addDatabase, which looks the driver up by the name QORVEX.
    RegisterOrvexDriver();
    int status = Ok;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QORVEX"), QLatin1String(kConnection));
        db.setDatabaseName(dir);
        db.setUserName(user);
        if (owner)
            db.setConnectOptions(QStringLiteral("ORVEX_OWNER"));
        // A failed open only sets status; every later step tests status, so nothing runs on a
        // closed connection.
        if (!db.open()) {
            report(serverMessage(db.lastError()));
            status = Failed;
        }
        // The suite's session set-up: the role (its password bound, never in
        // the statement text), the national-language settings, the company.
        const auto setUp = [&](const QString &statement, const QString &name = QString(),
                               const QVariant &value = QVariant()) {
            QSqlQuery q(db);
            bool ok = q.prepare(statement);
            if (ok) {
                if (!name.isEmpty())
                    q.bindValue(name, value);
                ok = q.exec();
            }
            if (!ok)
                report(serverMessage(q.lastError()));
            return ok;
        };
        // The && chain stops at the first failing step. The general message follows the specific
        // one already reported.
        if (status == Ok
            && !(setUp(QStringLiteral("SET ROLE ORVEX_USER IDENTIFIED BY :senha"), QStringLiteral(":senha"), password)
                 && setUp(QStringLiteral("BEGIN ORVEX.SET_NLS_PARAMETERS; END;"))
                 && setUp(QStringLiteral("BEGIN ORVEX.PKG_ORVEX.SET_EMPRESA(:empresa); END;"),
                          QStringLiteral(":empresa"), company))) {
            report(QStringLiteral("orvex-db: the session could not be set up"));
            status = Failed;
        }

        // The whole input is one unit: an error undoes what the statements
        // before it did.
        const bool transaction = status == Ok && db.driver()->hasFeature(QSqlDriver::Transactions) && db.transaction();
        SqlScript script;
        bool printedResult = false;
        const auto runStatement = [&](const ScriptStatement &st) {
            // COMMIT and ROLLBACK end the unit of work and start the next one,
            // so that an error always undoes everything since the last COMMIT.
            const QString word = st.text.simplified().toUpper();
            if (transaction && (word == QLatin1String("COMMIT") || word == QLatin1String("COMMIT WORK")
                                || word == QLatin1String("ROLLBACK") || word == QLatin1String("ROLLBACK WORK"))) {
                const bool ok = word.startsWith(QLatin1String("COMMIT")) ? db.commit() : db.rollback();
                // A new transaction is opened right after each commit or rollback. If either step
                // fails, the run stops with Failed.
                if (!ok || !db.transaction()) {
                    report(serverMessage(db.lastError()));
                    return false;
                }
                return true;
            }
            QSqlQuery q(db);
            // Rows are read once in order, so the driver need not keep them for scrolling back.
            q.setForwardOnly(true);
            if (!q.exec(st.text)) {
                report(serverMessage(q.lastError()));
                report(QStringLiteral("orvex-db: the statement starting at line %1 failed").arg(st.line));
                return false;
            }
            // Only queries that return rows print. From the second result set on, a blank line
            // separates it from the one before, and each set starts with its column names.
            if (q.isSelect()) {
                if (printedResult)
                    m_out << "\n";
                printedResult = true;
                const QSqlRecord record = q.record();
                QStringList header;
                for (int i = 0; i < record.count(); ++i)
                    header << record.fieldName(i);
                m_out << TsvFormat::row(header) << "\n";
                QStringList values;
                while (q.next()) {
                    values.clear();
                    for (int i = 0; i < record.count(); ++i)
                        values << TsvFormat::value(q.value(i));
                    m_out << TsvFormat::row(values) << "\n";
                }
                // An error raised while fetching rows ends the loop like the end of the rows. The
                // output is flushed first so the rows already printed come before the error.
                if (q.lastError().isValid()) {
                    m_out.flush();
                    report(serverMessage(q.lastError()));
                    report(QStringLiteral("orvex-db: the statement starting at line %1 failed").arg(st.line));
                    return false;
                }
            }
            m_out.flush();
            return true;
        };
        // At the end of input, readLine() gives a null string and finish() yields the last pending
        // statement, if any. Otherwise addLine() yields a statement only once one is complete. The
        // first failed statement sets Failed and ends the loop.
        while (status == Ok) {
            std::optional<ScriptStatement> st;
            const QString line = m_in.readLine();
            if (line.isNull()) {
                st = script.finish();
                if (!st)
                    break;
            } else {
                st = script.addLine(line);
                if (!st)
                    continue;
            }
            if (!runStatement(*st))
                status = Failed;
        }
        // The final commit can still fail and turn the status into Failed. After a failure the
        // rollback's own result is not checked.
        if (transaction) {
            if (status == Ok) {
                if (!db.commit()) {
                    report(serverMessage(db.lastError()));
                    status = Failed;
                }
            } else {
                db.rollback();
            }
        }
        db.close();
    }
    // Removed after the block so the name can be added again by a later call.
    QSqlDatabase::removeDatabase(QLatin1String(kConnection));
    return status;
}

} // namespace orvex::tool
