// Test fixture of the HTTP helpers and the downloaders: a loop on a manual clock, scratch folders, the device
// preferences read afresh, every channel's log captured, and a content server on 127.0.0.1.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/clock.h"
#include "engine/device.h"
#include "engine/loop.h"
#include "engine/preferences.h"
#include "framework/core/log_capture.h"
#include "framework/core/platform_settings.h"
#include "framework/core/scratch_folder.h"
#include "framework/net/testing/http_peer.h"

namespace Quillon::testing {

class DownloadTest : public ::testing::Test {
 protected:
  DownloadTest() { engine::Preferences::ResetInstance(); }
  ~DownloadTest() override {
    engine::Preferences::ResetInstance();
    engine::Device::Reset();
    // The platform's categories are read once a process: a test that set another platform leaves it behind.
    PlatformSettings::RecomputeDeviceSettings();
  }

  // Steps frames of `frameSeconds` of clock time until the condition holds; the transfers run on real time
  // meanwhile, capped far above what they need (a minute), so that only a hang reaches the cap.
  bool RunUntil(const std::function<bool()>& condition, double frameSeconds = 1.0 / 60) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      m_loop.Step();
      m_clock.Advance(frameSeconds);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      m_loop.Step();
      m_clock.Advance(1.0 / 60);
    }
  }

  ScratchFolder m_folder;
  LogCapture m_log;
  engine::ManualClock m_clock;
  engine::Loop m_loop{m_clock};
  HttpPeer m_peer;
};

}  // namespace Quillon::testing
