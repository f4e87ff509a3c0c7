// Forwarding header: the instruction-code loader lives in clib/nlp/il.
#pragma once

#include "clib/nlp/il/load_nlp.h"
#include "varno.h"
