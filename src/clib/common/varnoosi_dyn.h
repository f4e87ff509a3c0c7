// OSI wrapper binding: the process-wide connection to the wrapper library
// libvarnoosi, which drives CPLEX, CBC, CLP or Xpress; relays that forward
// the relay-table slots to the wrapper's "...OsiRelay" functions.
#pragma once

struct VXenv;

// Byte offsets of the fields of the wrapper's task record that this
// library reads or writes.
enum {
  VXI_OSI_TASK_NONCONT = 316,   // int: columns whose type is not 'C'
  VXI_OSI_TASK_INCUMBENT = 464, // double*: primal values of the MIP incumbent
  VXI_OSI_TASK_NUMCONT = 564,   // int
  VXI_OSI_TASK_NUMINT = 568,    // int: non-zero makes progress calls MIP calls
  VXI_OSI_TASK_SOLVER = 584,    // int: solver id of the route
  VXI_OSI_TASK_XLOG = 588,      // int: the model's VX_IPARAM_XSOLVER_LOG_LEVEL
  VXI_OSI_TASK_MIPBLOCK = 624,  // vxi_progress_t of MIP solves
  VXI_OSI_TASK_LPBLOCK = 832,   // vxi_progress_t of LP solves
  VXI_OSI_TASK_SIZE = 1024
};

// Loads (or reuses) the wrapper and installs the route's relay table with
// vendor id `type` (5, 6, 7, 12, 13 or 19). 0; 2010; 2029 for a type-7
// name that selects no solver; 2080; 2001; the installation's code.
int VXloadLibraryOSI(VXenv *env, int type);
// The environment stops using the wrapper; it is closed with its last user.
int VXunloadLibraryOSI(VXenv *env);
// Solver the wrapper drives for a route: 6 CPLEX, 8 CLP, 12 CBC, 13 Xpress
// chosen from the name for type 7, the type itself otherwise; 0 when a
// type-7 name selects nothing.
int vxi_osi_subtype(int type, const char *name);
