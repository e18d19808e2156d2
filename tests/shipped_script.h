// The local peer's shipped script (build_paths::kDevpeerScript, set by each test's declaration), read for a
// test's peer.
#pragma once

#include <gtest/gtest.h>

#include <utility>

#include "engine/testing/build_paths.h"
#include "tests/read_file.h"
#include "tools/devpeer/devpeer_script.h"

inline devpeer::DevPeerScript ShippedScript() {
  auto script = devpeer::ParseDevPeerScript(ReadFile(build_paths::kDevpeerScript));
  EXPECT_TRUE(script) << script.error();
  return script ? std::move(script).value() : devpeer::DevPeerScript();
}
