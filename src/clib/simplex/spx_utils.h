// Small services of the simplex: path macros, lower-casing, a caller-buffer
// number format, the pre-perturbation test, the integer-column count, the
// phase-1 mode setter and container callbacks. The exported path splitters
// and bit-mask updates are declared in varno/paths.h.
#pragma once

struct glp_t;

// Expands a leading "$NAME" up to the first separator from the environment;
// out receives at most 254 characters (out must hold 255 bytes).
void VXparseMacroName(const char *path, char *out);
// 'A'-'Z' to 'a'-'z' in place; NULL does nothing.
void lowercase(char *text);
// Formats value into out (at least 32 bytes) like VXS_FormatDou, with the
// older truncated-exponent rule.
void VXV_FormatDou(char *out, int width, int decimals, double value);
// Whether the pass should perturb before its first iteration.
int vxi_spx_is_prepert(const glp_t *glp);
// Integer columns of the branch-and-bound run of the model (0 without).
int vxi_numint(const glp_t *glp);
// Sets the phase-1 mode flag; returns 0.
int vxi_spx_set_hiuflag(glp_t *glp, int value);
// Node allocator of the polishing dictionaries (48-byte nodes).
void *vxi_custom_alloc(void);
void vxi_custom_free(void *node);
// 0 when both pointers are equal, else 1.
int vxi_fncomp_ptr(const void *a, const void *b);
