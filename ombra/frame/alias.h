// A second exported name for a routine defined in the same file, given by
// the routine's exported name (which may hold '#').
#pragma once

#define OMBRA_ALIAS(symbol) __attribute__((alias("\"" symbol "\""), visibility("default")))
