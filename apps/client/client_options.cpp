/*
 * Parses the arguments from left to right into one options struct and stops at the first bad one,
 * so a caller gets either options or an error, never both. Each turn settles the option's name,
 * then its value, then stores it; a repeated option keeps its last value.
 */
#include "apps/client/client_options.h"

#include <charconv>

#include "apps/client/client_usage.h"

namespace client {

const char* const kUsage = kClientUsage;

namespace {

constexpr std::size_t kMaxArgumentBytes = 4096;

ParsedOptions Fail(std::string error) { return {std::nullopt, std::move(error)}; }

}  // namespace

ParsedOptions ParseClientOptions(const std::vector<std::string>& arguments) {
  ClientOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument.size() > kMaxArgumentBytes) return Fail("an argument longer than 4096 bytes");
    // Parsing goes on after help, so a bad argument later in the line still fails.
    if (argument == "--help" || argument == "-h") {
      options.help = true;
      continue;
    }
    std::string name = argument;
    std::optional<std::string> value;
    // Only the first equals sign splits: --data=a=b gives the value a=b.
    if (std::size_t equals = argument.find('='); argument.starts_with("--") && equals != std::string::npos) {
      name = argument.substr(0, equals);
      value = argument.substr(equals + 1);
    }
    if (name != "--frames" && name != "--data" && name != "--content" && name != "--snapshot" &&
        name != "--center" && name != "--play-record") {
      return Fail("unknown argument \"" + argument + "\"");
    }
    if (!value) {
      if (i + 1 == arguments.size()) return Fail(name + " needs a value");
      // The next argument is taken whatever it looks like: --data --help names a folder "--help"
      // and leaves help off.
      value = arguments[++i];
      if (value->size() > kMaxArgumentBytes) return Fail("an argument longer than 4096 bytes");
    }
    if (value->empty()) return Fail(name + " needs a value");
    if (name == "--frames") {
      int frames = 0;
      const char* end = value->data() + value->size();
      auto [last, error] = std::from_chars(value->data(), end, frames);
      // from_chars stops at the first character it cannot use: 10x yields 10 with last short of
      // end, and 99999999999 overflows an int and sets the error.
      if (error != std::errc() || last != end || frames < 1) {
        return Fail("--frames needs a whole number from 1, not \"" + *value + "\"");
      }
      options.frames = frames;
    } else if (name == "--data") {
      options.dataFolder = *value;
    } else if (name == "--center") {
      options.centerUrl = *value;
    } else if (name == "--play-record") {
      options.recordFile = *value;
    } else if (name == "--snapshot") {
      options.snapshotFolder = *value;
    } else {
      options.contentFolder = *value;
    }
  }
  return {options, {}};
}

}  // namespace client
