#pragma once

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TQuery;

// Writes chosen columns of a data set to a CSV file.
//
// The columns are a JSON array of objects with the string members "campo"
// (a field name, matched exactly, case counts) and "descricao" (the column
// title), in output order; an element that names no field gives no column.
// Line 1 holds the titles, then one line per record from the data set's
// current record to its end (the data set is not moved to its first record;
// the records are read through TExportRows, so memory stays flat and a data
// set not yet read to its end stays on its record).
// Every value is followed by ";" (";" inside values is removed, nothing is
// quoted); lines end with CR LF; the file is UTF-8 with a byte order mark and
// replaces any existing file only once it is complete.
class TCsvExport
{
public:
    // Any failure (a column list that is not a JSON array of objects with
    // both members, no data set, a read error, the file) is raised as an
    // Exception whose message is "Erro ao Gerar Arquivo!", a carriage return
    // and the failure's own message; a silent abort and exceptions that are
    // not the module's errors pass unchanged. Nothing is written on failure.
    static void Write(TQuery *dataSet, const QString &path, const QString &jsonColumns);

    static QJsonArray ParseColumns(const QString &jsonColumns);

    // The same file from values that are not a data set: the titles, then
    // one line per call of `next`, which fills the values of the next line
    // (already converted to text) and returns false when there is none.
    // File errors are raised as an Exception (without the prefix of Write).
    static void WriteLines(const QString &path, const QStringList &titles,
                           const std::function<bool(QStringList &values)> &next);
    // A value as it goes into a line: without any ";".
    static QString Clean(QString value);

private:
    struct Column
    {
        int field;
        QString title;
    };
    static QList<Column> MatchColumns(TQuery &dataSet, const QJsonArray &columns);
    static void WriteLines(TQuery &dataSet, const QList<Column> &columns, const QString &path);
};
