// Data the AMPL NL reader attaches to a model.
#pragma once

struct VXmodel;

// Frees the reader's data (model field asl) and sets the field to NULL.
void VXdeleteASLData(VXmodel *model);
