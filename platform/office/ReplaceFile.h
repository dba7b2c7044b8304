#pragma once

#include <QString>

// Puts a copy of the finished file `source` in place as `target`, in one
// step: the target is replaced only once the whole copy has been written, and
// is left as it was when anything fails (TOutputFile: a link in its place is
// replaced, not written through). Failures are thrown as Exception.
void ReplaceFile(const QString &source, const QString &target);
