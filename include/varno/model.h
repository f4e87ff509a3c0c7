/* Models: creation, deletion, loading and queries. */
#ifndef VARNO_MODEL_H
#define VARNO_MODEL_H
#include "varno/base.h"

/* Creates an empty model in the environment; the code goes to *error. */
VX_API pVXmodel VXcreateModel(pVXenv env, int *error);
/* Deletes the model and sets *model to NULL. */
VX_API int VXdeleteModel(pVXmodel *model);

#endif
