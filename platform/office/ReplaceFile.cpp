#include "platform/office/ReplaceFile.h"

#include "platform/core/Exception.h"
#include "platform/core/OrvexLog.h"

#include <QFile>
#include <QSaveFile>

namespace {

[[noreturn]] void WriteFailed(const QString &target, const QString &why)
{
    const QString message = QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(target, why);
    qCInfo(orvexExport).noquote() << message;
    throw Exception(message);
}

} // namespace

void ReplaceFile(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(source, in.errorString()));
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        WriteFailed(target, out.errorString());
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        if (out.write(chunk) != chunk.size())
            WriteFailed(target, out.errorString());
    }
    if (in.error() != QFileDevice::NoError)
        throw Exception(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(source, in.errorString()));
    if (!out.commit())
        WriteFailed(target, out.errorString());
}
