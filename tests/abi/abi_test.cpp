// Calls the exports the way the suite's 32-bit host does: arguments in
// EAX, EDX and ECX, nothing pushed, and checks what arrived and that the
// stack pointer is the same after the call. Built with -m32 and run under
// qemu-i386.
#include "module/ModuleExports.h"

#include <cstdio>
#include <cstring>

namespace standin {
extern int dbSyncCalls;
extern void *lastHandle;
extern int showCalls;
extern bool lastModal;
extern int exitCalls;
extern int recallCalls;
extern bool lastRecallModal;
}

#if !defined(__i386__)
#error "this test is built for 32-bit x86"
#endif

extern "C" {
unsigned espBefore, espAfter;
unsigned argEax, argEdx, argEcx;
}

namespace {

int failures = 0;

void check(bool ok, const char *what)
{
    if (!ok) {
        std::printf("FAIL: %s\n", what);
        ++failures;
    } else {
        std::printf("ok: %s\n", what);
    }
}

// Loads EAX, EDX and ECX from globals and calls the function; records ESP
// before and after. The callee may clobber the three argument registers.
#define REGISTER_CALL(fn)                                                   \
    asm volatile("movl %%esp, espBefore\n\t"                                \
                 "movl argEax, %%eax\n\t"                                   \
                 "movl argEdx, %%edx\n\t"                                   \
                 "movl argEcx, %%ecx\n\t"                                   \
                 "call " #fn "\n\t"                                         \
                 "movl %%esp, espAfter\n\t"                                 \
                 :                                                          \
                 :                                                          \
                 : "eax", "edx", "ecx", "memory", "cc")

} // namespace

int main()
{
    // DBSync: the handle travels in EDX; EAX and ECX carry garbage.
    argEax = 0x11111111;
    argEdx = 0x12345678;
    argEcx = 0x33333333;
    REGISTER_CALL(DBSync);
    check(standin::dbSyncCalls == 1, "DBSync called once");
    check(standin::lastHandle == reinterpret_cast<void *>(0x12345678), "DBSync received the handle from EDX");
    check(espBefore == espAfter, "DBSync left the stack pointer unchanged");
    check(OrvexLastError()[0] == '\0', "DBSync reported no error");

    // A failure inside the module becomes the last-error text, not a crash.
    argEdx = 0xBADBAD;
    REGISTER_CALL(DBSync);
    check(std::strcmp(OrvexLastError(), "handle refused") == 0, "a failure is readable through OrvexLastError");
    check(espBefore == espAfter, "a failing DBSync left the stack pointer unchanged");

    // The show: Modal is the low byte of EDX only.
    struct { unsigned edx; bool modal; } cases[] = {
        {0x00000001, true}, {0x00000000, false}, {0xFFFFFF00, false}, {0x000000FF, true}, {0xABCDEF80, true},
    };
    int calls = 0;
    for (const auto &c : cases) {
        argEax = 0xDEADBEEF;
        argEdx = c.edx;
        argEcx = 0xCAFEBABE;
        REGISTER_CALL(Ex_F_RRastreabilidadeItemProduzido);
        ++calls;
        char what[96];
        std::snprintf(what, sizeof what, "show with EDX=%08X gives Modal=%d", c.edx, c.modal);
        check(standin::showCalls == calls && standin::lastModal == c.modal, what);
        check(espBefore == espAfter, "the show left the stack pointer unchanged");
    }

    // The recall report's show takes its Modal the same way.
    calls = 0;
    for (const auto &c : cases) {
        argEax = 0xDEADBEEF;
        argEdx = c.edx;
        argEcx = 0xCAFEBABE;
        REGISTER_CALL(Ex_F_RRecolhimentoItemProduzido);
        ++calls;
        char what[96];
        std::snprintf(what, sizeof what, "recall show with EDX=%08X gives Modal=%d", c.edx, c.modal);
        check(standin::recallCalls == calls && standin::lastRecallModal == c.modal, what);
        check(espBefore == espAfter, "the recall show left the stack pointer unchanged");
    }

    REGISTER_CALL(LibExit);
    check(standin::exitCalls == 1, "LibExit called once");
    check(espBefore == espAfter, "LibExit left the stack pointer unchanged");

    std::printf("%d failure(s)\n", failures);
    return failures == 0 ? 0 : 1;
}
