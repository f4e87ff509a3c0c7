// Internal getters of the model store that the information items and
// other modules use (get_*.cpp, info.cpp).
#pragma once

#include "clib/base/model.h"

int VXgetReducedDim(pVXmodel model, int *pnVars, int *pnCons, int *pnNonz, int *pnInts);
int VXgetVarTypeCount(pVXmodel model, int *cont, int *bin, int *gen);
int VXgetVarTypeCountByCons(pVXmodel model, int *cont, int *bin, int *gen);
int VXgetMIPObjective(pVXmodel model, double *obj);
int VXgetObjBestBound(pVXmodel model, double *bound);
int VXgetObjectivej(pVXmodel model, int j, double *c);
// Makes the row-scan cursor block (acolpos) with the row counts.
int setup_Acolpos(pVXmodel model);
int VXI_get_model_type(pVXmodel model, int *type);
char *VXI_model_type_str(pVXmodel model);
int int_info_ok(int id);
int dou_info_ok(int id);
int string_info_ok(int id);
int vxi_get_compiler_info(char *buffer, const char *prefix);
