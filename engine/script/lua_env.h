// An embedded Lua 5.4 environment: the standard libraries, `print` handed to the host, modules found only
// through package.preload and the loaders the host adds (never Lua or C files of the file system), chunks
// loaded as text only (never precompiled), statements run with their errors as results, a periodic
// collector step and a full collection. Closed when destroyed. Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"

struct lua_State;

namespace engine {

class LuaEnv {
 public:
  // A module's source text, or none to let require ask the next loader.
  using Loader = std::function<std::optional<std::string>(const std::string& moduleName)>;
  // What `print` writes: its arguments as text, separated by tabs.
  using Printer = std::function<void(std::string_view line)>;

  explicit LuaEnv(Printer printer);
  ~LuaEnv();
  LuaEnv(const LuaEnv&) = delete;
  LuaEnv& operator=(const LuaEnv&) = delete;

  // Asked after the preloads and the loaders added before it.
  void AddLoader(Loader loader);
  // Runs a statement; the Lua error with its traceback on failure.
  Result<> DoString(std::string_view statement, std::string_view chunkName = "chunk");
  // The collector's periodic step.
  void Tick();
  void FullGc();
  std::size_t MemoryBytes() const;

 private:
  static int Print(lua_State* state);
  static int Search(lua_State* state);

  lua_State* m_state = nullptr;
  Printer m_printer;
  std::vector<Loader> m_loaders;
};

}  // namespace engine
