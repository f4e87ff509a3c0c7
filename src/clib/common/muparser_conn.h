// Connection of an environment to the expression library (muParser).
#pragma once

struct VXenv;

// Loads the expression library under the name in its slot. 0; 2010; 2081
// empty slot; 2080 when it does not load.
int VXloadLibraryMuParser(VXenv *env);
// 0 (also when not loaded); 2015 when it cannot be closed.
int VXunloadLibraryMuParser(VXenv *env);
void VXgetMuParserDefaultDllName(char *buffer);
