// Parameter key files ("NAME = value" lines, "!" comments) and their CSV
// side file. The exported readers and writers are declared in
// varno/params.h; the helpers below serve the tuner and other solvers.
#pragma once

#include <cstdio>
#include <string>

#include "varno.h"

struct par_list_t;

// Name of the CSV side file of path: the text after the last "." of the
// file's base name is replaced by ".param.csv" (appended when there is none).
std::string VXI_param_csv_name(const char *path);

// Finds the first line "name = value" of the file (default "varno.par") and
// reads its value: 1 found, -1 not found, -2 the file cannot be opened.
int load_int_keystring(const char *path, int *value, const char *name);
int load_double_keystring(const char *path, double *value, const char *name);

// Debugging variant of VXwriteModelParameter: one line per parameter (active
// where the value differs from a fresh model's), then the model's descriptor
// list, and the CSV side file named with "param.csv" appended to the stem.
int VXwriteModelParameter1(pVXmodel model, const char *path);

// Appends every descriptor of the list as a commented line: 0 or 2010.
int VXI_WritePar(par_list_t *list, FILE *file);
// Reads "NAME = value" lines into the descriptors (and their bound fields);
// out-of-range values are reported on standard output and skipped. Returns 0.
int VXI_ReadPar(par_list_t *list, FILE *file);
// Opens path for VXI_ReadPar: 0, 2002 when it cannot be opened.
int VXI_ReadParFile(par_list_t *list, const char *path);
