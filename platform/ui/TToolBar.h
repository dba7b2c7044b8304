#pragma once

#include "platform/ui/TPanel.h"

class QHBoxLayout;

// A tool bar: controls laid out left to right (no wrapping), white.
class TToolBar : public TPanel
{
    Q_OBJECT
public:
    TToolBar(const QString &name, QWidget *parent = nullptr);

    // Appends a control at the right end.
    void AddControl(QWidget *control);
    // Appends an empty divider of the given width.
    QWidget *AddDivider(const QString &name, int width = 8);
    // The controls, left to right.
    QList<QWidget *> Controls() const;

private:
    QHBoxLayout *m_layout;
};
