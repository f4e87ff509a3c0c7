// MUMPS library binding (not supported in this build).
#pragma once

struct VXenv;

int VXloadLibraryMUMPS(VXenv *env);    // 2029
int VXunloadLibraryMUMPS(VXenv *env);  // 2029
void VXgetMumpsDefaultDllName(char *buffer);
