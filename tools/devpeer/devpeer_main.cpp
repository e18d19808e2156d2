// devpeer --script FILE [--content DIR] [--host 127.0.0.1] [--http-port N] [--game-port N] [--ports-file F]
//         [--resource-version N] [--cut-archive-after BYTES] [--new-account 1]
// Serves the account centre, the game server and the content on loopback until it is interrupted. With
// --ports-file it writes "http=N" and "game=N" lines there once it listens. With --resource-version it
// announces resources of that version, whose archives lie in the content folder's updates/N/; the first
// archive reply breaks off after --cut-archive-after bytes, so that the client resumes it. With --new-account
// 1 the account starts without roles, so that the client goes to role creation.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <thread>

#include "tools/devpeer/devpeer.h"

namespace {

std::atomic<bool> g_stop{false};
void RequestStop(int) { g_stop = true; }

constexpr const char* kUsage =
    "usage: devpeer --script FILE [--content DIR] [--host 127.0.0.1] [--http-port N] [--game-port N] "
    "[--ports-file FILE] [--resource-version N] [--cut-archive-after BYTES] [--new-account 1]\n";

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

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> args;
  for (int i = 1; i + 1 < argc; i += 2) args[argv[i]] = argv[i + 1];
  if (argc % 2 == 0 || !args.contains("--script")) {
    std::cerr << kUsage;
    return 2;
  }
  std::string text, error;
  if (!ReadScript(args["--script"], text, error)) {
    std::cerr << "devpeer: " << error << "\n";
    return 1;
  }
  auto script = devpeer::ParseDevPeerScript(text);
  if (!script) {
    std::cerr << "devpeer: " << args["--script"] << ": " << script.error() << "\n";
    return 1;
  }
  devpeer::DevPeer::Options options;
  if (args.contains("--host")) options.host = args["--host"];
  if (args.contains("--content")) options.contentFolder = args["--content"];
  options.httpPort = args.contains("--http-port") ? std::atoi(args["--http-port"].c_str()) : 0;
  options.gamePort = args.contains("--game-port") ? std::atoi(args["--game-port"].c_str()) : 0;
  if (args.contains("--resource-version"))
    options.update.resVer = std::atoi(args["--resource-version"].c_str());
  if (args.contains("--cut-archive-after"))
    options.update.cutAfterBytes = std::atoll(args["--cut-archive-after"].c_str());

  options.roles.newAccount = args.contains("--new-account") && args["--new-account"] != "0";

  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  devpeer::DevPeer peer(std::move(script).value(), options);
  if (auto started = peer.Start(); !started) {
    std::cerr << "devpeer: " << started.error() << "\n";
    return 1;
  }
  if (args.contains("--ports-file")) {
    const std::string path = args["--ports-file"];
    {
      std::ofstream out(path + ".part");
      out << "http=" << peer.httpPort() << "\ngame=" << peer.gamePort() << "\n";
    }
    std::filesystem::rename(path + ".part", path);
  }
  std::cout << "devpeer: account centre http://" << options.host << ":" << peer.httpPort()
            << "/, game server " << options.host << ":" << peer.gamePort() << std::endl;
  while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return 0;
}
