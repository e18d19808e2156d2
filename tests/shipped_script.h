// The local peer's shipped script (DEVPEER_SCRIPT, set by each test's declaration), read for a test's peer.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tools/devpeer/devpeer_script.h"

inline devpeer::DevPeerScript ShippedScript() {
  std::ifstream in(DEVPEER_SCRIPT);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto script = devpeer::ParseDevPeerScript(text);
  EXPECT_TRUE(script) << script.error();
  return script ? std::move(script).value() : devpeer::DevPeerScript();
}
