#pragma once

#include <QString>

// Checks of values that come from a command line or a settings file before
// they reach a session.
namespace InputChecks {

// Whether text holds a line break, a tab or another control character
// (U+0000 to U+001F, U+007F). Session parameters are lines of text, and the
// role password is written as a quoted identifier: neither may hold one.
bool HasControlCharacter(const QString &text);

// Whether code is a company code: a whole number from 1 to 9999 (NUMBER(4)
// in EMPRESA); nan, inf and huge numbers are none.
bool IsCompanyCode(double code);

} // namespace InputChecks
