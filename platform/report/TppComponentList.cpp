/*
 * Caches the TppComponent children of a band or region, rebuilding them from the owner's children,
 * in their order, after each Invalidate.
 */
#include "platform/report/TppComponentList.h"

#include "platform/report/TppComponent.h"

const std::vector<TppComponent *> &TppComponentList::Of(const QObject *owner) const
{
    if (m_dirty) {
        m_list.clear();
        for (QObject *child : owner->children())
            if (auto *component = qobject_cast<TppComponent *>(child))
                m_list.push_back(component);
        m_dirty = false;
    }
    return m_list;
}
