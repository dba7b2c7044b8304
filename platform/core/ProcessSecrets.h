#pragma once

#include <QString>

// Keeps the passwords a program holds out of core files and out of the
// environment other processes of the user can read (/proc/PID/environ).
namespace ProcessSecrets {

// No core file from now on, and the process may not be traced or read by
// other processes of the same user (prctl PR_SET_DUMPABLE 0, RLIMIT_CORE 0).
void DisableCoreDumps();

// The value of an environment variable, which is then wiped from the
// process's environment (its bytes overwritten, the variable removed).
QString TakeEnvironment(const char *name);

// Wipes the variable (as TakeEnvironment) without reading it.
void DropEnvironment(const char *name);

} // namespace ProcessSecrets
