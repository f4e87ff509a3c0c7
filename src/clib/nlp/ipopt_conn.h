// Ipopt (one process-wide binding) and NLopt (per environment) libraries.
#pragma once

struct VXenv;

// Loads the process-wide Ipopt library from the Ipopt slot or the variable
// VARNOAPI_IPOPT_LIB. 0 (also when already loaded); 2010; 2080.
int VXloadLibraryIpopt(VXenv *env);
// Closes the process-wide Ipopt library; 0, or 2015 when it cannot be closed.
int VXunloadLibraryIpopt(VXenv *env);
void VXgetIpoptDefaultDllName(char *buffer);
// Frees the environment's NLopt connection; 0.
int VXunloadNLOPT(VXenv *env);
void VXgetNLOPTDefaultDllName(char *buffer);
