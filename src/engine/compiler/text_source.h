// The compiler's character source over the model text store, with FILE
// includes, and the file-name helpers of the model-file writers.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Delivers the next character of the model text (kptr: read position in
// ktext of length klen): comments and skipped runs as one blank, a line mark
// (NUL, 4 bytes of the line number, NUL, blank) before every new line, and
// the text of an included file in place of "@FILE(name)".  lrm: characters
// still pending; done: the text is exhausted; nerr 1 bad include reference,
// 2 no file slot or heap exhausted, 3 file cannot be opened, 4 read error.
void getkf2_(int32_t *h, tka_type *l, char *kom, const char *ktext, int32_t *kptr, int32_t *klen,
             int32_t *lrm, char *khr, logical32 *done, int32_t *nerr);
// True when the named file opens for writing (iflag 1) or reading.
logical32 canopenfile_(const char *kfile, int32_t *iflag);
// Appends a terminated extension to a terminated name.
void appext_(char *kname, const char *kext);
// Cuts a terminated name at its last ".".
void removeext_(char *kname);
