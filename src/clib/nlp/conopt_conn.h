// Connection of an environment to the CONOPT 4 library loaded at run time.
#pragma once

struct VXenv;

// Loads CONOPT 4 under the name in the CONOPT 4 slot. 0; 2010 NULL env;
// 2081 empty slot; 2080 when the library does not load.
int VXloadLibraryConopt(VXenv *env);
// 0 (also when not loaded); 2015 when the library cannot be closed.
int VXunloadLibraryConopt(VXenv *env);
void VXgetConopt4DefaultDllName(char *buffer);
// File name CONOPT 4 was loaded under, or NULL.
const char *VXgetConoptDllName(VXenv *env);
