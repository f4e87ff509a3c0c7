// Import of model files (RMPS, FRMPS, RMPI, RLPF) as model text, the
// installation of converted text in the model text store, and the copy of
// the model text handed to a host.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// dormpfile_(h, l, ntype, nformatted) is declared in tka_routines.h.

// The file name on the rest of the command line, or asked for with
// "File name?"; lfname 0 when none was given.  kfil holds 800 characters.
void getcomfil_(tka_type *l, char *kfil, int32_t *lfname);
// Reads the file (ntype 1 MPS with nfree 1 fixed / 0 free, 2 MPI, 3 LP),
// converts and installs it.  nerr 0; 1 the model cannot be created; 3 the
// reader failed; 4 the file cannot be opened; 5 installing failed; 6 the
// model could not be replaced; other values the conversion's code.
void loadmpfile_(int32_t *h, tka_type *l, const char *kfil, int32_t *ntype, int32_t *nfree,
                 int32_t *nerr);
// Installs nlines converted lines (line ends in nhlnptrs, characters in
// nhmodtext, taken over and cleared) as the model text; nerr 1 when the
// heap is exhausted (the store is then empty).
void installmod_(int32_t *h, tka_type *l, int32_t *nlines, int32_t *nhlnptrs, int32_t *nhmodtext,
                 int32_t *nerr);
// Characters getmodel_ writes: every line with CR LF, then the end mark.
void getmodelsize_(int32_t *h, tka_type *l, int32_t *nlen);
void getmodel_(int32_t *h, tka_type *l, char *kmodel);
