#pragma once

#include <QObject>
#include <vector>

class TppComponent;

// The elements held by a band or a region, in creation (drawing) order.
class TppComponentList
{
public:
    const std::vector<TppComponent *> &Of(const QObject *owner) const;
    void Invalidate() { m_dirty = true; }

private:
    mutable std::vector<TppComponent *> m_list;
    mutable bool m_dirty = true;
};
