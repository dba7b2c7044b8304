/*
 * Wraps QCommandLineParser so that a program's help, version and error messages all come out in
 * one language. The constructor registers -h/--help and -v/--version, and for Portuguese it
 * installs a translator for the parser's own texts. Callers add arguments, call Parse once, then
 * read values with Integer or IntegerArgument. Parse and the integer readers report problems the
 * same way, through Refuse. The translator stays installed until the destructor removes it.
 */
#include "platform/core/CommandLine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTranslator>
#include <cstdio>
#include <limits>

#ifndef ORVEX_VERSION
#error "ORVEX_VERSION must come from the build (the project's version)"
#endif

namespace {

// QCommandLineParser's own texts in Portuguese: the help's headings and the
// parser's error messages.
class PortugueseParserTexts : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // Only the parser's own context is answered; an empty result leaves Qt's source text in
        // place, so every other text of the application stays as written.
        if (qstrcmp(context, "QCommandLineParser") != 0)
            return QString();
        static const struct
        {
            const char *english;
            const char *portuguese;
        } texts[] = {
            {"Usage: %1", "uso: %1"},
            {"[options]", "[opções]"},
            {"Options:", "Opções:"},
            {"Arguments:", "Argumentos:"},
            {"Missing value after '%1'.", "falta o valor de %1"},
            {"Unexpected value after '%1'.", "%1 não leva valor"},
            {"Unknown option '%1'.", "opção desconhecida: %1"},
            {"Unknown options: %1.", "opções desconhecidas: %1"},
        };
        // Matched on the exact English source; a parser message not in the table falls through to
        // the empty result and is shown in English.
        for (const auto &t : texts)
            if (qstrcmp(source, t.english) == 0)
                return QString::fromUtf8(t.portuguese);
        return QString();
    }
};

// A one-letter name gets one dash and a longer one gets two: "v" gives "-v", "verbose" gives
// "--verbose".
QString Dashed(const QString &name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

} // namespace

CommandLine::CommandLine(Language language, const QString &description)
    : m_language(language)
    , m_help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
             language == Language::Portuguese ? QStringLiteral("mostra esta ajuda e sai")
                                              : QStringLiteral("shows this help and exits"))
    , m_version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                language == Language::Portuguese ? QStringLiteral("mostra a versão e sai")
                                                 : QStringLiteral("shows the version and exits"))
{
    if (language == Language::Portuguese) {
        m_translator = std::make_unique<PortugueseParserTexts>();
        QCoreApplication::installTranslator(m_translator.get());
    }
    QCoreApplication::setApplicationVersion(Version());
    m_parser.setApplicationDescription(description);
    m_parser.addOption(m_help);
    m_parser.addOption(m_version);
}

// Removed here, before the member that owns it is destroyed, so the application never keeps a
// pointer to a freed translator.
CommandLine::~CommandLine()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
}

void CommandLine::AddArgument(const QString &name, const QString &description, const QString &syntax, bool many)
{
    m_parser.addPositionalArgument(name, description, syntax);
    // m_arguments is how many positionals Parse accepts: two plain calls give 2, while many raises
    // it to the int maximum so no surplus is refused.
    m_arguments = many ? std::numeric_limits<int>::max() : m_arguments + 1;
}

std::optional<int> CommandLine::Parse()
{
    return Parse(QCoreApplication::arguments());
}

std::optional<int> CommandLine::Parse(const QStringList &arguments)
{
    if (!m_parser.parse(arguments))
        return Refuse(Problem(m_parser, m_language));
    // Help is checked first, so a command line with both -h and -v only prints the help.
    if (m_parser.isSet(m_help)) {
        std::fputs(qPrintable(HelpText()), stdout);
        return 0;
    }
    if (m_parser.isSet(m_version)) {
        std::fputs(qPrintable(VersionText() + QLatin1Char('\n')), stdout);
        return 0;
    }
    const QStringList positional = m_parser.positionalArguments();
    // With 2 declared and 3 given, the message names positional.at(2), the first argument beyond
    // those declared.
    if (positional.size() > qsizetype(m_arguments))
        return Refuse((m_language == Language::Portuguese ? QStringLiteral("argumento a mais: %1")
                                                          : QStringLiteral("unexpected argument: %1"))
                          .arg(positional.at(m_arguments)));
    return std::nullopt;
}

std::optional<qint64> CommandLine::Integer(const QString &option, qint64 fallback, qint64 min, qint64 max) const
{
    // An absent option yields fallback as it is, without the min and max check.
    if (!m_parser.isSet(option))
        return fallback;
    return CheckedInteger(QStringLiteral("--") + option, m_parser.value(option), min, max);
}

std::optional<qint64> CommandLine::IntegerArgument(int index, const QString &name, qint64 fallback, qint64 min,
                                                   qint64 max) const
{
    const QStringList positional = m_parser.positionalArguments();
    if (index >= positional.size())
        return fallback;
    return CheckedInteger(name, positional.at(index), min, max);
}

std::optional<qint64> CommandLine::CheckedInteger(const QString &what, const QString &text, qint64 min,
                                                  qint64 max) const
{
    bool ok = false;
    // Trimmed, so " 12 " is accepted; empty or non-numeric text fails toLongLong, and min and max
    // are both inclusive, so "0" against 1..10 is refused.
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (ok && n >= min && n <= max)
        return n;
    Refuse((m_language == Language::Portuguese ? QStringLiteral("%1 precisa de um número inteiro de %2 a %3")
                                               : QStringLiteral("%1 takes a whole number from %2 to %3"))
               .arg(what)
               .arg(min)
               .arg(max));
    // The problem is already printed; the caller gets no value and must end with BadArguments
    // itself.
    return std::nullopt;
}

QString CommandLine::Problem(const QCommandLineParser &parser, Language language)
{
    const QStringList unknown = parser.unknownOptionNames();
    // With no unknown option the parser's own text is used, translated when the Portuguese
    // translator is installed; with several unknown options only the first is named.
    if (unknown.isEmpty())
        return parser.errorText();
    // Named as typed, with its dashes.
    return (language == Language::Portuguese ? QStringLiteral("opção desconhecida: %1")
                                             : QStringLiteral("unknown option %1"))
        .arg(Dashed(unknown.first()));
}

int CommandLine::Refuse(const QString &message) const
{
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    std::fputs(qPrintable(QStringLiteral("%1: %2\n\n%3").arg(program, message, HelpText())), stderr);
    return BadArguments;
}

QString CommandLine::HelpText() const
{
    // The usage line names the program as it was started, often a path:
    // the help (and the manual page made from it) names just the program.
    QString text = m_parser.helpText();
    const QString started = QCoreApplication::arguments().value(0);
    const QString name = QFileInfo(started).fileName();
    // An empty first argument is skipped because indexOf of an empty text finds position 0 and
    // would insert the name at the start; only the first occurrence is replaced.
    if (const qsizetype at = started.isEmpty() ? -1 : text.indexOf(started); at >= 0)
        text.replace(at, started.size(), name);
    return text;
}

QString CommandLine::VersionText()
{
    return QStringLiteral("%1 %2").arg(QCoreApplication::applicationName(), Version());
}

QString CommandLine::Version()
{
    return QStringLiteral(ORVEX_VERSION);
}
