// Loaders, unloaders and default file names of the outside LP/MIP solver
// libraries (Gurobi, the OSI wrapper for CPLEX/CBC/Xpress, CLP, HiGHS,
// COPT), the user function library and an external copy of this library.
#pragma once

#include "clib/common/clp_c_dyn.h"
#include "clib/common/highs_c_api_dyn.h"
#include "clib/common/myuser_dyn.h"
#include "clib/common/varnoosi_dyn.h"

struct VXenv;

int VXloadLibraryGurobi(VXenv *env, int type);
int VXunloadLibraryGurobi(VXenv *env);
// Gurobi's version through its GRBversion entry point. 2010 NULL env; 2084
// not loaded; 2083 entry point missing.
int VXgetGurobiVersion(VXenv *env, int *major, int *minor, int *technical);
const char *VXgetGurobiDllName(VXenv *env);

// The OSI wrapper: clib/common/varnoosi_dyn.h.

// CLP: clib/common/clp_c_dyn.h.

// HiGHS: clib/common/highs_c_api_dyn.h.

int VXloadLibraryCOPT(VXenv *env, int type);
int VXunloadCOPT(VXenv *env);

// User function library: clib/common/myuser_dyn.h.

// External copy of the solver library (process-wide binding).
int VXloadLibraryVarnoAPI(VXenv *env, int version);
// With NULL env the process-wide binding is closed.
int VXunloadLibraryVarnoAPI(VXenv *env, int flag);

// Default file names on this platform; a negative version adds no digits.
void VXgetGurobiDefaultDllName(char *buffer, int version);
void VXgetCplexDefaultDllName(char *buffer, int version);
void VXgetXprDefaultDllName(char *buffer);
void VXgetCoptDefaultDllName(char *buffer, int version);
void VXgetXVarnoDefaultDllName(char *buffer, int major, int minor);
