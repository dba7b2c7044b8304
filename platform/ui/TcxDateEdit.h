#pragma once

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
// date when the edit is left or Enter is pressed: blank text clears the date,
// text that is not a date is put back to the last date. OnChange runs when
// the date changes, OnExit after the text has become the date.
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

    TNotifyEvent OnChange;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Commit();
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
