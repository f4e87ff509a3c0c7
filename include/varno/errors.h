/* Placeholder: filled by the errors unit. */
#ifndef VARNO_ERRORS_H
#define VARNO_ERRORS_H
#include "varno/base.h"
#endif
