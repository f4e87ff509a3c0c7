/* Placeholder: filled by the params unit. */
#ifndef VARNO_PARAMS_H
#define VARNO_PARAMS_H
#include "varno/base.h"
#endif
