// Script-engine interpreter of an environment.
#include "clib/common/lua_engine.h"

#include <lua.hpp>

#include <cstdio>
#include <string>

extern "C" {
#include <lua-bitop.h>
}

#include "varno.h"

lua_State *vxi_lua_new_state() {
  lua_State *L = luaL_newstate();
  if (L == nullptr) return nullptr;
  lua_gc(L, LUA_GCSTOP, 0);
  luaL_openlibs(L);
  lua_pushcfunction(L, luaopen_bit);
  lua_pushstring(L, "bit");
  lua_call(L, 1, 0);
  lua_gc(L, LUA_GCRESTART, 0);
  return L;
}

int dostring(lua_State *L, const char *chunk, const char *name) {
  if (L == nullptr || chunk == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int status = luaL_loadbuffer(L, chunk, std::char_traits<char>::length(chunk), name ? name : "=chunk");
  if (status == 0) status = lua_pcall(L, 0, LUA_MULTRET, 0);
  if (status != 0) {
    const char *msg = lua_tostring(L, -1);
    VXlogenv(nullptr, 1, "\n%s: %s\n", name ? name : "chunk", msg ? msg : "(error object is not a string)");
    lua_pop(L, 1);
  }
  return status;
}

namespace {

// Lua string literal of arbitrary text (long brackets cannot be used for
// text that may contain "]]", so the text is escaped byte by byte).
std::string lua_quote(const char *text) {
  std::string out = "\"";
  for (const char *p = text; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 32 || c >= 127) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\%03u", c);  // three digits: never extended
      out += esc;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
  return out;
}

}  // namespace

int vxi_lua_dbginit(lua_State *L, const char *home) {
  if (L == nullptr || home == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  // The folder is passed as a quoted literal, never spliced into the code.
  std::string h = lua_quote(home);
  std::string chunk =
      "package.path = package.path .. \";;./?.lua\" .. \";;../../appl/lua/?.lua\" .. "
      "\";;../../../appl/lua/?.lua\" .. \";;\" .. " + h + " .. \"/lua/?.lua\" .. \";;\" .. " + h +
      " .. \"/lua/?/?.lua\" .. \";;\" .. " + h + " .. \"/lua/?/init.lua\"\n"
      "package.cpath = package.cpath .. \";;\" .. " + h + " .. \"/lua/?.dll\"\n";
  return dostring(L, chunk.c_str(), "dbginit");
}

int vxclopt_new_dict(lua_State *L) {
  if (L == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  lua_getglobal(L, "clOptDict");
  bool exists = !lua_isnil(L, -1);
  lua_pop(L, 1);
  if (exists) return VXERR_INTERNAL_ERROR;
  lua_newtable(L);
  lua_setglobal(L, "clOptDict");
  return 0;
}
