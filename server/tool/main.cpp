#include "platform/core/CommandLine.h"
#include "platform/core/ProcessSecrets.h"
#include "server/tool/OrvexDbTool.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    // The role password is in memory from here on: no core file may hold it.
    ProcessSecrets::DisableCoreDumps();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvex-db"));
    QStringList args;
    {
        CommandLine commandLine(CommandLine::Language::English,
                                QStringLiteral("The command-line tool of the embedded database server.\n")
                                    + orvex::tool::OrvexDbTool::usageText());
        commandLine.AddArgument(QStringLiteral("command"), QStringLiteral("init, demo, sql, clock or schema"),
                                QStringLiteral("<command> [<arguments>]"), true);
        // Everything after the command is the command's own, read by it.
        commandLine.Parser().setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
        if (const std::optional<int> status = commandLine.Parse())
            return *status;
        args = commandLine.Parser().positionalArguments();
    }
    QTextStream in(stdin);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = orvex::tool::OrvexDbTool(in, out, err).run(args);
    out.flush();
    err.flush();
    return status;
}
