// Turning any text into a legal name of the modelling language.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Makes kname(1..ilen) a legal name in place (leading blanks removed, at
// most 64 characters, upper case, other characters as "_", and with lunder
// an "_" before a leading digit); lok true when nothing had to change.
void fixaname_(char *kname, int32_t *ilen, logical32 *lunder, logical32 *lok);
