#pragma once

#include <QCommandLineParser>
#include <QString>

#include <memory>
#include <optional>

class QTranslator;

// A program's command line read by QCommandLineParser, all in one language:
// the program's own options and arguments plus -h/--help and -v/--version
// (the project's version). "--name value" and "--name=value" both work;
// an unknown option or an argument too many is refused.
class CommandLine
{
public:
    enum class Language { Portuguese, English };
    // The exit status for arguments that cannot be used.
    static constexpr int BadArguments = 2;

    // Needs the QCoreApplication (its name and arguments). Portuguese also
    // puts the parser's own texts ("Usage:", its errors) into Portuguese
    // for as long as this object lives.
    CommandLine(Language language, const QString &description);
    ~CommandLine();
    CommandLine(const CommandLine &) = delete;
    CommandLine &operator=(const CommandLine &) = delete;

    QCommandLineParser &Parser() { return m_parser; }
    // A positional argument; more arguments than were declared are refused,
    // unless the last one declared takes the rest (many).
    void AddArgument(const QString &name, const QString &description, const QString &syntax = QString(),
                     bool many = false);

    // Parses the application's arguments. Returns the exit status when the
    // program should end now: 0 after printing the help or the version on
    // standard output, BadArguments after printing the problem and the help
    // on standard error. Nothing: go on.
    std::optional<int> Parse();
    // The same over the given arguments (the program's name first).
    std::optional<int> Parse(const QStringList &arguments);

    // Prints a problem with the arguments found after parsing, the way
    // Parse does, and returns BadArguments.
    int Refuse(const QString &message) const;

    // The whole number an option holds after parsing, fallback when it was
    // not given; nothing (after refusing it as Refuse does) when it is not a
    // whole number from min to max.
    std::optional<qint64> Integer(const QString &option, qint64 fallback, qint64 min, qint64 max) const;
    // The same for the positional argument at index, named name in the message.
    std::optional<qint64> IntegerArgument(int index, const QString &name, qint64 fallback, qint64 min,
                                          qint64 max) const;

    // What went wrong in a parse that failed, unknown options named with
    // their dashes.
    static QString Problem(const QCommandLineParser &parser, Language language);

    // "<program> <version>", what --version prints.
    static QString VersionText();
    // The project's version, e.g. "1.0".
    static QString Version();

private:
    // The parser's help, the usage line naming the program without its folder.
    QString HelpText() const;
    // text as a whole number from min to max (what: how the message names it).
    std::optional<qint64> CheckedInteger(const QString &what, const QString &text, qint64 min, qint64 max) const;

    Language m_language;
    QCommandLineParser m_parser;
    QCommandLineOption m_help;
    QCommandLineOption m_version;
    int m_arguments = 0;
    std::unique_ptr<QTranslator> m_translator;
};
