// Declarations of the converted model: integer types, bounds,
// semicontinuous variables and sets, packed several to a line.  nerr 0; 1 the
// heap is exhausted; 2 a library query failed (ierr(1) its code, kfnerr the
// function).
#pragma once

#include <cstdint>

#include "engine/modeltext/text_writer.h"

void wrtintr_(int32_t *h, tka_type *l, int32_t *nn, int32_t *nhvartype, int32_t *nhvarnames,
              int32_t *nhvnmend, model_text_output *out, int32_t *nerr);
void wrtbnds_(int32_t *h, tka_type *l, int32_t *nn, int32_t *nhl, int32_t *nhu, int32_t *nhvarnames,
              int32_t *nhvnmend, model_text_output *out, int32_t *nerr);
void wrtsemic_(int32_t *h, tka_type *l, int32_t *nhvarnames, int32_t *nhvnmend,
               model_text_output *out, int32_t *nerr);
void wrtsos_(int32_t *h, tka_type *l, int32_t *nhvarnames, int32_t *nhvnmend,
             model_text_output *out, int32_t *nerr);
