#include "platform/core/OrvexLog.h"

#include <QRegularExpression>

Q_LOGGING_CATEGORY(orvexServer, "orvex.server", QtWarningMsg)
Q_LOGGING_CATEGORY(orvexSplit, "orvex.split", QtWarningMsg)
Q_LOGGING_CATEGORY(orvexReport, "orvex.report", QtWarningMsg)
Q_LOGGING_CATEGORY(orvexExport, "orvex.export", QtWarningMsg)
Q_LOGGING_CATEGORY(orvexModule, "orvex.module", QtWarningMsg)

namespace OrvexLog {

QString StatementText(const QString &sql)
{
    // The word IDENTIFIED anywhere, even inside a quoted name or a comment:
    // cutting too much is harmless, logging a password is not.
    static const QRegularExpression password(QStringLiteral("identified"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString text = sql;
    if (const QRegularExpressionMatch m = password.match(text); m.hasMatch())
        text = text.left(m.capturedStart()) + QStringLiteral("IDENTIFIED BY ***");
    if (text.size() > MaxStatementLength)
        text = text.left(MaxStatementLength) + QStringLiteral("...");
    return text;
}

} // namespace OrvexLog
