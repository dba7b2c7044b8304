#pragma once

#include <functional>

namespace orvex::server {

// Runs work on a thread of its own whose stack holds the deepest statement
// the parser and the translator accept (SqlNesting::MaxDepth levels), and
// waits for it. The walk of a statement then never depends on the stack of
// the caller's thread, which a host may make small (512 KiB or less), nor on
// how large a build's frames are (the sanitizers make them several times
// larger). An exception of the work is thrown again in the caller.
void runOnDeepStack(const std::function<void()> &work);

} // namespace orvex::server
