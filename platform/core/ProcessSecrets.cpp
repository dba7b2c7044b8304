#include "platform/core/ProcessSecrets.h"

#include <cstdlib>
#include <cstring>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace ProcessSecrets {

void DisableCoreDumps()
{
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

QString TakeEnvironment(const char *name)
{
    const QString value = qEnvironmentVariable(name);
    DropEnvironment(name);
    return value;
}

void DropEnvironment(const char *name)
{
    // The first environment lives in the process's own memory (at the top
    // of the stack), where removing the variable would leave its text.
    if (char *value = std::getenv(name))
        std::memset(value, 0, std::strlen(value));
    qunsetenv(name);
}

} // namespace ProcessSecrets
