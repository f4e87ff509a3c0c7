// Option dictionary on the environment's script state. Every access runs
// in protected mode, so a script that has replaced the table or given it
// odd values can make an access fail but never end the process.
#include "clib/common/clopt_dict.h"

#include <lua.hpp>

#include "clib/base/env.h"
#include "varno/errors.h"

namespace {

constexpr double kAbsent = -1e30;
constexpr const char *kDictName = "clOptDict";
// Registry table that keeps the text form of numbers handed out by
// vxclopt_getkv_sz alive while the caller uses it.
constexpr const char *kTextCache = "varno.clOptDict.text";

enum class Op { SetNumber, GetNumber, SetText, GetText };

struct Request {
  Op op;
  const char *key;
  double number;
  const char *text;
  int rc;               // result code of a setter
  double out_number;    // result of GetNumber
  const char *out_text; // result of GetText
};

// Leaves the text form of the value at the top of the stack in the cache
// table and returns a pointer to the cached string.
const char *cache_text(lua_State *L, const char *key) {
  lua_getfield(L, LUA_REGISTRYINDEX, kTextCache);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, kTextCache);
  }
  lua_pushvalue(L, -2);
  lua_tostring(L, -1);  // converts the copy, not the table's value
  lua_pushstring(L, key);
  lua_pushvalue(L, -2);
  lua_rawset(L, -4);
  const char *text = lua_tostring(L, -1);
  lua_pop(L, 2);
  return text;
}

int run_request(lua_State *L) {
  Request *r = static_cast<Request *>(lua_touserdata(L, 1));
  lua_getfield(L, LUA_GLOBALSINDEX, kDictName);
  if (!lua_istable(L, -1)) {
    r->rc = VXERR_INTERNAL_ERROR;
    return 0;
  }
  int dict = lua_gettop(L);
  lua_pushstring(L, r->key);
  switch (r->op) {
    case Op::SetNumber:
      lua_pushnumber(L, r->number);
      lua_rawset(L, dict);
      r->rc = 0;
      break;
    case Op::SetText:
      if (r->text)
        lua_pushstring(L, r->text);
      else
        lua_pushnil(L);
      lua_rawset(L, dict);
      r->rc = 0;
      break;
    case Op::GetNumber:
      lua_rawget(L, dict);
      if (lua_isnumber(L, -1)) r->out_number = lua_tonumber(L, -1);
      r->rc = 0;
      break;
    case Op::GetText:
      lua_rawget(L, dict);
      if (lua_type(L, -1) == LUA_TSTRING)
        r->out_text = lua_tostring(L, -1);  // held by the dictionary
      else if (lua_type(L, -1) == LUA_TNUMBER)
        r->out_text = cache_text(L, r->key);
      r->rc = 0;
      break;
  }
  return 0;
}

// Runs a request on the environment's script state; 2015 when there is no
// state or dictionary, or the access failed.
int submit(pVXenv env, Request *r) {
  lua_State *L = env->lua_state;
  if (L == nullptr) return VXERR_INTERNAL_ERROR;
  r->rc = VXERR_INTERNAL_ERROR;
  if (lua_cpcall(L, run_request, r) != 0) {
    lua_pop(L, 1);  // the error message
    r->out_number = kAbsent;
    r->out_text = nullptr;
    return VXERR_INTERNAL_ERROR;
  }
  return r->rc;
}

}  // namespace

int vxclopt_setkv_d(pVXenv env, const char *key, double value) {
  if (env == nullptr || key == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  Request r{Op::SetNumber, key, value, nullptr, 0, kAbsent, nullptr};
  return submit(env, &r);
}

double vxclopt_getkv_d(pVXenv env, const char *key) {
  if (env == nullptr || key == nullptr) return kAbsent;
  Request r{Op::GetNumber, key, 0.0, nullptr, 0, kAbsent, nullptr};
  submit(env, &r);
  return r.out_number;
}

int vxclopt_setkv_sz(pVXenv env, const char *key, const char *text) {
  if (env == nullptr || key == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  Request r{Op::SetText, key, 0.0, text, 0, kAbsent, nullptr};
  return submit(env, &r);
}

const char *vxclopt_getkv_sz(pVXenv env, const char *key) {
  if (env == nullptr || key == nullptr) return nullptr;
  Request r{Op::GetText, key, 0.0, nullptr, 0, kAbsent, nullptr};
  submit(env, &r);
  return r.out_text;
}
