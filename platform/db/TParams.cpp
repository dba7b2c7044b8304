/*
 * Holds a query's parameters as owned objects in statement order. Lookups compare names
 * case-insensitively and return the first match. Rebuild moves surviving objects into the new
 * list, so a caller's reference to a parameter whose name stays remains valid; the rest are
 * destroyed.
 */
#include "platform/db/TParams.h"

#include "platform/core/Exception.h"

TParam &TParams::Items(int i)
{
    // Throws EDatabaseError with the index for anything outside 0 to Count()-1.
    if (i < 0 || i >= Count())
        throw EDatabaseError(QStringLiteral("Índice de parâmetro fora dos limites (%1)").arg(i));
    return *m_items[size_t(i)];
}

TParam *TParams::FindParam(const QString &name) const
{
    // Linear search; the first name that matches ignoring case wins.
    for (const auto &p : m_items)
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

TParam &TParams::ParamByName(const QString &name) const
{
    if (TParam *p = FindParam(name))
        return *p;
    throw EDatabaseError(QStringLiteral("Parâmetro '%1' não encontrado").arg(name));
}

void TParams::Rebuild(const QStringList &names)
{
    std::vector<std::unique_ptr<TParam>> items;
    items.reserve(size_t(names.size()));
    for (const QString &name : names) {
        std::unique_ptr<TParam> kept;
        for (auto &old : m_items) {
            // Slots already moved out are null and are skipped, so each old object is reused at
            // most once.
            if (old && old->Name().compare(name, Qt::CaseInsensitive) == 0) {
                kept = std::move(old);
                break;
            }
        }
        items.push_back(kept ? std::move(kept) : std::make_unique<TParam>(name));
    }
    // Old parameters that were not moved are destroyed here.
    m_items = std::move(items);
}
