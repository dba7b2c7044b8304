// Writes the statements of the traceability report into a folder, one file
// each, as seeds for the fuzzer (they are composed at run time, so the
// corpus script cannot read them from the sources).
//   fuzz_seeds OUT_DIR

#include "reports/traceability/RastreabilidadeSql.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: fuzz_seeds OUT_DIR\n", stderr);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path()))
        return 1;
    using namespace RastreabilidadeSql;
    for (const QString *sql : {&Empresa(), &Relatorio(), &ResumoAbate(), &ResumoOrdemRecebimento(), &ResumoSobras(),
                               &MovimentoEtiqueta(), &Status()}) {
        const QByteArray data = sql->toUtf8();
        QFile file(out.filePath(QString::fromLatin1(
            QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex().left(16))));
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
            return 1;
    }
    return 0;
}
