/*
 * varno.h - the VX API of the VARNO optimization library (libvarno64).
 *
 * A host program creates an environment, creates models in it, loads or
 * reads model data, sets parameters, optimizes and reads results back.
 * Every function returns an int error code (0 = success) unless it is a
 * constructor, which returns the handle and writes the code through an
 * int out-parameter.  The declarations are grouped by topic in the headers
 * under varno/; include this one.
 */
#ifndef VARNO_H
#define VARNO_H

#include "varno/base.h"
#include "varno/errors.h"
#include "varno/params.h"
#include "varno/env.h"
#include "varno/model.h"
#include "varno/modify.h"
#include "varno/files.h"
#include "varno/date.h"
#include "varno/periphery.h"
#include "varno/random.h"
#include "varno/paths.h"
#include "varno/lu.h"
#include "varno/optimize.h"
#include "varno/advanced.h"
#include "varno/store.h"
#include "varno/instruct.h"
#include "varno/operators.h"
#include "varno/dense.h"
#include "varno/sampling.h"
#include "varno/results.h"
#include "varno/qcheck.h"
#include "varno/bnb.h"

#endif /* VARNO_H */
