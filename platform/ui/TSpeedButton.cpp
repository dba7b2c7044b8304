#include "platform/ui/TSpeedButton.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/TEventGuard.h"

#include <QEvent>

TSpeedButton::TSpeedButton(const QString &name, QWidget *parent)
    : QToolButton(parent)
{
    setObjectName(name);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(65, 26);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(16, 16));
    SetFontBold(this, true);
    SetFontColor(this, clNavy());
    ConnectGuarded(this, &QToolButton::clicked, this, [this] { Click(); });
}

void TSpeedButton::SetGlyph(const QIcon &glyph)
{
    setIcon(glyph);
}

void TSpeedButton::Click()
{
    if (OnClick)
        OnClick(this);
}

bool TSpeedButton::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut) {
        // The accelerator clicks at once (Qt would animate the click and run
        // it later); Qt only offers it to visible, enabled buttons, and the
        // check here keeps it so.
        if (isVisible() && isEnabled())
            Guarded(this, [this] { Click(); });
        return true;
    }
    return QToolButton::event(event);
}
