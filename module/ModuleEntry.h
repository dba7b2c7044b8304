#pragma once

// What the exported functions run. The module implements these; the
// calling-convention test links a recording stand-in in their place, so the
// export layer must not depend on anything else.

namespace orvex::module {

void DBSync(void *handle);
void ShowTraceabilityReport(bool modal);
void ShowRecallReport(bool modal);
void LibExit();

} // namespace orvex::module
