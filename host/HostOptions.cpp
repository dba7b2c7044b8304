#include "host/HostOptions.h"
#include "host/HostError.h"
#include "platform/core/InputChecks.h"

namespace {

[[noreturn]] void Fail(const QString &message)
{
    throw HostError(message.toStdString());
}

} // namespace

QString HostOptions::DatabaseName() const
{
    return driver.compare(QStringLiteral("QORVEX"), Qt::CaseInsensitive) == 0 ? databaseDir : server;
}

QString HostOptions::Usage()
{
    return QStringLiteral(
        "uso: orvex-host [opções]\n"
        "  --db PASTA          banco embutido (QORVEX) nesta pasta (padrão: var/demo)\n"
        "  --driver NOME       driver Qt SQL de outro servidor (ex.: QOCI)\n"
        "  --server NOME       banco/serviço do servidor (com --driver)\n"
        "  --host NOME         máquina do servidor (com --driver)\n"
        "  --port N            porta do servidor (com --driver)\n"
        "  --options TEXTO     opções de conexão do driver\n"
        "  --user NOME         usuário do banco (padrão: ORVEX)\n"
        "  --company N         empresa da sessão (padrão: 1)\n"
        "  --language 1|2|3    idioma do módulo: 1 português, 2 espanhol, 3 inglês\n"
        "  --module ARQUIVO    biblioteca do módulo (padrão: ../lib/librastreabilidade.so)\n"
        "  --open              abre o relatório (modal) e sai quando ele fechar\n"
        "A senha do usuário vem de ORVEX_PASSWORD e a do papel de ORVEX_ROLE_PASSWORD.\n");
}

HostOptions HostOptions::Parse(const QStringList &arguments)
{
    HostOptions o;
    bool dbGiven = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        auto value = [&]() -> QString {
            if (i + 1 >= arguments.size())
                Fail(QStringLiteral("%1 precisa de um valor").arg(arg));
            return arguments.at(++i);
        };
        if (arg == QLatin1String("--db")) {
            o.databaseDir = value();
            dbGiven = true;
        } else if (arg == QLatin1String("--driver")) {
            o.driver = value();
        } else if (arg == QLatin1String("--server")) {
            o.server = value();
            if (InputChecks::HasControlCharacter(o.server))
                Fail(QStringLiteral("--server não aceita quebras de linha nem outros caracteres de controle"));
        } else if (arg == QLatin1String("--host")) {
            o.hostName = value();
        } else if (arg == QLatin1String("--port")) {
            bool ok = false;
            o.port = value().toInt(&ok);
            if (!ok || o.port <= 0 || o.port > 65535)
                Fail(QStringLiteral("--port precisa de um número de 1 a 65535"));
        } else if (arg == QLatin1String("--options")) {
            o.connectOptions = value();
        } else if (arg == QLatin1String("--user")) {
            o.user = value();
            if (InputChecks::HasControlCharacter(o.user))
                Fail(QStringLiteral("--user não aceita quebras de linha nem outros caracteres de controle"));
        } else if (arg == QLatin1String("--company")) {
            bool ok = false;
            o.company = value().toDouble(&ok);
            if (!ok || !InputChecks::IsCompanyCode(o.company))
                Fail(QStringLiteral("--company precisa de um código de empresa (número inteiro de 1 a 9999)"));
        } else if (arg == QLatin1String("--language")) {
            bool ok = false;
            o.language = value().toInt(&ok);
            if (!ok || o.language < 1 || o.language > 3)
                Fail(QStringLiteral("--language precisa de 1, 2 ou 3"));
        } else if (arg == QLatin1String("--module")) {
            o.modulePath = value();
        } else if (arg == QLatin1String("--open")) {
            o.openAtOnce = true;
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            o.help = true;
        } else if (arg.startsWith(QLatin1String("--password"))) {
            Fail(QStringLiteral("a senha não é aceita na linha de comando: use ORVEX_PASSWORD"));
        } else {
            Fail(QStringLiteral("opção desconhecida: %1").arg(arg));
        }
    }
    const bool embedded = o.driver.compare(QStringLiteral("QORVEX"), Qt::CaseInsensitive) == 0;
    if (!embedded && dbGiven)
        Fail(QStringLiteral("--db é só para o banco embutido; com --driver use --server"));
    if (!embedded && o.server.isEmpty())
        Fail(QStringLiteral("--driver %1 precisa de --server").arg(o.driver));
    return o;
}
