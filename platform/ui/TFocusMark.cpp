/*
 * Draws a highlight-coloured frame around the control inside the area that holds the focus. The
 * constructor subscribes to the application's focus changes. Each change goes through Follow,
 * which picks the control and moves an event filter onto it, and then Place, which sizes the mark
 * to that control grown by Width on each side. The filter places the mark again when the control
 * moves, resizes, shows or hides.
 */
#include "platform/ui/TFocusMark.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

TFocusMark::TFocusMark(QWidget *area) : QWidget(area), m_area(area)
{
    setObjectName(QStringLiteral("FocusMark"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { Follow(now); });
    // focusChanged reports only later changes, so a control already focused when the mark is made
    // is marked here.
    Follow(QApplication::focusWidget());
}

void TFocusMark::Follow(QWidget *focused)
{
    // Only a control of the area.
    QWidget *control = focused && focused != this && m_area->isAncestorOf(focused) ? focused : nullptr;
    // A control made of parts (a combo box's line edit) is marked whole.
    while (control && control->parentWidget() != m_area && control->parentWidget()
           && control->parentWidget()->focusProxy() == control)
        control = control->parentWidget();
    if (control != m_marked) {
        // The filter moves with the mark, so only the marked control's geometry events place it
        // again.
        if (m_marked)
            m_marked->removeEventFilter(this);
        m_marked = control;
        if (m_marked)
            m_marked->installEventFilter(this);
    }
    Place();
}

void TFocusMark::Place()
{
    if (!m_marked || !m_marked->isVisible()) {
        hide();
        return;
    }
    // mapTo gives the control's corner in the area's coordinates. Example: a 100x20 control at
    // (10,30) gives a mark at (8,28), 104x24.
    const QRect field(m_marked->mapTo(m_area, QPoint(0, 0)), m_marked->size());
    setGeometry(field.adjusted(-Width, -Width, Width, Width));
    raise();
    show();
    update();
}

bool TFocusMark::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_marked) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            Place();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFocusMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor color = palette().color(QPalette::Active, QPalette::Highlight);
    const QRect r = rect();
    painter.fillRect(QRect(r.left(), r.top(), r.width(), Width), color);
    // bottom() is top + height - 1, so this band starts at the first of the last Width rows; the
    // right band works the same way.
    painter.fillRect(QRect(r.left(), r.bottom() - Width + 1, r.width(), Width), color);
    painter.fillRect(QRect(r.left(), r.top(), Width, r.height()), color);
    painter.fillRect(QRect(r.right() - Width + 1, r.top(), Width, r.height()), color);
}
