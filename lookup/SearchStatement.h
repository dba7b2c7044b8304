#pragma once

#include <QString>
#include <QStringList>

class TStrings;

// How a lookup dialog edits the statement it shows. The caller's SELECT
// becomes an inline view; the search line goes right after the WHERE marker
// and the order line right after the ORDER BY marker (framework/
// StatementMarkers.h). The search word never becomes statement text: the
// search line compares the column with the bound parameter kSearchParam.

// Name of the bound string parameter that carries the search value.
inline const QString kSearchParam = QStringLiteral("PALAVRA_PESQUISA");

// Style of a lookup call: pick only, or pick with the word-search panel.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

// The case options of the search panel.
enum class TCaseOption { Maiuscula, Minuscula, Identico };

// Removes leading and trailing blanks and control characters (every
// character up to U+0020).
QString TrimBlanks(const QString &text);

// Upper and lower case of every letter, accented ones included, the same
// conversion the database's Upper and Lower make.
QString UpperText(const QString &text);
QString LowerText(const QString &text);

// The search column as the search line writes it: Upper("name"),
// Lower("name") or "name" (a double-quoted identifier, quotes doubled).
QString ColumnExpression(const QString &column, TCaseOption option);
// The search word in the case the option compares with.
QString CaseValue(const QString &word, TCaseOption option);

// A comparison of the search line: the text that follows the column
// expression (with the parameter in it) and the value bound to it.
struct TPredicate
{
    QString Text;
    QString Value;
};

// The comparison for an operator item of the lookup's operator list:
// "Contendo", "Iniciado" and "Finalizado" are LIKE matches against a
// pattern (% and _ typed by the user keep their meaning); any other item is
// written as the operator itself. The value is trimmed first.
TPredicate BuildPredicate(const QString &operador, const QString &valor);

// "WHERE <column expression> <comparison>".
QString SearchLine(const QString &columnExpression, const TPredicate &predicate);

// The operator lists of the two lookup variants, in their order.
QStringList OperatorsIniciadoFirst();  // "Iniciado", "Finalizado", "Contendo", "=", ...
QStringList OperatorsContendoFirst();  // "Contendo", "Iniciado", "Finalizado", "=", ...

// Replaces sql by the caller's statement wrapped as an inline view:
// head, the statement as one line, tail, the WHERE marker, the ORDER BY marker.
void WrapStatement(TStrings &sql, const QString &callerSql, const QString &head, const QString &tail);

// Puts a search line after the WHERE marker: the lines from the last WHERE
// marker up to (not including) the last ORDER BY marker are replaced by the
// marker and the line. A statement without a WHERE marker gets both at its end.
void ApplySearchLine(TStrings &sql, const QString &searchLine);
