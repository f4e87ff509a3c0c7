// User function library: a library of the user's exporting "MYUSER", which
// supplies the values of the instruction-list operator EP_USER.
#pragma once

struct VXenv;

// The user library of one environment.
struct conn_myuser_t {
  void *lib;        // the opened file, null when loading failed
  char path[255];   // the candidate that opened
  VXenv *env;       // the environment that loaded it
  void *myuser;     // MYUSER, resolved at the first evaluation
};

// Loads the library named by the environment's user-library name field
// (then XSOLVER_MYUSER, myuser.dll, myuser.so, myuser.dylib). 0; 2010;
// 2001; 2080.
int VXloadLibraryMYUSER(VXenv *env);
// Closes the library and frees the record; always 0.
int VXunloadMYUSER(VXenv *env);
// The file name the library was opened under, or null.
const char *VXgetMYUSERDllName(VXenv *env);
// Default file name on this platform; a null buffer is left alone.
void VXgetMYUSERDefaultDllName(char *buffer);
