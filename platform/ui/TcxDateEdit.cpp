/*
 * A line edit for a date with a calendar drop-down. The typed text is read only on Enter, on
 * drop-down or when focus leaves. Valid text becomes the date through SetDate, which reformats the
 * text and fires OnChange on a real change. Invalid text is refused with a warning and the focus
 * stays in the edit. The pop-up holds a calendar plus Today and Clear buttons, all of which end in
 * Pick.
 */
#include "platform/ui/TcxDateEdit.h"
#include "platform/core/Formats.h"
#include "platform/ui/TEventGuard.h"
#include "platform/ui/TMessageDialog.h"
#include "platform/ui/TcxResources.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

TcxDateEdit::TcxDateEdit(const QString &name, QWidget *parent)
    : QLineEdit(parent), m_popup(new QFrame(this, Qt::Popup))
{
    setObjectName(name);
    QAction *drop = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    drop->setObjectName(name + QStringLiteral("_DropDown"));
    // The button shows only its icon; the text is its accessible name.
    drop->setText(QStringLiteral("Abrir calendário"));
    connect(drop, &QAction::triggered, this, &TcxDateEdit::DropDown);

    // Qt::Popup makes the frame a separate pop-up window that closes when the user clicks outside
    // it.
    m_popup->setObjectName(name + QStringLiteral("_Popup"));
    m_popup->setFrameShape(QFrame::Box);
    auto *layout = new QVBoxLayout(m_popup);
    layout->setContentsMargins(2, 2, 2, 2);
    m_calendar = new QCalendarWidget(m_popup);
    m_calendar->setObjectName(QStringLiteral("Calendar"));
    m_calendar->setGridVisible(true);
    layout->addWidget(m_calendar);
    auto *buttons = new QHBoxLayout;
    m_today = new QPushButton(m_popup);
    m_today->setObjectName(QStringLiteral("Today"));
    m_clear = new QPushButton(m_popup);
    m_clear->setObjectName(QStringLiteral("Clear"));
    buttons->addWidget(m_today);
    buttons->addWidget(m_clear);
    layout->addLayout(buttons);
    UpdateTexts();

    connect(m_calendar, &QCalendarWidget::activated, this, &TcxDateEdit::Pick);
    // Both a click and an activation (double click or Enter) pick the date.
    connect(m_calendar, &QCalendarWidget::clicked, this, &TcxDateEdit::Pick);
    connect(m_today, &QPushButton::clicked, this, [this] { Pick(QDate::currentDate()); });
    // An invalid QDate clears the edit.
    connect(m_clear, &QPushButton::clicked, this, [this] { Pick(QDate()); });
    // The button texts follow the resource language.
    connect(TcxResources::Instance(), &TcxResources::changed, this, &TcxDateEdit::UpdateTexts);
}

TcxDateEdit::~TcxDateEdit() = default;

void TcxDateEdit::UpdateTexts()
{
    m_today->setText(TcxResources::Text(QStringLiteral("DateToday")));
    m_clear->setText(TcxResources::Text(QStringLiteral("DateClear")));
}

void TcxDateEdit::SetDate(const QDate &date)
{
    // Every invalid date is stored as the null QDate, so two invalid values compare equal and do
    // not count as a change.
    const QDate value = date.isValid() ? date : QDate();
    const bool changed = value != m_date;
    m_date = value;
    ShowDate();
    if (changed)
        Guarded(this, [this] {
            if (OnChange)
                OnChange(this);
        });
}

void TcxDateEdit::ShowDate()
{
    setText(m_date.isValid() ? DateToStr(m_date) : QString());
}


bool TcxDateEdit::ReadTyped(const QString &text, QDate &date, const FormatSettings &fs)
{
    // Whitespace-only text counts as blank and gives the empty date with success.
    const QString typed = text.trimmed();
    if (typed.isEmpty()) {
        date = QDate();
        return true;
    }
    return TryStrToTypedDate(typed, date, QDate::currentDate(), fs);
}

bool TcxDateEdit::Commit()
{
    QDate date;
    if (!ReadTyped(text(), date))
        return false;
    SetDate(date);
    return true;
}

// The typed text is no date: the user is told, and the focus (taken back
// already when the edit was being left) stays here with the text selected
// for correction; the date keeps its last value.
void TcxDateEdit::Refuse()
{
    const QString typed = text().trimmed();
    Guarded(this, [&typed] {
        MessageDlg(QStringLiteral("Data inválida: %1").arg(typed), TMsgDlgType::mtWarning, mbOK);
    });
    selectAll();
}

void TcxDateEdit::DropDown()
{
    if (isReadOnly() || !isEnabled())
        return;
    // The typed text is committed first, so the calendar opens on it; with no date it opens on
    // today.
    if (!Commit()) {
        Refuse();
        return;
    }
    m_calendar->setSelectedDate(m_date.isValid() ? m_date : QDate::currentDate());
    m_popup->adjustSize();
    // The pop-up's top-left corner sits at the edit's bottom-left corner on screen.
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void TcxDateEdit::CloseUp()
{
    m_popup->hide();
}

bool TcxDateEdit::DroppedDown() const
{
    return m_popup->isVisible();
}

void TcxDateEdit::Pick(const QDate &date)
{
    // The pop-up closes before SetDate, so OnChange runs with the calendar gone. The text is then
    // selected so the user can type over it.
    CloseUp();
    SetDate(date);
    selectAll();
}

void TcxDateEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // OnEnter fires only when m_focus.Entering accepts this focus-in.
    if (m_focus.Entering(this, event))
        Guarded(this, [this] {
            if (OnEnter)
                OnEnter(this);
        });
}

void TcxDateEdit::focusOutEvent(QFocusEvent *event)
{
    // Leaving for another control of the window with text that is no date:
    // the edit keeps the focus. A hidden or disabled edit cannot keep it.
    if (m_focus.Active() && FocusStaysInWindow(this) && isVisible() && isEnabled()) {
        QDate date;
        if (!ReadTyped(text(), date)) {
            m_focus.Hold(this);
            Refuse();
            return;
        }
    }
    QLineEdit::focusOutEvent(event);
    // Once m_focus.Leaving accepts the leave, valid text is committed and invalid text is replaced
    // by the last date's text, both before OnExit runs.
    if (m_focus.Leaving(this, event))
        Guarded(this, [this] {
            if (!Commit())
                ShowDate(); // left while it could not hold the focus
            if (OnExit)
                OnExit(this);
        });
}

void TcxDateEdit::keyPressEvent(QKeyEvent *event)
{
    const bool altDown = event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier);
    if (altDown || event->key() == Qt::Key_F4) {
        DropDown();
        return;
    }
    // Enter with invalid text is refused and swallowed. With valid text it commits and then
    // reaches QLineEdit as usual.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !Commit()) {
        Refuse();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
