// The script-engine interpreter of an environment (Lua 5.1 with the "bit"
// library): creation, chunk running and the option dictionary table.
#pragma once

struct lua_State;

// New interpreter with the standard libraries and "bit" opened; NULL when
// it cannot be created.
lua_State *vxi_lua_new_state();
// Loads the chunk under the name and runs it in protected mode; 0, or the
// non-zero load/run status (the error text is logged and popped).
int dostring(lua_State *L, const char *chunk, const char *name);
// Runs the "dbginit" chunk that appends the module search paths below the
// folder home; returns the chunk's status.
int vxi_lua_dbginit(lua_State *L, const char *home);
// Creates the global table "clOptDict" when absent. 0; 2015 when it
// exists; 2010 for a NULL state.
int vxclopt_new_dict(lua_State *L);
