/*
 * Builds Oracle statement text from values that cannot go in as bound parameters.
 * IsOracleIdentifier accepts only a plain unquoted name. QuotedIdentifier wraps a value in double
 * quotes after refusing anything that could end the quotes early. SetRoleStatement combines the
 * two: the role is checked as a plain name and the password is quoted.
 */
#include "session/OracleText.h"

#include "platform/core/Exception.h"

namespace {

constexpr int MaxIdentifierLength = 128;

bool IsAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

bool IsOracleIdentifier(const QString &text)
{
    if (text.isEmpty() || text.size() > MaxIdentifierLength || !IsAsciiLetter(text.front()))
        return false;
    for (QChar c : text)
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != u'_' && c != u'$' && c != u'#')
            return false;
    return true;
}

QString QuotedIdentifier(const QString &text)
{
    if (text.isEmpty() || text.size() > MaxIdentifierLength)
        throw EDatabaseError(QStringLiteral("Identificador vazio ou longo demais"));
    for (QChar c : text)
        if (c == u'"' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            throw EDatabaseError(QStringLiteral("Identificador com caracteres não permitidos"));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString SetRoleStatement(const QString &role, const QString &password)
{
    if (!IsOracleIdentifier(role))
        throw EDatabaseError(QStringLiteral("Nome de papel inválido: %1").arg(role));
    QString quoted;
    // The inner error is replaced so that the message names the role but never repeats the
    // password.
    try {
        quoted = QuotedIdentifier(password);
    } catch (const EDatabaseError &) {
        throw EDatabaseError(QStringLiteral(
            "A senha do papel %1 não é válida (vazia, longa demais ou com aspas ou "
            "caracteres de controle)").arg(role));
    }
    return QStringLiteral("SET ROLE %1 IDENTIFIED BY %2").arg(role, quoted);
}
