#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

// What the report engine reads rows from: a data set with a current row that
// the engine moves. Concrete pipelines: TppMemPipeline (rows held in memory)
// and TppDBPipeline (a TQuery). A pipeline that is not active reads as empty.
//
// Movement contract the engine relies on: Next() past the last row sets Eof()
// and SetRecNo(n) on an existing row clears it again, so the engine can look
// at the next row and come back before a group footer prints.
class TppDataPipeline : public QObject
{
    Q_OBJECT
public:
    explicit TppDataPipeline(QObject *parent = nullptr);
    ~TppDataPipeline() override;

    virtual bool Active() const = 0;
    virtual bool IsEmpty() = 0;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    virtual int RecNo() const = 0;          // 1-based, 0 when empty
    virtual void SetRecNo(int recNo) = 0;
    // The engine will not go back before row recNo in this run: a pipeline
    // may let those rows go (it must still start over at First()).
    virtual void ReleaseBefore(int recNo) { Q_UNUSED(recNo); }

    // Value of a field of the current row; a null QVariant for null. Throws
    // Exception when the pipeline has no such field.
    virtual QVariant FieldValue(const QString &fieldName) = 0;

    // Text of a field with a display format ("#,0.00;-#,0.00", "dd/mm/yyyy"),
    // or with the field's default formatting when the format is empty.
    virtual QString FieldText(const QString &fieldName, const QString &displayFormat);

    // Formats a value: numbers with a number picture, dates and date-times
    // with a date picture; without a picture numbers as FloatToStr, dates in
    // the short date format, date-times with a time of day as date and time.
    static QString FormatValue(const QVariant &value, const QString &displayFormat);

protected:
    // For pipelines over rows of values: each column's position by its name
    // as given and in upper case, and a field's position, which throws
    // Exception for a name that is not a column.
    static QHash<QString, int> ColumnIndex(const QStringList &columns);
    int Column(const QHash<QString, int> &index, const QString &fieldName) const;
};
