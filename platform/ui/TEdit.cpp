/*
 * Passes QLineEdit's text changes, focus changes and key presses to the library's handlers, each
 * run guarded. Keys go through DispatchControlKey, which runs the line edit's own key handling
 * only when no handler swallowed the key.
 */
#include "platform/ui/TEdit.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/TApplication.h"

#include <QFocusEvent>
#include <QKeyEvent>

TEdit::TEdit(const QString &name, QWidget *parent)
    : QLineEdit(parent)
{
    setObjectName(name);
    // textChanged fires for SetText as well as for typing, so OnChange runs for both.
    connect(this, &QLineEdit::textChanged, this, [this] {
        Guarded(this, [this] {
            if (OnChange)
                OnChange(this);
        });
    });
}

QColor TEdit::Color() const
{
    return ColorOf(this);
}

// The global helper is called with :: because this member's name hides it.
void TEdit::SetColor(const QColor &color)
{
    ::SetColor(this, color);
}

void TEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (m_focus.Entering(this, event))
        Guarded(this, [this] {
            if (OnEnter)
                OnEnter(this);
        });
}

void TEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (m_focus.Leaving(this, event))
        Guarded(this, [this] {
            if (OnExit)
                OnExit(this);
        });
}

void TEdit::keyPressEvent(QKeyEvent *event)
{
    DispatchControlKey(this, event, OnKeyDown, OnKeyPress,
                       [this](QKeyEvent *e) { QLineEdit::keyPressEvent(e); });
}
