/*
 * Wraps one Lua state whose print and require are routed back to the host. The constructor
 * replaces print and cuts the searcher list down to its first entry; AddLoader then appends one
 * closure per loader, and require reaches the loaders through Search. The closures carry this as a
 * light userdata, so the object must stay at its address while the state lives. Methods called by
 * the host leave the Lua stack as they found it.
 */
#include "engine/script/lua_env.h"

#include <exception>
#include <lua.hpp>
#include <new>
#include <utility>

namespace engine {

namespace {

// The traceback of a failed call, as its error text.
int MessageHandler(lua_State* state) {
  const char* message = lua_tostring(state, 1);
  // Level 1 starts the trace at the function that failed, leaving out this handler.
  luaL_traceback(state, state, message ? message : "(error object is not a string)", 1);
  return 1;
}

LuaEnv* EnvOf(lua_State* state, int upvalue) {
  return static_cast<LuaEnv*>(lua_touserdata(state, lua_upvalueindex(upvalue)));
}

}  // namespace

LuaEnv::LuaEnv(Printer printer) : m_state(luaL_newstate()), m_printer(std::move(printer)) {
  if (!m_state) throw std::bad_alloc();
  luaL_openlibs(m_state);

  lua_pushlightuserdata(m_state, this);
  lua_pushcclosure(m_state, &LuaEnv::Print, 1);
  lua_setglobal(m_state, "print");

  // Only package.preload stays of the standard searchers: scripts come from the host's loaders, which check
  // them, never from whatever lies in the working folder.
  lua_getglobal(m_state, "package");
  lua_getfield(m_state, -1, "searchers");
  const lua_Integer count = luaL_len(m_state, -1);
  // Cleared from the end so the list never has a hole: with four standard searchers, slots 4, 3
  // and 2 go and slot 1 stays.
  for (lua_Integer i = count; i > 1; --i) {
    lua_pushnil(m_state);
    lua_rawseti(m_state, -2, i);
  }
  lua_pop(m_state, 1);
  lua_pushnil(m_state);
  lua_setfield(m_state, -2, "loadlib");
  lua_pop(m_state, 1);
}

// The members still exist while this body runs, so a finalizer called by lua_close can still
// print.
LuaEnv::~LuaEnv() { lua_close(m_state); }

void LuaEnv::AddLoader(Loader loader) {
  m_loaders.push_back(std::move(loader));
  lua_getglobal(m_state, "package");
  lua_getfield(m_state, -1, "searchers");
  lua_pushlightuserdata(m_state, this);
  // An index rather than a pointer, since m_loaders may move its elements as it grows.
  lua_pushinteger(m_state, static_cast<lua_Integer>(m_loaders.size() - 1));
  lua_pushcclosure(m_state, &LuaEnv::Search, 2);
  lua_rawseti(m_state, -2, luaL_len(m_state, -2) + 1);
  lua_pop(m_state, 2);
}

Result<> LuaEnv::DoString(std::string_view statement, std::string_view chunkName) {
  const int base = lua_gettop(m_state);
  lua_pushcfunction(m_state, &MessageHandler);
  const std::string name(chunkName);
  int status = luaL_loadbufferx(m_state, statement.data(), statement.size(), name.c_str(), "t");
  // Text that does not compile never reaches the call, so its error carries no traceback.
  if (status == LUA_OK) status = lua_pcall(m_state, 0, 0, base + 1);
  std::string error;
  if (status != LUA_OK) {
    const char* message = lua_tostring(m_state, -1);
    error = message ? message : "a Lua error without text";
  }
  // Pops the message too, which is why its text was copied first.
  lua_settop(m_state, base);
  if (status != LUA_OK) return Error{std::move(error)};
  return {};
}

void LuaEnv::Tick() { lua_gc(m_state, LUA_GCSTEP, 0); }

void LuaEnv::FullGc() { lua_gc(m_state, LUA_GCCOLLECT); }

std::size_t LuaEnv::MemoryBytes() const {
  // Lua gives whole KiB and the remainder apart: 2 and 100 make 2148 bytes.
  return static_cast<std::size_t>(lua_gc(m_state, LUA_GCCOUNT)) * 1024 +
         static_cast<std::size_t>(lua_gc(m_state, LUA_GCCOUNTB));
}

int LuaEnv::Print(lua_State* state) {
  LuaEnv* env = EnvOf(state, 1);
  const int count = lua_gettop(state);
  luaL_Buffer buffer;
  luaL_buffinit(state, &buffer);
  for (int i = 1; i <= count; ++i) {
    if (i > 1) luaL_addchar(&buffer, '\t');
    luaL_tolstring(state, i, nullptr);
    luaL_addvalue(&buffer);
  }
  luaL_pushresult(&buffer);
  std::size_t size = 0;
  const char* line = lua_tolstring(state, -1, &size);
  bool failed = false;
  // A C++ exception must not pass through Lua's C frames, so it is turned into a flag.
  try {
    if (env->m_printer) env->m_printer(std::string_view(line, size));
  } catch (...) {
    failed = true;
  }
  // Raised only here, with nothing of C++ left to unwind.
  if (failed) return luaL_error(state, "print: the host could not write the line");
  return 0;
}

// A searcher of package.searchers: the loaded chunk and its name, or a text saying why there is none.
int LuaEnv::Search(lua_State* state) {
  LuaEnv* env = EnvOf(state, 1);
  const auto index = static_cast<std::size_t>(lua_tointeger(state, lua_upvalueindex(2)));
  const char* moduleName = luaL_checkstring(state, 1);
  int status = LUA_OK;
  bool found = false;
  bool failed = false;
  {
    // These objects live in an inner block because luaL_error jumps out without running
    // destructors.
    std::optional<std::string> source;
    try {
      source = env->m_loaders[index](moduleName);
    } catch (...) {
      failed = true;
    }
    if (source) {
      found = true;
      const std::string chunkName = std::string("@") + moduleName;
      status = luaL_loadbufferx(state, source->data(), source->size(), chunkName.c_str(), "t");
    }
  }
  if (failed) return luaL_error(state, "the client's loader failed on module '%s'", moduleName);
  // A text result lets require go on to the next searcher, while the error for a broken script
  // below ends the search.
  if (!found) {
    lua_pushfstring(state, "no script '%s' in the client's loader", moduleName);
    return 1;
  }
  if (status != LUA_OK) {
    return luaL_error(state, "error loading module '%s':\n\t%s", moduleName, lua_tostring(state, -1));
  }
  lua_pushstring(state, moduleName);
  return 2;
}

}  // namespace engine
