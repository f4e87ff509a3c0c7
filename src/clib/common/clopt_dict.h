// Option dictionary: the global table "clOptDict" of an environment's
// script state, holding numbers and texts by key. The exported
// VXsetCLOptKVd & kin forward here; scripts see the same table.
#pragma once

#include "varno.h"

// Stores a number under key; 0, 2010 for a NULL environment or key, 2015
// when the environment has no script state or no dictionary.
int vxclopt_setkv_d(pVXenv env, const char *key, double value);
// The number under key (a text that reads as a number is converted);
// -1e30 when the dictionary, the key or a numeric value is absent.
double vxclopt_getkv_d(pVXenv env, const char *key);
// Stores a copy of text under key (a NULL text removes the entry); 0, 2010
// for a NULL environment or key, 2015 without script state or dictionary.
int vxclopt_setkv_sz(pVXenv env, const char *key, const char *text);
// The text under key (a number as its script-engine text), owned by the
// script state and valid while the entry is unchanged; NULL when absent.
const char *vxclopt_getkv_sz(pVXenv env, const char *key);
