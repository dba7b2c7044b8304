/*
 * Builds the texts and server statements the error dialog uses, as plain functions whose only
 * shared state is the CR LF constant, so each can be checked without the window. The statements
 * hold the server's procedure calls. The text helpers detect accounting errors by a fixed marker,
 * get an exception's message, unify line breaks, and compose the clipboard text and the
 * handling-failure text.
 */
#include "errors/ErrorTexts.h"

#include "platform/core/Exception.h"

namespace ErrorTexts {

namespace {
const QString CrLf = QStringLiteral("\r\n");
}

QString UserMessageStatement()
{
    // The raw error text is bound as :1, and the answer comes back in the single column mensagem,
    // which ShowUserMessage reads.
    return QStringLiteral("select orvex.pkg_erro.mensagem_erro(:1) mensagem from dual");
}

QString RecordInconsistenciesBlock()
{
    return QStringLiteral("BEGIN") + QStringLiteral("  ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;")
         + QStringLiteral("END;");
}

QString ResetInconsistenciesBlock()
{
    return QStringLiteral("BEGIN") + QStringLiteral("  ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;")
         + QStringLiteral("  DELETE ORVEX_FIS.INCONSISTENCIA_CONTABILIZACAO;") + QStringLiteral("END;");
}

bool IsOnlineAccountingError(const QString &message)
{
    return message.contains(QLatin1String(OnlineAccountingMarker), Qt::CaseSensitive);
}

QString MessageOf(const std::exception &error)
{
    // The platform Exception's own Message is used first; any other std::exception falls back to
    // what(), read as UTF-8.
    if (auto *e = dynamic_cast<const Exception *>(&error))
        return e->Message();
    return QString::fromUtf8(error.what());
}

QString NormalizeLineBreaks(const QString &text)
{
    QString result;
    result.reserve(text.size() + 16);
    // Example: "a\rb\nc\r\nd" becomes a, b, c and d joined by CR LF. A CR directly followed by LF
    // counts as one break, so an existing CR LF is never doubled.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            result += CrLf;
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n')) {
            result += CrLf;
        } else {
            result += c;
        }
    }
    return result;
}

QString TechnicalInformation(const QString &shownText, const QString &technicalMessage)
{
    return QStringLiteral("****** Mensagem Exibida ******") + CrLf + shownText + CrLf + CrLf
         + QStringLiteral("****** Mensagem Técnica ******") + CrLf + technicalMessage + CrLf;
}

QString WithHandlingFailure(const QString &technicalMessage, const QString &context,
                            const QString &failure)
{
    // A closed connection may fail without any text; say so rather than end
    // the line with nothing.
    const QString what = failure.isEmpty() ? QStringLiteral("(erro sem mensagem)") : failure;
    // ShowOnlineAccounting calls this on the text built so far, so each failure adds one more
    // empty line and one more context line.
    return technicalMessage + CrLf + CrLf + context + QStringLiteral(": ") + what;
}

} // namespace ErrorTexts
