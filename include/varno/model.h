/* Placeholder: filled by the model unit. */
#ifndef VARNO_MODEL_H
#define VARNO_MODEL_H
#include "varno/base.h"
#endif
