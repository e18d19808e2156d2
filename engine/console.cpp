#include "engine/console.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "engine/loop.h"
#include "engine/singleton.h"

namespace engine {
namespace {

// Process plumbing, like the device facts: the reset of every singleton leaves it, and its listeners, as they
// are (the shared singleton also lives for the whole process, so a message logged during exit finds it).
struct ConsoleState {
  using KeptByResetAll = void;
  std::mutex mutex;
  Console::Output output;
  Event<std::string_view, std::string_view, LogType> messageLogged;
};

ConsoleState& SharedConsoleState() { return Singleton<ConsoleState>::Instance(); }

// A listener that logs is heard again; a chain of such messages ends here.
constexpr int kMaxListenerDepth = 4;
thread_local int t_listenerDepth = 0;

constexpr int kMaxFrames = 48;

std::string Hex(std::uintptr_t value) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "0x%jx", static_cast<std::uintmax_t>(value));
  return buffer;
}

std::string FrameText(void* address) {
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  Dl_info info{};
  if (dladdr(address, &info) != 0) {
    if (info.dli_sname && info.dli_saddr)
      return "at " + Demangle(info.dli_sname) + "+" +
             Hex(at - reinterpret_cast<std::uintptr_t>(info.dli_saddr));
    if (info.dli_fname && info.dli_fbase) {
      // The module's file name only: its folder says nothing about the fault.
      return "at " + std::filesystem::path(info.dli_fname).filename().string() + "+" +
             Hex(at - reinterpret_cast<std::uintptr_t>(info.dli_fbase));
    }
  }
  return "at " + Hex(at);
}

bool CarriesStack(LogType type) {
  return type == LogType::Error || type == LogType::Assert || type == LogType::Exception;
}

void Write(LogType type, std::string_view message) {
  ConsoleState& state = SharedConsoleState();
  try {
    const std::string text(message);
    Console::Output output;
    {
      std::lock_guard lock(state.mutex);
      output = state.output;
    }
    if (output) {
      output(type, text);
    } else {
      std::fputs(text.c_str(), stderr);
      std::fputc('\n', stderr);
    }
  } catch (...) {
    // A failing output must not take the caller down with it.
  }
}

void Raise(LogType type, std::string_view message, std::string_view stackTrace) {
  ++t_listenerDepth;
  try {
    SharedConsoleState().messageLogged.Invoke(message, stackTrace, type);
  } catch (...) {
    // Nor a failing listener.
  }
  --t_listenerDepth;
}

}  // namespace

void Console::Log(LogType type, std::string_view message) {
  Write(type, message);
  if (!Listening()) return;
  std::string stack;
  try {
    // The stack below this function.
    if (CarriesStack(type)) stack = StackTrace(1);
  } catch (...) {
  }
  Raise(type, message, stack);
}

void Console::Log(LogType type, std::string_view message, std::string_view stackTrace) {
  Write(type, message);
  if (Listening()) Raise(type, message, stackTrace);
}

bool Console::Listening() {
  return Loop::IsMainThread() && t_listenerDepth < kMaxListenerDepth &&
         !SharedConsoleState().messageLogged.empty();
}

void Console::Assert(bool condition, std::string_view message) {
  if (!condition) Log(LogType::Assert, message);
}

void Console::SetOutput(Output output) {
  ConsoleState& state = SharedConsoleState();
  std::lock_guard lock(state.mutex);
  state.output = std::move(output);
}

Event<std::string_view, std::string_view, LogType>& Console::messageLogged() {
  return SharedConsoleState().messageLogged;
}

std::string StackTrace(int skip) {
  void* frames[kMaxFrames];
  const int count = backtrace(frames, kMaxFrames);
  std::string text;
  for (int i = 1 + skip; i < count; ++i) {
    if (!text.empty()) text += '\n';
    text += FrameText(frames[i]);
  }
  return text;
}

}  // namespace engine
