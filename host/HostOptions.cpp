/*
 * Registers the command-line options that orvex-host and orvex-report share, then turns a parser
 * that has already parsed into a HostOptions. Any value it cannot use makes it throw HostError
 * with a Portuguese message. AddOptions must run on the parser before it parses, and FromParser
 * reads the options back afterwards. The same module flag must be passed to both calls. Parse does
 * all of this for orvex-host alone, and it refuses unknown options and positional arguments before
 * it reads any value.
 */
#include "host/HostOptions.h"
#include "host/HostError.h"
#include "platform/core/CommandLine.h"
#include "platform/core/InputChecks.h"

#include <QCommandLineParser>

namespace {

[[noreturn]] void Fail(const QString &message)
{
    throw HostError(message.toStdString());
}

// Option names are ASCII and are read as Latin-1, while descriptions and value names carry
// Portuguese accents and are read as UTF-8. With no value name, the option is a flag that takes no
// value.
QCommandLineOption Option(const char *name, const char *description, const char *valueName = nullptr)
{
    return valueName ? QCommandLineOption(QString::fromLatin1(name), QString::fromUtf8(description),
                                          QString::fromUtf8(valueName))
                     : QCommandLineOption(QString::fromLatin1(name), QString::fromUtf8(description));
}

QString Value(const QCommandLineParser &parser, const char *name)
{
    return parser.value(QString::fromLatin1(name));
}

bool IsSet(const QCommandLineParser &parser, const char *name)
{
    return parser.isSet(QString::fromLatin1(name));
}

} // namespace

QString HostOptions::DatabaseName() const
{
    // The match ignores case, so --driver qorvex also selects the embedded folder. Any other
    // driver, such as QOCI, gets the --server text instead.
    return driver.compare(QStringLiteral("QORVEX"), Qt::CaseInsensitive) == 0 ? databaseDir : server;
}

QString HostOptions::Description()
{
    return QStringLiteral("O programa hospedeiro de demonstração: abre o banco, prepara a sessão, "
                          "carrega o módulo de rastreabilidade e mostra a janela do sistema.\n")
           + PasswordsText();
}

QString HostOptions::PasswordsText()
{
    return QStringLiteral("A senha do usuário vem de ORVEX_PASSWORD e a do papel de ORVEX_ROLE_PASSWORD.");
}

void HostOptions::AddOptions(QCommandLineParser &parser, bool module)
{
    parser.addOption(Option("db", "banco embutido (QORVEX) nesta pasta (padrão: var/demo)", "PASTA"));
    parser.addOption(Option("driver", "driver Qt SQL de outro servidor (ex.: QOCI)", "NOME"));
    parser.addOption(Option("server", "banco/serviço do servidor (com --driver)", "NOME"));
    parser.addOption(Option("host", "máquina do servidor (com --driver)", "NOME"));
    parser.addOption(Option("port", "porta do servidor (com --driver)", "N"));
    parser.addOption(Option("options", "opções de conexão do driver", "TEXTO"));
    parser.addOption(Option("user", "usuário do banco (padrão: ORVEX)", "NOME"));
    parser.addOption(Option("company", "empresa da sessão (padrão: 1)", "N"));
    parser.addOption(Option("language", "idioma do módulo: 1 português, 2 espanhol, 3 inglês", "1|2|3"));
    if (module) {
        parser.addOption(Option("module", "biblioteca do módulo (padrão: ../lib/librastreabilidade.so)", "ARQUIVO"));
        parser.addOption(Option("open", "abre o relatório (modal) e sai quando ele fechar"));
    }
    // Known only to be refused with the reason.
    QCommandLineOption password(QStringLiteral("password"), QString(), QStringLiteral("SENHA"));
    // The option is registered but hidden from the help, so parse() accepts --password rather than
    // failing on an unknown option. FromParser can then refuse it with a message that points to
    // ORVEX_PASSWORD.
    password.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(password);
}

HostOptions HostOptions::FromParser(const QCommandLineParser &parser, bool module)
{
    HostOptions o;
    // This check comes first, so a password on the command line is refused even when other values
    // are also wrong.
    if (IsSet(parser, "password"))
        Fail(QStringLiteral("a senha não é aceita na linha de comando: use ORVEX_PASSWORD"));
    if (IsSet(parser, "db"))
        o.databaseDir = Value(parser, "db");
    if (IsSet(parser, "driver"))
        o.driver = Value(parser, "driver");
    o.server = Value(parser, "server");
    if (InputChecks::HasControlCharacter(o.server))
        Fail(QStringLiteral("--server não aceita quebras de linha nem outros caracteres de controle"));
    o.hostName = Value(parser, "host");
    if (IsSet(parser, "port")) {
        bool ok = false;
        // toInt fails on text such as "80a". A number like 70000 converts but fails the range
        // check. When --port is absent, port keeps -1.
        o.port = Value(parser, "port").toInt(&ok);
        if (!ok || o.port <= 0 || o.port > 65535)
            Fail(QStringLiteral("--port precisa de um número de 1 a 65535"));
    }
    o.connectOptions = Value(parser, "options");
    if (IsSet(parser, "user")) {
        o.user = Value(parser, "user");
        if (InputChecks::HasControlCharacter(o.user))
            Fail(QStringLiteral("--user não aceita quebras de linha nem outros caracteres de controle"));
    }
    if (IsSet(parser, "company")) {
        bool ok = false;
        // The value is read as a double, so "12.0" converts too. InputChecks::IsCompanyCode then
        // decides which values count as a company code.
        o.company = Value(parser, "company").toDouble(&ok);
        if (!ok || !InputChecks::IsCompanyCode(o.company))
            Fail(QStringLiteral("--company precisa de um código de empresa (número inteiro de 1 a 9999)"));
    }
    if (IsSet(parser, "language")) {
        bool ok = false;
        o.language = Value(parser, "language").toInt(&ok);
        if (!ok || o.language < 1 || o.language > 3)
            Fail(QStringLiteral("--language precisa de 1, 2 ou 3"));
    }
    if (module) {
        o.modulePath = Value(parser, "module");
        o.openAtOnce = IsSet(parser, "open");
    }
    // These cross checks run only after every value has been read. The --db test asks whether the
    // option was given, not what databaseDir holds, because databaseDir keeps its var/demo
    // default.
    const bool embedded = o.driver.compare(QStringLiteral("QORVEX"), Qt::CaseInsensitive) == 0;
    if (!embedded && IsSet(parser, "db"))
        Fail(QStringLiteral("--db é só para o banco embutido; com --driver use --server"));
    if (!embedded && o.server.isEmpty())
        Fail(QStringLiteral("--driver %1 precisa de --server").arg(o.driver));
    return o;
}

HostOptions HostOptions::Parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    AddOptions(parser, true);
    // QCommandLineParser::parse takes the first element as the program name, which is why a name
    // is prepended. An unknown option or a missing value makes parse return false, and
    // CommandLine::Problem words the error.
    if (!parser.parse(QStringList{QStringLiteral("orvex-host")} + arguments))
        Fail(CommandLine::Problem(parser, CommandLine::Language::Portuguese));
    if (!parser.positionalArguments().isEmpty())
        Fail(QStringLiteral("argumento a mais: %1").arg(parser.positionalArguments().first()));
    return FromParser(parser, true);
}
