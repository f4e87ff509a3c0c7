// The model's copies of the environment's parameter blocks and descriptor
// list: made at model creation, released when the model is cleared
// (model_params.cpp).
#pragma once

#include "clib/base/model.h"

// Copies the environment's blocks (all but the common block) and its
// descriptor list into the model; 0 or an error code.
int vxi_model_pam_create(pVXmodel model);
// Frees the model's blocks and descriptor list; NULL-safe.
void vxi_model_pam_free(pVXmodel model);

// 1 while the model is being solved inside branch and bound (integer-solve
// flag of its simplex block).
int vxi_in_bnb_solve(const VXmodel *model);
// 1 when any sub-solve marker of the model's blocks or record is set.
int vxi_is_submodel(const VXmodel *model);
// Reads one of the nine print-level parameters of the model (index 0..8 in
// the order LP, MIP, GOP, stochastic, NLP, MIP presolve, MIP pre-heuristic,
// IIS, branch and price); 0 when the block is absent.
int vxi_get_print_level(const VXmodel *model, int which);
void vxi_set_print_level(VXmodel *model, int which, int level);

// Reads an integer model parameter; dflt when it cannot be read.
int vxi_model_int_param(const VXmodel *model, int id, int dflt);
// Sets an integer model parameter; errors are ignored.
void vxi_model_set_int_param(VXmodel *model, int id, int value);
