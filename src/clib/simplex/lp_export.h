// Export of the LP held by a simplex work record (as a model and its files,
// or as a row-wise text model) and a 64-bit fingerprint of LP data.
#pragma once

#include <cstdint>

struct glp_t;
struct VXmodel;

// Base name of the export files (at most 254 characters) into out[255].
void vxi_glp_basename(const glp_t *glp, const char *name, int number, char *out);
// A new model holding the record's LP and basis; NULL with *err on failure.
VXmodel *glp2model(glp_t *glp, int *err);
// Writes "<base>.mps" and, by the bits of outputs, "<base>.vtx" (1).
void fwrite_glp(glp_t *glp, const char *name, int number, int outputs);
// Writes "<base>_row.vtx" from the row-wise copy: 0, 2010, 2002, 2007, 2004.
int fwrite_glprow(glp_t *glp, const char *name, int number);
// Fingerprint of a model (kind 1) or of a work record (other kinds).
uint64_t vxi_lpdata_hash(const void *data, int kind);
