// Loading a nonlinear model from postfix instruction code.
#pragma once

struct VXmodel;

// Loads an empty model from instruction code (argument order of the loader:
// rows, objectives, variables, number count, senses, row types, variable
// types, code and its length, variable map, numbers, start point, objective
// and row starts and lengths, bounds). Until the instruction-list store is
// in place the loader refuses every model with 2029 and changes nothing.
int VXloadInstruct(VXmodel *model, int nCons, int nObjs, int nVars, int nNumbers, int *objSense,
                   char *conType, char *varType, int *code, int nCode, int *varIndex,
                   double *numbers, double *start, int *objStart, int *objLen, int *conStart,
                   int *conLen, double *lower, double *upper);
