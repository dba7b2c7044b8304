/*
 * Copies a finished file onto a target through TOutputFile in 1 MiB chunks. A read error throws
 * before Commit, so the target changes only after a full copy.
 */
#include "platform/office/ReplaceFile.h"

#include "platform/core/Exception.h"
#include "platform/core/TOutputFile.h"

#include <QFile>

namespace {

[[noreturn]] void ReadFailed(const QFile &in)
{
    throw Exception(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(in.fileName(), in.errorString()));
}

} // namespace

void ReplaceFile(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        ReadFailed(in);
    TOutputFile out(target);
    out.Open();
    QByteArray chunk;
    // An empty read ends the loop both at end of file and on error, so the error is checked
    // afterwards.
    while (!(chunk = in.read(1 << 20)).isEmpty())
        out.Write(chunk);
    if (in.error() != QFileDevice::NoError)
        ReadFailed(in);
    out.Commit();
}
