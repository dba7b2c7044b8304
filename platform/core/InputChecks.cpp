/*
 * Checks raw input values: control characters counted per UTF-16 unit, and company codes as finite
 * whole numbers.
 */
#include "platform/core/InputChecks.h"

#include <cmath>

namespace InputChecks {

bool HasControlCharacter(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    }
    return false;
}

bool IsCompanyCode(double code)
{
    return std::isfinite(code) && code == std::floor(code) && code >= 1 && code <= 9999;
}

} // namespace InputChecks
