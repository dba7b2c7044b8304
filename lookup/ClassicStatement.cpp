#include "lookup/ClassicStatement.h"
#include "framework/StatementMarkers.h"
#include "lookup/SearchStatement.h"

QString ClassicPattern(const QString &word, TClassicMode mode)
{
    const QString value = UpperText(TrimBlanks(word));
    const QString percent = QStringLiteral("%");
    switch (mode) {
    case TClassicMode::Conteudo:
        return percent + value + percent;
    case TClassicMode::IniciadoPor:
        return value + percent;
    case TClassicMode::FinalizadoPor:
        break;
    }
    return percent + value;
}

namespace {

// The text without one final line break.
QString WithoutFinalBreak(QString text)
{
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    else if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

// The text from position start (0-based) up to end, empty when end <= start.
QString Between(const QString &text, qsizetype start, qsizetype end)
{
    start = qMin(start, text.size());
    return end > start ? text.mid(start, end - start) : QString();
}

} // namespace

QString ClassicOrderBy(const QString &text, const QString &fieldName)
{
    const QString where = QStringLiteral("where");
    const QString orderBy = QStringLiteral("order by");
    const QString lower = text.toLower();
    const qsizetype w = lower.indexOf(where);
    const qsizetype o = lower.indexOf(orderBy);
    // Each word is followed by one blank that belongs to neither part.
    const qsizetype afterWhere = w + where.size() + 1;
    const qsizetype afterOrderBy = o + orderBy.size() + 1;

    QString base = text;
    QString wherePart;
    QString orderPart;
    if (w >= 0 && o < 0) {
        base = text.left(w);
        wherePart = WithoutFinalBreak(Between(text, afterWhere, text.size()));
    } else if (w < 0 && o >= 0) {
        base = text.left(o);
        orderPart = WithoutFinalBreak(Between(text, afterOrderBy, text.size()));
    } else if (w >= 0 && o >= 0) {
        base = text.left(w);
        wherePart = Between(text, afterWhere, o);
        orderPart = WithoutFinalBreak(Between(text, afterOrderBy, text.size()));
    }

    QString result = base;
    const QString trimmedWhere = TrimBlanks(wherePart);
    if (!trimmedWhere.isEmpty())
        result += QStringLiteral(" where ") + trimmedWhere;

    const QString quoted = QuoteIdentifier(fieldName);
    const bool ascending = text.contains(QStringLiteral(" order by ") + quoted + kOrderAsc);
    // A statement that the caller ordered by this very column (plain
    // ascending) goes descending; written as it was, the click would leave
    // the statement without any order.
    const bool descending = ascending || orderPart == quoted;
    result += QStringLiteral(" order by ") + quoted + (descending ? kOrderDesc : kOrderAsc);
    return result;
}
