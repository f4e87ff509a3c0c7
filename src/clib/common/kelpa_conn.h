// The toolbox library: one process-wide binding (_pLibrary) and one toolbox
// environment per solver environment that loaded it.
#pragma once

struct VXenv;

// Binds the toolbox library (first time in the process) and creates this
// environment's toolbox environment. 0; 2010; 2081 empty slot; 2080 when
// the library does not load; 2001.
int VXloadLibraryKelpa(VXenv *env);
// With env: disposes its toolbox environment, 0. With NULL: closes the
// process-wide library; 2015 when it cannot be closed.
int VXunloadLibraryKelpa(VXenv *env);
void VXgetKelpaDefaultDllName(char *buffer);
