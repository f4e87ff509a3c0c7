// Engine text fields that other code fills with NUL-terminated text: the
// blanking of a field after its end mark, and the configuration-file path
// handed out as a NUL-terminated text.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Blanks the characters of ktext(1..nlentxt) after its first NUL; the NUL
// stays, and a text without one is left unchanged.
void clntxt_(char *ktext, int32_t *nlentxt);
// Copies the 800-character configuration-file path kconfigfile (cleaned by
// clntxt_) into kcfgfile with a NUL after its last non-blank character
// (position 800 at the latest).
void getcfgloc_(tka_type *l, char *kcfgfile);
