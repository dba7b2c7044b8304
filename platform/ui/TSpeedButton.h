#pragma once

#include "platform/ui/TEvents.h"

#include <QToolButton>

// A flat tool-bar button that never takes the focus (clicking it leaves the
// focus where it was): caption with an "&" accelerator (Alt+letter clicks it
// at once; a hidden or disabled button does not react), hint, glyph, OnClick.
// By default 65 by 26 pixels with a bold navy caption.
class TSpeedButton : public QToolButton
{
    Q_OBJECT
public:
    TSpeedButton(const QString &name, QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption) { setText(caption); }
    QString Hint() const { return toolTip(); }
    void SetHint(const QString &hint) { setToolTip(hint); }
    void SetGlyph(const QIcon &glyph);

    // Runs OnClick as a click would, also on a hidden or disabled button;
    // exceptions go to the caller.
    void Click();

    TNotifyEvent OnClick;

protected:
    bool event(QEvent *event) override;
};
