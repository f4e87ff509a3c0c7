// Forwarding header: the special functions live in clib/nlp/realcalc.
#pragma once

#include "clib/nlp/realcalc/polynomial.h"
