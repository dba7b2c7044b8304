#include "server/BoundValues.h"

#include "server/SqlError.h"

#include <limits>

namespace orvex::server {

namespace {

[[noreturn]] void notAllBound(const QString &param)
{
    throw SqlError(QStringLiteral("ORA-01008"), QStringLiteral("not all variables bound"),
                   QStringLiteral("no value for :%1").arg(param));
}

// The slot whose placeholder name is param (names are compared without
// regard to case, as Oracle compares unquoted names); -1 when none.
qsizetype slotNamed(const QString &param, const QStringList &names)
{
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names[i].mid(1).compare(param, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Whether a slot's placeholder name (":name") is one of the parameters.
bool isParameter(const QString &slotName, const QStringList &params)
{
    return params.contains(slotName.mid(1), Qt::CaseInsensitive);
}

} // namespace

std::vector<qsizetype> BoundValues::match(const QStringList &params, const QStringList &names, const std::vector<bool> &bound)
{
    const qsizetype count = qsizetype(bound.size());
    std::vector<qsizetype> out;
    std::vector<bool> used(bound.size(), false);
    for (const QString &param : params) {
        qsizetype slot = slotNamed(param, names);
        if (slot < 0) {
            // :1, :2... taken by position when Qt named the slots otherwise.
            bool numeric = false;
            const int pos = param.toInt(&numeric);
            if (numeric && pos >= 1 && pos <= count && !isParameter(names.value(pos - 1), params))
                slot = pos - 1;
        }
        if (slot < 0 || slot >= count || !bound[size_t(slot)])
            notAllBound(param);
        out.push_back(slot);
    }
    // Slots of a name used twice hold the same value: a slot is used when
    // its name is a parameter's.
    for (qsizetype i = 0; i < count; ++i)
        used[size_t(i)] = isParameter(names.value(i), params);
    for (qsizetype s : out)
        used[size_t(s)] = true;
    for (qsizetype i = 0; i < count; ++i) {
        if (!used[size_t(i)] && bound[size_t(i)])
            throw SqlError(QStringLiteral("ORA-01036"), QStringLiteral("illegal variable name/number"),
                           QStringLiteral("value %1 (%2) has no parameter").arg(i + 1).arg(names.value(i)));
    }
    return out;
}

void BoundValues::check(const QVariant &value)
{
    if ((value.typeId() == QMetaType::ULongLong || value.typeId() == QMetaType::ULong)
        && value.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
        throw SqlError(QStringLiteral("ORA-01426"), QStringLiteral("numeric overflow"),
                       QStringLiteral("%1 is beyond the server's integer range").arg(value.toULongLong()));
}

} // namespace orvex::server
