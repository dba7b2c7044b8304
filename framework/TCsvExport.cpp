/*
 * Writes a CSV file from a data set. The JSON column list is parsed and matched to field indexes,
 * then the rows stream through TExportRows into an output file that is committed only at the end.
 * Write adds a fixed prefix to the module's errors and lets a silent abort through unchanged. The
 * public WriteLines takes lines from a callback, so the data-set overload and any other caller
 * share one writer.
 */
#include "framework/TCsvExport.h"

#include "framework/TExportRows.h"
#include "platform/core/Exception.h"
#include "platform/core/TOutputFile.h"
#include "platform/db/TQuery.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QByteArray kByteOrderMark("\xEF\xBB\xBF");
const QByteArray kLineEnd("\r\n");
const QLatin1Char kSeparator(';');

// Reads one string member of a column element. position is 1-based and used only in the message; a
// member that is missing or not a string fails.
QString Member(const QJsonObject &element, const QString &name, int position)
{
    const QJsonValue value = element.value(name);
    if (!value.isString())
        throw Exception(QStringLiteral("O elemento %1 da lista de colunas não tem o texto \"%2\".").arg(position).arg(name));
    return value.toString();
}

void WriteLine(TOutputFile &out, const QString &line)
{
    out.Write(line.toUtf8() + kLineEnd);
}

} // namespace

QJsonArray TCsvExport::ParseColumns(const QString &jsonColumns)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(jsonColumns.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        throw Exception(QStringLiteral("A lista de colunas não é um JSON válido: %1").arg(error.errorString()));
    if (!document.isArray())
        throw Exception(QStringLiteral("A lista de colunas não é um array JSON."));
    return document.array();
}

QString TCsvExport::Clean(QString value)
{
    // The parameter is a copy, so remove strips every separator from the copy and the caller's
    // text stays as it was.
    return value.remove(kSeparator);
}

QList<TCsvExport::Column> TCsvExport::MatchColumns(TQuery &dataSet, const QJsonArray &columns)
{
    QList<Column> matched;
    for (int k = 0; k < columns.size(); ++k) {
        if (!columns.at(k).isObject())
            throw Exception(QStringLiteral("O elemento %1 da lista de colunas não é um objeto.").arg(k + 1));
        const QJsonObject element = columns.at(k).toObject();
        const QString campo = Member(element, QStringLiteral("campo"), k + 1);
        const QString descricao = Member(element, QStringLiteral("descricao"), k + 1);
        // The inner loop stops at the first field with that exact name. A name that no field has
        // adds no column, so the list can be shorter than the JSON array; the same name given
        // twice gives two columns.
        for (int i = 0; i < dataSet.FieldCount(); ++i) {
            if (dataSet.Fields(i).FieldName() == campo) {
                matched.append({i, descricao});
                break;
            }
        }
    }
    return matched;
}

void TCsvExport::WriteLines(TQuery &dataSet, const QList<Column> &columns, const QString &path)
{
    QStringList titles;
    for (const Column &column : columns)
        titles << column.title;
    // The walk starts at the data set's current record, and q may be a private copy rather than
    // dataSet itself.
    TExportRows rows(dataSet, TExportRows::FromCurrent);
    TQuery &q = rows.Query();
    WriteLines(path, titles, [&](QStringList &values) {
        // Each call fills one line's values in column order and moves on one record; returning
        // false at Eof ends the file.
        if (q.Eof())
            return false;
        for (const Column &column : columns)
            values << q.Fields(column.field).AsString();
        q.Next();
        return true;
    });
}

void TCsvExport::WriteLines(const QString &path, const QStringList &titles,
                            const std::function<bool(QStringList &values)> &next)
{
    // The byte order mark is written first, so that readers see the file as UTF-8.
    TOutputFile out(path);
    out.Open();
    out.Write(kByteOrderMark);

    QString line;
    // Every title and value is followed by the separator, so three columns give a line such as
    // "A;B;C;" before CR LF.
    for (const QString &title : titles)
        line += title + kSeparator;
    WriteLine(out, line);
    QStringList values;
    while (next(values)) {
        line.clear();
        for (const QString &value : values)
            line += Clean(value) + kSeparator;
        WriteLine(out, line);
        // values is reused from line to line and next appends to it, so it has to be emptied after
        // each line.
        values.clear();
    }
    // Commit is reached only after every line was written; an exception thrown before it skips the
    // commit.
    out.Commit();
}

void TCsvExport::Write(TQuery *dataSet, const QString &path, const QString &jsonColumns)
{
    try {
        // The list is parsed before the data set is checked, so a bad list is reported even when
        // there is no data set.
        const QJsonArray columns = ParseColumns(jsonColumns);
        if (!dataSet)
            throw Exception(QStringLiteral("Nenhum conjunto de dados foi informado."));
        WriteLines(*dataSet, MatchColumns(*dataSet, columns), path);
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        // The new message is the prefix, character 13, then the original message.
        throw Exception(QStringLiteral("Erro ao Gerar Arquivo!") + QChar(13) + e.Message());
    }
}
