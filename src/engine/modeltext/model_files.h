// Writing the generated model to model files (SMPS, SMPI): MPS or MPI for a
// model without stages, the SMPS or SMPI set with its control file for a
// stochastic one.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// kmpfile_in ends with a byte 0; itype 1 MPS form, 2 MPI form, 3 LP form.
// Failures are reported through the error catalogue.
void dosmp_(int32_t *h, tka_type *l, const char *kmpfile_in, int32_t *itype);
