// The older line-by-line hidden model form, which is still read: every
// enciphered line carries its clear line and two carrier characters, and
// works on the character codes kOldFormBase .. kOldFormBase + kOldFormRange - 1
// with a password-position cycle of kOldFormCycle lines.
#pragma once

#include <cstdint>

namespace tka_hidden {
constexpr int32_t kOldFormBase = 32;
constexpr int32_t kOldFormRange = 95;
constexpr int32_t kOldFormCycle = 8;
}  // namespace tka_hidden

// Deciphers line number nlines (1 for the first enciphered line) of the
// older form in place.  lentxt is the line's length on entry and the clear
// length on return; kprev is the running character carried from line to
// line (code 0 before the first) and kpw receives the line's password
// character.  A line shorter than 2 characters is not of that form: it is
// left alone and lentxt becomes -1.
void ldkryp_(char *lptext, int32_t *lentxt, char *kprev, char *kpw, int32_t *nlines);
