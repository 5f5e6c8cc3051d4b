// A second exported name for a routine defined in the same file, given by
// the routine's exported name (which may hold '#').
#pragma once

// gcc names the target as the assembler sees it (quoted, for '#'); clang by
// the symbol name itself.
#ifdef __clang__
#define OMBRA_ALIAS(symbol) __attribute__((alias(symbol), visibility("default")))
#else
#define OMBRA_ALIAS(symbol) __attribute__((alias("\"" symbol "\""), visibility("default")))
#endif
