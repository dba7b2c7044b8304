#pragma once

#include <QHash>
#include <QObject>
#include <QString>

// The built-in texts of the module's editor and grid controls (the date
// editor's buttons, the grid's empty-list text...), by identifier. The
// localizer replaces them from a translation file; the controls read them
// when they show them and follow changes through changed().
//
// Identifiers and built-in texts:
//   DateToday   "Today"                  date editor: button of the drop-down calendar
//   DateClear   "Clear"                  date editor: button of the drop-down calendar
//   GridNoData  "<No data to display>"   grid: text of an empty list
class TcxResources : public QObject
{
    Q_OBJECT
public:
    static TcxResources *Instance();

    static QString Text(const QString &id);
    // Replaces one text (any identifier is kept, known or not).
    static void SetText(const QString &id, const QString &text);
    // Replaces several texts at once.
    static void SetTexts(const QHash<QString, QString> &texts);
    // Back to the built-in texts.
    static void Reset();
    static QHash<QString, QString> BuiltIn();

signals:
    void changed();

private:
    TcxResources();
    QHash<QString, QString> m_texts;
};
