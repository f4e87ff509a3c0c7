// Operations on models loaded from instruction code (the exported ones are
// declared in varno/instruct.h).
#pragma once

struct VXmodel;

// Replaces the objective's code by k words (appended after the current
// objective with append set, else at word 0) and pushes its linear part
// into the model store.
int VXmodifyInstructionObjective(VXmodel *model, int append, int k, const int *words);
// The objective becomes the constant 0.
int VXzeroOutInstructionObjective(VXmodel *model, int append);
// Returns to the objective code that precedes an appended one.
int VXrestoreInstructionObjective(VXmodel *model);
// Loads the model again from its own instruction list.
int VXreloadModel(VXmodel *model);
// Loads into `sub` the model restricted to the variables and rows whose
// map entries are >= 0, numbered by the map values (0, 1, ... without gaps).
int VXIgetCompactSubNLPmodel(VXmodel *model, VXmodel *sub, const int *col_map,
                             const int *row_map);
