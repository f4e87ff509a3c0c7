// Information answered inside callbacks, and the progress items of the
// last finished solve.
#pragma once

#include "varno.h"

// The CUR items (11700-11713) of the last finished solve, mapped onto the
// items of its family (global, integer, else LP/NLP). 2009 for other ids.
int vxi_final_info(pVXmodel model, int query, void *result);
