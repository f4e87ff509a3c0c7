// Outside command-line solver (gurobi_cl) run on a temporary MPS file.
#pragma once

#include "varno.h"

// Writes "<folder>/<prefix><hex><suffix>" into out (1024 bytes; folder NULL:
// ".") and creates that file empty, so the name is reserved; 0.
int vxi_save_temp_file(pVXmodel model, const char *folder, const char *prefix,
                       const char *suffix, char *out);
