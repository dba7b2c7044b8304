#pragma once

#include "platform/db/TParam.h"

#include <QStringList>
#include <memory>
#include <vector>

// The parameters of a query, one per distinct name of its statement. Names
// are matched case-insensitively.
class TParams
{
public:
    int Count() const { return int(m_items.size()); }
    TParam &Items(int i);
    TParam &operator[](int i) { return Items(i); }

    // nullptr when there is no parameter of that name.
    TParam *FindParam(const QString &name) const;
    // Throws EDatabaseError naming the parameter when it is absent.
    TParam &ParamByName(const QString &name) const;

    // Makes the list hold exactly these names, in this order. A parameter
    // whose name stays keeps its object and its value.
    void Rebuild(const QStringList &names);
    void Clear() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<TParam>> m_items;
};
