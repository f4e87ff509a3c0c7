// Name hash tables of a model (variables, constraints, cones): built on the
// first lookup by name and released whenever the names or dimensions change
// (model_hash.cpp).
#pragma once

#include "clib/base/model.h"

void VXfreeHashMemory(pVXmodel model);
void VXfreevarHashMemory(pVXmodel model);
void VXfreeconHashMemory(pVXmodel model);
void VXfreeconeHashMemory(pVXmodel model);

// Kinds of names.
enum vxi_name_kind { VXI_NAMES_VAR = 0, VXI_NAMES_CON = 1, VXI_NAMES_CONE = 2 };

// Looks a name up in the table of its kind, building the table first when
// needed. Returns 0 with *index set, the kind's not-found code, 2009 without
// names, 2032 for duplicate names, 2057 for a name too long to hash, 2001.
int vxi_name_lookup(pVXmodel model, int kind, const char *name, int *index);
