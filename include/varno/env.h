/* Placeholder: filled by the env unit. */
#ifndef VARNO_ENV_H
#define VARNO_ENV_H
#include "varno/base.h"
#endif
