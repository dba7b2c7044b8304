#include "platform/core/CommandLine.h"
#include "platform/core/ProcessSecrets.h"
#include "server/tool/OrvexDbTool.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Rows written into a full disk or a closed output are rows lost: the
// run fails then, with the system's reason.
int failedOutput(const QString &reason)
{
    QTextStream(stderr) << "orvex-db: cannot write the output: " << reason << '\n';
    return orvex::tool::OrvexDbTool::Failed;
}

} // namespace

int main(int argc, char *argv[])
{
    // The role password is in memory from here on: no core file may hold it.
    ProcessSecrets::DisableCoreDumps();
    // A closed standard output would lend its number to the next file the
    // run opens; nothing runs then.
    if (::fcntl(STDOUT_FILENO, F_GETFD) == -1)
        return failedOutput(QString::fromLocal8Bit(std::strerror(errno)));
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
    if (out.status() != QTextStream::Ok)
        return failedOutput(out.device() ? out.device()->errorString() : QStringLiteral("write error"));
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return failedOutput(QString::fromLocal8Bit(std::strerror(errno ? errno : EIO)));
    return status;
}
