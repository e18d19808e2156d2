// devpeer: serves the account centre, the game server and the content on loopback until it is interrupted
// (kUsage lists its options). Status 2 for a wrong command line, 1 when it cannot start (a value it cannot
// use, a port in use, a script it cannot read).
#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <thread>

#include "tools/devpeer/devpeer.h"

namespace {

// Set by the signal handler and polled by the loop at the end of main. The handler does nothing
// but this store, since a signal can arrive in the middle of other code and little else is allowed
// there.
std::atomic<bool> g_stop{false};
void RequestStop(int) { g_stop = true; }

constexpr const char* kUsage =
    "usage: devpeer --script FILE [options]\n"
    "Plays the game's account centre, game server and content server on a loopback address.\n"
    "  --script FILE             the account, roles, server and player it answers with "
    "(tools/devpeer/script.json)\n"
    "  --answers DIR             the features' data answers, every *.json there (default: "
    "tools/devpeer/answers)\n"
    "  --content DIR             serves the files of DIR under /content/ (the sample content's build "
    "folder)\n"
    "  --host ADDRESS            a loopback address to listen on (default 127.0.0.1)\n"
    "  --http-port N             the account centre's and the content's port (default: a free one)\n"
    "  --game-port N             the game server's port (default: a free one)\n"
    "  --ports-file FILE         writes \"http=N\" and \"game=N\" lines there once it listens\n"
    "  --start-time T            the server time it starts at: milliseconds since 1970 or "
    "2026-01-01T08:00:00Z\n"
    "                            (default: the wall clock's)\n"
    "  --clock-rate R            how fast its clock runs against real time: 1 (default), 0 stands still\n"
    "  --new-account 1           the account starts without roles, so that the client creates one\n"
    "  --resource-version N      announces resources of version N, whose archives lie in the content\n"
    "                            folder's updates/N/\n"
    "  --cut-archive-after BYTES the first archive reply breaks off after BYTES, so that the client resumes "
    "it\n"
    "  --help                    prints this\n";

// The options that take a value. A name missing here is refused as unknown before main can read
// it, so a new option needs an entry here as well as its line in kUsage. --help is left out
// because it takes no value and is handled before this set is asked.
const std::set<std::string> kOptions = {"--script",      "--answers",          "--content",
                                        "--host",        "--http-port",        "--game-port",
                                        "--ports-file",  "--start-time",       "--clock-rate",
                                        "--new-account", "--resource-version", "--cut-archive-after"};

// Reads the whole script into `text`, or fills `error` and returns false. The size is asked for
// before the file is opened, so an oversized file is refused without being loaded;
// ParseBoundedJson applies the same limit again to the text it gets.
bool ReadScript(const std::string& path, std::string& text, std::string& error) {
  std::error_code code;
  const auto size = std::filesystem::file_size(path, code);
  if (code) {
    error = "cannot read the script " + path;
    return false;
  }
  if (size > devpeer::DevPeerScript::kMaxBytes) {
    error = "the script " + path + " is too long";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// A whole number from `low` to `high`, all of the text.
template <class T>
bool WholeNumber(const std::string& text, T low, T high, T& value) {
  // from_chars stops at the first character it cannot use, so the end has to be compared too:
  // "80x" parses as 80 but ends one character early and is refused, as is an empty text. `value`
  // may already be overwritten when the range check fails (70000 for a port), so a caller must
  // give up on false.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

// Returns status 1, so that main can report and leave in one statement; mistakes in the command
// line's form print the usage and return 2 without it.
int Refuse(const std::string& reason) {
  std::cerr << "devpeer: " << reason << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> args;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--help") {
      std::cout << kUsage;
      return 0;
    }
    // Both mistakes end here. The set decides the message, so an unknown option at the end of the
    // line is called unknown rather than short of a value.
    if (!kOptions.contains(option) || i + 1 >= argc) {
      std::cerr << (kOptions.contains(option) ? "devpeer: " + option + " needs a value\n"
                                              : "devpeer: unknown option " + option + "\n")
                << kUsage;
      return 2;
    }
    // Steps over the value as well. A repeated option overwrites the earlier one, so the last one
    // counts.
    args[option] = argv[++i];
  }
  if (!args.contains("--script")) {
    std::cerr << kUsage;
    return 2;
  }
  std::string text, error;
  if (!ReadScript(args["--script"], text, error)) return Refuse(error);
  auto script = devpeer::ParseDevPeerScript(text);
  if (!script) return Refuse(args["--script"] + ": " + script.error());

  devpeer::DevPeer::Options options;
  if (args.contains("--host")) options.host = args["--host"];
  if (args.contains("--content")) options.contentFolder = args["--content"];
  // Each name is paired with the field it fills, so WholeNumber writes the port straight into
  // `options`; an option not given leaves the field at 0, a free port.
  for (const auto& [name, port] :
       {std::pair{"--http-port", &options.httpPort}, {"--game-port", &options.gamePort}}) {
    if (args.contains(name) && !WholeNumber(args[name], 0, 65535, *port))
      return Refuse(std::string(name) + " " + args[name] + " is not a port (0 to 65535; 0 for a free one)");
  }
  if (args.contains("--resource-version") &&
      !WholeNumber<std::int32_t>(args["--resource-version"], 0, 999'999'999, options.update.resVer))
    return Refuse("--resource-version " + args["--resource-version"] + " is not a version (a whole number)");
  if (args.contains("--cut-archive-after") &&
      !WholeNumber<std::int64_t>(args["--cut-archive-after"], 0,
                                 devpeer::ResourceUpdateOptions::kMaxArchiveBytes,
                                 options.update.cutAfterBytes))
    return Refuse("--cut-archive-after " + args["--cut-archive-after"] + " is not a number of bytes");
  if (args.contains("--start-time")) {
    const auto start = devpeer::PeerClock::ParseStart(args["--start-time"]);
    if (!start) return Refuse("--start-time: " + start.error());
    options.clock.startMs = start.value();
  }
  if (args.contains("--clock-rate")) {
    const auto rate = devpeer::PeerClock::ParseRate(args["--clock-rate"]);
    if (!rate) return Refuse("--clock-rate: " + rate.error());
    options.clock.rate = rate.value();
  }
  // A given folder replaces the shipped list instead of adding to it.
  if (args.contains("--answers")) {
    const std::filesystem::path folder = args["--answers"];
    std::error_code code;
    if (!std::filesystem::is_directory(folder, code))
      return Refuse("--answers " + folder.string() + " is not a folder");
    options.answerFiles.clear();
    for (const auto& entry : std::filesystem::directory_iterator(folder, code))
      if (entry.path().extension() == ".json") options.answerFiles.push_back(entry.path().string());
    // Directory iteration has no defined order; sorting gives the peer the files in the same order
    // at each run.
    std::sort(options.answerFiles.begin(), options.answerFiles.end());
  }
  // Any value but "0" turns this on; without the option the account keeps the script's roles.
  options.roles.newAccount = args.contains("--new-account") && args["--new-account"] != "0";
  options.log = [](const std::string& line) { std::cerr << "devpeer: " << line << std::endl; };

  // Installed before Start, so an interrupt while the peer starts is not lost: the flag is already
  // set when the waiting loop first looks, and main returns through the peer's destructor.
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  devpeer::DevPeer peer(std::move(script).value(), options);
  if (auto started = peer.Start(); !started) return Refuse(started.error());
  // Comes after Start, because a port given as 0 has its real number only once the peer listens.
  if (args.contains("--ports-file")) {
    const std::string path = args["--ports-file"];
    {
      // Written under another name and then renamed, so that a process waiting for the path does
      // not find a half-written file. The inner scope closes the stream, so both lines are out
      // before the rename.
      std::ofstream out(path + ".part");
      out << "http=" << peer.httpPort() << "\ngame=" << peer.gamePort() << "\n";
    }
    std::filesystem::rename(path + ".part", path);
  }
  // std::endl flushes, so a program reading this line through a pipe gets it while the peer keeps
  // running.
  std::cout << "devpeer: account centre http://" << options.host << ":" << peer.httpPort()
            << "/, game server " << options.host << ":" << peer.gamePort() << std::endl;
  while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return 0;
}
