// File-name helpers of the compiler used by the model-file writers, and the
// test for an empty model text.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// True when there is no model text; with lreport true error 5 is reported.
logical32 modelisempty_(int32_t *h, tka_type *l, logical32 *lreport);
// Opens the file (write-text mode for nwrite 1, leaving it empty; read mode
// otherwise) and closes it again; true when that worked.
logical32 canopenfile_(const char *kname, int32_t *nwrite);
// Appends the extension behind the name's last character (name ended by 0).
void appext_(char *kname, const char *kext);
// Cuts the name at its last period.
void removeext_(char *kname);
