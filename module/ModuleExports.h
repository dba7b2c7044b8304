#pragma once

// The functions the suite's host calls, with C linkage and exactly these
// names. On 32-bit x86 they use the suite's register convention: the first
// three integer or pointer arguments in EAX, EDX and ECX, nothing on the
// stack, a plain return (regparm(3)). Elsewhere they are ordinary C functions
// with the same argument positions.
//
// No exception ever leaves them: a failure is kept as text for the host to
// read with OrvexLastError().

#include <stdint.h>

#if defined(__i386__)
#define ORVEX_REGISTER_CALL __attribute__((regparm(3)))
#else
#define ORVEX_REGISTER_CALL
#endif

#define ORVEX_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

// Hands the module the host's open database handle (the host connection's
// QSqlDriver*) in the second argument; the first and third are ignored.
ORVEX_EXPORT ORVEX_REGISTER_CALL void DBSync(intptr_t ignored1, void *handle, intptr_t ignored3);

// Shows the traceability report form. Modal is the low byte of the second
// argument (0 false, anything else true); the first argument is ignored.
ORVEX_EXPORT ORVEX_REGISTER_CALL void Ex_F_RRastreabilidadeItemProduzido(intptr_t ignored1, uintptr_t modal);

// Shows the recall report form (forward trace from a slaughter lot, guide,
// farm, producer, receipt, order or box to every box and customer it
// reached). Arguments as for Ex_F_RRastreabilidadeItemProduzido.
ORVEX_EXPORT ORVEX_REGISTER_CALL void Ex_F_RRecolhimentoItemProduzido(intptr_t ignored1, uintptr_t modal);

// Frees the module-wide objects; the last call before the host unloads the library.
ORVEX_EXPORT ORVEX_REGISTER_CALL void LibExit(void);

// The message of the failure of the last DBSync or Ex_F_... call (UTF-8), or an empty text when it succeeded. The text stays valid until
// the next call of an export.
ORVEX_EXPORT const char *OrvexLastError(void);

#ifdef __cplusplus
}
#endif
