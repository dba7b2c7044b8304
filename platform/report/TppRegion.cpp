/*
 * A region counts as flowing when any child flows, and its cached child list is invalidated on
 * each child event.
 */
#include "platform/report/TppRegion.h"

#include <QChildEvent>

TppRegion::TppRegion(QObject *parent) : TppComponent(parent) {}

bool TppRegion::IsFlow() const
{
    for (TppComponent *component : Components())
        if (component->IsFlow())
            return true;
    return false;
}

void TppRegion::childEvent(QChildEvent *event)
{
    m_components.Invalidate();
    TppComponent::childEvent(event);
}
