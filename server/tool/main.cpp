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
    QTextStream in(stdin);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    const int status = orvex::tool::OrvexDbTool(in, out, err).run(args);
    out.flush();
    err.flush();
    return status;
}
