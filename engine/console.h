// The engine's console: where every log message of the application ends (standard error until an output is
// set), and the event that hands each message logged on the main thread to its listeners with its kind and,
// for errors, asserts and exceptions, the stack of the logging call.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/callback.h"

namespace engine {

// The engine's kinds of log message.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

class Console {
 public:
  using Output = std::function<void(LogType type, const std::string& text)>;
  using Listener = Callback<void(std::string_view message, std::string_view stackTrace, LogType type)>;

  // Writes the message to the output from any thread; on the main thread (the current loop's) it then
  // raises messageLogged. Neither a failing output nor a failing listener reaches the caller.
  static void Log(LogType type, std::string_view message);
  // The same with the stack the caller took at its own entry (a log channel, whose own frames stay out).
  static void Log(LogType type, std::string_view message, std::string_view stackTrace);
  // A message logged now would reach listeners: this is the main thread and someone listens. Callers that
  // take a stack for Log take it only then.
  static bool Listening();
  // Logs an assert when the condition is false.
  static void Assert(bool condition, std::string_view message);

  // Replaces the output; none restores standard error.
  static void SetOutput(Output output);

  // (message, stack trace, kind) of every message logged on the main thread. A message logged by a listener
  // is heard too, up to a few levels deep.
  static Event<std::string_view, std::string_view, LogType>& messageLogged();
};

// The calling thread's stack, below this function and `skip` further frames, one frame a line: "at
// <function>+0x<offset>" where the function's name is known, else "at <module>+0x<offset>". Offsets are
// from the function or module, so one call site gives the same text in every run.
std::string StackTrace(int skip = 0);

}  // namespace engine
