// @POINTER in calc sections: values of scalars and attributes from host
// memory, and values of model objects or the members of one set to it.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// dstack(nlhs+1..nlhs+nrhs) the pointer numbers, one for all objects or one
// per object: 0; 1 invalid arguments or transfer; 2 no memory; 3 objects of
// different sets; 4 pointer not whole (ierr(1) = it truncated).
void pointerread_(int32_t *h, tka_type *l, const double *dstack, const int32_t *nobjndx,
                  const int32_t *nobjtype, int32_t *nlhs, int32_t *nrhs, int32_t *nerr);
// dstack(1..nlhs) the pointer numbers, nobjrhs(2, nrhs) the object pairs:
// 0; 1 invalid arguments; 2 text and numbers combined; 3 no memory;
// 4 pointer invalid (ierr(1)); 5 table or set text failed; 6-9 table
// builder refusals.
void pointerwrite_(int32_t *h, tka_type *l, const double *dstack, const int32_t *nobjrhs,
                   int32_t *nlhs, int32_t *nrhs, int32_t *istack, int32_t *nerr);
// Name of a model object by notation type into name (64 characters at
// least); its length, 0 when the type has no name table here.
int32_t object_name(int32_t *h, tka_type *l, int32_t object, int32_t notation, char *name);
