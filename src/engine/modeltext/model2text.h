// Conversion of the solver-library model held in lapimod into model text:
// " MODEL:", the title, the objective, the rows and cones, the declarations
// and " END", as lines of a model_text_output.
#pragma once

#include <cstdint>

#include "engine/modeltext/text_writer.h"

// nmpsptr lines ending at the entries of nhmpsptr in the characters of
// nhmpstxt (both created here, owned by the caller also after a failure).
// lnameerr reports 179 when names had to be patched; nscene > 0 names the
// scenario in the title of a stochastic model.  nerr 0 done; 1 C memory
// (175); 2 reading the model (181); 3 an instruction that cannot be written
// (327); 5 heap exhausted (0); 6 a library call failed (191); 7 too complex (85).
void model2textnl_(int32_t *h, tka_type *l, int32_t *nmpsptr, int32_t *nhmpsptr, int32_t *nhmpstxt,
                   logical32 *lnameerr, int32_t *nscene, int32_t *nerr);

// Name table of n names prefix + number zero-padded to the digits of n.
void usendx_(int32_t *h, tka_type *l, int32_t *n, int32_t *nhnmp, int32_t *nhnames,
             const char *klead, int32_t *nerr);
// Shortens the scenario-numbered names of a stochastic model's table.
void spnamecompact_(int32_t *h, tka_type *l, int32_t *nnames, int32_t *nhnames, int32_t *nhnmend,
                    int32_t *nfield, int32_t *nerr);
// Makes every name of the table legal; npatches the number changed.
void patchnames_(int32_t *h, tka_type *l, int32_t *names, int32_t *nhnames, int32_t *nhnmptr,
                 int32_t *npatches, int32_t *nerr);
// Reorders a column-wise matrix (cumulative column ends, 1-based rows) by
// rows: values, 1-based columns and cumulative row ends replace the blocks.
void stranspose_(int32_t *h, tka_type *l, int32_t *nha, int32_t *nhendofvar, int32_t *nhisrow,
                 int32_t *nm, int32_t *nn, int32_t *nerr);
// Position of the first blank among nlen characters, or nlen.
void getnextbreak_(const char *ktext, int32_t *nlen, int32_t *nbreak);
