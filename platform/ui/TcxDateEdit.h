#pragma once

#include "platform/core/Formats.h"
#include "platform/ui/TEvents.h"
#include "platform/ui/TFocusTracker.h"

#include <QDate>
#include <QLineEdit>
#include <QPointer>

class QCalendarWidget;
class QFrame;
class QPushButton;

// A date edit that can be left empty: the date is typed as text in the
// module's short date format ("dd/mm/yyyy") or picked in a drop-down
// calendar (button at the right, Alt+Down or F4), whose "Today" and "Clear"
// buttons take their captions from TcxResources. The typed text becomes the
// date when the edit is left or Enter is pressed: blank text clears the date;
// the date may be typed with separators ("14/3/24") or as bare digits
// ("14032024", "140324"), and day and month alone ("14/3", "14/03", "1403")
// are that day of the current year; text that is no date ("31/02/2024") shows
// "Data inválida: 31/02/2024", keeps the focus and leaves the date as it
// was. OnChange runs when the date changes, OnExit after the text has become
// the date.
class TcxDateEdit : public QLineEdit
{
    Q_OBJECT
public:
    TcxDateEdit(const QString &name, QWidget *parent = nullptr);
    ~TcxDateEdit() override;

    // The date; a null QDate when the edit is empty.
    QDate Date() const { return m_date; }
    void SetDate(const QDate &date);
    void Clear() { SetDate(QDate()); }
    QString Text() const { return text(); }

    void DropDown();
    void CloseUp();
    bool DroppedDown() const;
    QCalendarWidget *Calendar() const { return m_calendar; }

    // Reads typed text: true with the date, or with a null date for blank
    // text; false when the text is no date.
    static bool ReadTyped(const QString &text, QDate &date,
                          const FormatSettings &fs = DefaultFormatSettings());

    TNotifyEvent OnChange;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool Commit();
    void Refuse();
    void ShowDate();
    void UpdateTexts();
    void Pick(const QDate &date);

    QDate m_date;
    QFrame *m_popup;
    QCalendarWidget *m_calendar;
    QPushButton *m_today;
    QPushButton *m_clear;
    TFocusTracker m_focus;
};
