/*
 * Turns an errno value into Portuguese text. Common file errors get fixed texts, with EACCES and
 * EPERM sharing one and EMFILE and ENFILE sharing another. Any other value falls back to the C
 * library's message.
 */
#include "platform/core/SystemError.h"

#include <cerrno>
#include <cstring>

QString SystemErrorText(int error)
{
    switch (error) {
    case ENOSPC: return QStringLiteral("sem espaço no dispositivo");
    case EDQUOT: return QStringLiteral("cota de disco excedida");
    case EFBIG: return QStringLiteral("arquivo grande demais");
    case EACCES:
    case EPERM: return QStringLiteral("permissão negada");
    case EROFS: return QStringLiteral("sistema de arquivos somente para leitura");
    case ENOENT: return QStringLiteral("diretório não encontrado");
    case ENOTDIR: return QStringLiteral("o caminho não é um diretório");
    case EISDIR: return QStringLiteral("é um diretório");
    case ENAMETOOLONG: return QStringLiteral("nome de arquivo longo demais");
    case EIO: return QStringLiteral("erro de entrada/saída");
    case ELOOP: return QStringLiteral("links simbólicos demais no caminho");
    case EMFILE:
    case ENFILE: return QStringLiteral("arquivos abertos demais");
    default: break;
    }
    // Every value not listed above, unknown ones included, ends here.
    char buffer[256];
    // The GNU strerror_r returns the message (maybe not in buffer).
    const char *text = ::strerror_r(error, buffer, sizeof buffer);
    // The C library's text comes in the locale's encoding, hence fromLocal8Bit.
    return QString::fromLocal8Bit(text);
}
