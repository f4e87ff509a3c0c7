// Integer view of a model used by branch and bound and the heuristics.
#pragma once

struct VXmodel;

// Number of columns whose type is not 'C'; -1 when the types cannot be read.
int ipdata_count_ints(VXmodel *model);
