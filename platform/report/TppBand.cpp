/*
 * A band keeps its height in millimetres and finds its elements on demand among its QObject
 * children, through a cached list that every child change invalidates.
 */
#include "platform/report/TppBand.h"

#include "platform/report/TppCustomReport.h"
#include "platform/report/TppUnits.h"

#include <QChildEvent>

TppBand::TppBand(QObject *parent) : QObject(parent) {}
TppBand::~TppBand() = default;

void TppBand::SetHeightInches(double inches)
{
    m_height = InchesToMm(inches);
}

bool TppBand::HasFlow() const
{
    for (TppComponent *component : Components())
        if (component->IsFlow())
            return true;
    return false;
}

TppCustomReport *TppBand::Report() const
{
    for (QObject *p = parent(); p; p = p->parent())
        if (auto *report = qobject_cast<TppCustomReport *>(p))
            return report;
    return nullptr;
}

// Any child added or removed empties the cache, so the next Components() rebuilds it.
void TppBand::childEvent(QChildEvent *event)
{
    m_components.Invalidate();
    QObject::childEvent(event);
}
