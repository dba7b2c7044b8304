/*
 * A white panel of fixed height 46 whose horizontal layout ends in a stretch, so controls pack to
 * the left.
 */
#include "platform/ui/TToolBar.h"
#include "platform/ui/Graphics.h"

#include <QHBoxLayout>

TToolBar::TToolBar(const QString &name, QWidget *parent)
    : TPanel(name, parent), m_layout(new QHBoxLayout(this))
{
    SetColor(clWhite());
    setFixedHeight(46);
    m_layout->setContentsMargins(0, 2, 0, 2);
    m_layout->setSpacing(0);
    m_layout->addStretch(1);
}

void TToolBar::AddControl(QWidget *control)
{
    // The stretch stays last: inserting at count() - 1 places the control just before it, at index
    // 0 on an empty bar.
    m_layout->insertWidget(m_layout->count() - 1, control);
}

QWidget *TToolBar::AddDivider(const QString &name, int width)
{
    auto *divider = new TPanel(name, this);
    divider->setFixedWidth(width);
    AddControl(divider);
    return divider;
}

QList<QWidget *> TToolBar::Controls() const
{
    QList<QWidget *> controls;
    // The stretch has no widget and is skipped.
    for (int i = 0; i < m_layout->count(); ++i)
        if (QWidget *w = m_layout->itemAt(i)->widget())
            controls.append(w);
    return controls;
}
