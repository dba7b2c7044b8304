/*
 * Quotes column names and edits a statement's line list around its marker comments, so that a
 * grid's query can be ordered again.
 */
#include "framework/StatementMarkers.h"
#include "platform/core/TStrings.h"

QString QuoteIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

int LastLineContaining(const TStrings &lines, const QString &text)
{
    int found = -1;
    for (int i = 0; i < lines.Count(); ++i)
        if (lines[i].contains(text, Qt::CaseSensitive))
            found = i;
    return found;
}

void ApplyTitleOrder(TStrings &sql, const QString &fieldName)
{
    const int marker = LastLineContaining(sql, kOrderByMarker);
    if (marker > 0) {
        while (sql.Count() > marker)
            sql.Delete(sql.Count() - 1);
    } else {
        sql.Add(kWhereMarker);
    }
    sql.Add(kOrderByMarker);
    sql.Add(QStringLiteral("ORDER BY ") + QuoteIdentifier(fieldName));
}
