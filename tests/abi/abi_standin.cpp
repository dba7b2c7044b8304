// Records what the export layer hands to the module, in place of the module.
#include "module/ModuleEntry.h"

#include <stdexcept>

namespace standin {
int dbSyncCalls = 0;
void *lastHandle = nullptr;
int showCalls = 0;
bool lastModal = false;
int exitCalls = 0;
int recallCalls = 0;
bool lastRecallModal = false;
}

namespace orvex::module {

void DBSync(void *handle)
{
    ++standin::dbSyncCalls;
    standin::lastHandle = handle;
    if (handle == reinterpret_cast<void *>(0xBADBAD))
        throw std::runtime_error("handle refused");
}

void ShowTraceabilityReport(bool modal)
{
    ++standin::showCalls;
    standin::lastModal = modal;
}

void ShowRecallReport(bool modal)
{
    ++standin::recallCalls;
    standin::lastRecallModal = modal;
}

void LibExit()
{
    ++standin::exitCalls;
}

} // namespace orvex::module
