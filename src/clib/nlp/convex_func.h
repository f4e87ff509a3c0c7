// Convex-function descriptors of the relaxations.
#pragma once

struct VXmodel;

// Frees the model's convex-function records and their argument lists.
void VXdeleteConvex_func(VXmodel *model);
