// The client's command line: --frames N, --data DIR, --content DIR, --snapshot DIR, --center URL,
// --play-record FILE, --help.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace client {

struct ClientOptions {
  std::optional<int> frames;  // stop after this many frames; run until quit when absent
  std::optional<std::string> dataFolder;
  std::optional<std::string> contentFolder;
  std::optional<std::string> snapshotFolder;  // a picture of every screen the client shows goes there
  std::optional<std::string> centerUrl;       // the account centre to sign in at (the local peer)
  // Development: offline mode, which plays this battle record file in place of the sign-in.
  std::optional<std::string> recordFile;
  bool help = false;
};

struct ParsedOptions {
  std::optional<ClientOptions> options;
  std::string error;  // set when options is absent
};

extern const char* const kUsage;

// Arguments after the program name. Each option takes its value as the next argument or after "=".
ParsedOptions ParseClientOptions(const std::vector<std::string>& arguments);

}  // namespace client
