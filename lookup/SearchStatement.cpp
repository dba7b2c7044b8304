/*
 * Builds the pieces of a lookup dialog's search: the column expression and the word in the chosen
 * case, a predicate whose text names the bound parameter while its value carries the pattern, and
 * the search line that ApplySearchLine puts into a statement framed by WrapStatement's markers.
 * The statement text only ever holds the parameter name; the trimmed word travels in
 * TPredicate::Value for the caller to bind.
 */
#include "lookup/SearchStatement.h"
#include "framework/StatementMarkers.h"
#include "platform/core/TStrings.h"

QString TrimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Code units up to 0x20 count as blanks, so tabs, line breaks and other control characters are
    // cut too; a text made only of them comes back empty.
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

// The embedded server converts with QString's full Unicode case mapping, as
// Oracle does for the accented letters of Portuguese; the word is converted
// the same way so that both sides of the comparison agree.
QString UpperText(const QString &text)
{
    return text.toUpper();
}

QString LowerText(const QString &text)
{
    return text.toLower();
}

QString ColumnExpression(const QString &column, TCaseOption option)
{
    const QString quoted = QuoteIdentifier(column);
    switch (option) {
    case TCaseOption::Maiuscula:
        return QStringLiteral("Upper(") + quoted + QLatin1Char(')');
    case TCaseOption::Minuscula:
        return QStringLiteral("Lower(") + quoted + QLatin1Char(')');
    case TCaseOption::Identico:
        break;
    }
    return quoted;
}

QString CaseValue(const QString &word, TCaseOption option)
{
    switch (option) {
    case TCaseOption::Maiuscula:
        return UpperText(word);
    case TCaseOption::Minuscula:
        return LowerText(word);
    case TCaseOption::Identico:
        break;
    }
    return word;
}

TPredicate BuildPredicate(const QString &operador, const QString &valor)
{
    const QString value = TrimBlanks(valor);
    // Worked: BuildPredicate("Iniciado", " ab ") gives the text "LIKE :PALAVRA_PESQUISA" and the
    // value "ab%".
    const QString param = QLatin1Char(':') + kSearchParam;
    const QString like = QStringLiteral("LIKE ") + param;
    const QString percent = QStringLiteral("%");
    if (operador == QLatin1String("Contendo"))
        return {like, percent + value + percent};
    if (operador == QLatin1String("Iniciado"))
        return {like, value + percent};
    if (operador == QLatin1String("Finalizado"))
        return {like, percent + value};
    // Any other item, "<=" say, gives "<= :PALAVRA_PESQUISA" with the trimmed value as is; the
    // operator string goes into the text exactly as passed.
    return {operador + QLatin1Char(' ') + param, value};
}

QString SearchLine(const QString &columnExpression, const TPredicate &predicate)
{
    return QStringLiteral("WHERE ") + columnExpression + QLatin1Char(' ') + predicate.Text;
}

QStringList OperatorsIniciadoFirst()
{
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
            QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
}

QStringList OperatorsContendoFirst()
{
    return {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
            QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
}

void WrapStatement(TStrings &sql, const QString &callerSql, const QString &head, const QString &tail)
{
    sql.Assign(QStringList{head, callerSql, tail, kWhereMarker, kOrderByMarker});
}

void ApplySearchLine(TStrings &sql, const QString &searchLine)
{
    // Both searches take the last marker, so a statement that holds either marker more than once
    // is edited only around its final ones.
    int where = LastLineContaining(sql, kWhereMarker);
    const int orderBy = LastLineContaining(sql, kOrderByMarker);
    if (where < 0) {
        // Not a statement the dialog wrapped: the marker and the line go
        // before the ORDER BY marker, or at the end with both markers.
        const int at = orderBy >= 0 ? orderBy : sql.Count();
        sql.Insert(at, kWhereMarker);
        sql.Insert(at + 1, searchLine);
        if (orderBy < 0)
            sql.Add(kOrderByMarker);
        return;
    }
    if (orderBy > where)
        for (int i = where; i < orderBy; ++i)
            sql.Delete(where);
    sql.Insert(where, kWhereMarker);
    sql.Insert(where + 1, searchLine);
}
