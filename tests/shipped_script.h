// The local peer's shipped script (build_paths::kDevpeerScript, set by each test's declaration), read for a
// test's peer.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/testing/build_paths.h"
#include "tools/devpeer/devpeer_script.h"

inline devpeer::DevPeerScript ShippedScript() {
  std::ifstream in(build_paths::kDevpeerScript);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto script = devpeer::ParseDevPeerScript(text);
  EXPECT_TRUE(script) << script.error();
  return script ? std::move(script).value() : devpeer::DevPeerScript();
}
