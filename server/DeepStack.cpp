#include "server/DeepStack.h"

#include "server/SqlError.h"

#include <QThread>
#include <exception>
#include <memory>

namespace orvex::server {

namespace {

// A level of nesting takes about 1 KiB of stack in a release build and up
// to about 12 KiB with the address sanitizer (a call inside a call); the
// stack is reserved, not used: only the pages a walk touches take memory.
constexpr uint StackBytes = 64u << 20;

} // namespace

void runOnDeepStack(const std::function<void()> &work)
{
    std::exception_ptr failure;
    bool ran = false;
    const std::unique_ptr<QThread> thread(QThread::create([&] {
        ran = true;
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    thread->setStackSize(StackBytes);
    thread->start();
    thread->wait();
    if (!ran) // no thread could be made
        throw SqlError(QStringLiteral("ORA-04030"), QStringLiteral("out of process memory"),
                       QStringLiteral("no thread for the statement's translation"));
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace orvex::server
