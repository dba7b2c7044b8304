#include "module/ModuleExports.h"
#include "module/ModuleEntry.h"

#include <exception>
#include <string>

namespace {

std::string lastError;

// Runs one entry point: any exception becomes the last-error text instead of
// crossing into the host, which may not even be C++.
template <typename Fn>
void runEntry(Fn &&fn) noexcept
{
    lastError.clear();
    try {
        fn();
    } catch (const std::exception &e) {
        lastError = e.what();
        if (lastError.empty())
            lastError = "unknown error";
    } catch (...) {
        lastError = "unknown error";
    }
}

} // namespace

extern "C" {

void DBSync(intptr_t, void *handle, intptr_t)
{
    runEntry([handle] { orvex::module::DBSync(handle); });
}

void Ex_F_RRastreabilidadeItemProduzido(intptr_t, uintptr_t modal)
{
    const bool isModal = (modal & 0xFF) != 0;
    runEntry([isModal] { orvex::module::ShowTraceabilityReport(isModal); });
}

void Ex_F_RRecolhimentoItemProduzido(intptr_t, uintptr_t modal)
{
    const bool isModal = (modal & 0xFF) != 0;
    runEntry([isModal] { orvex::module::ShowRecallReport(isModal); });
}

void LibExit(void)
{
    runEntry([] { orvex::module::LibExit(); });
}

const char *OrvexLastError(void)
{
    return lastError.c_str();
}

} // extern "C"
