// The base of a framework test's fixture. In lifetime order: every singleton reset first and last; every
// channel's log captured, so that nothing prints and the test can assert what was logged; a scratch folder
// standing in for the persistent and shipped data; then a loop on a manual clock, whose objects go first.
// UseClientConfig gives the test its client variables.
//
//   class CacheTest : public ::testing::Test, public FrameworkFixture {};
//   TEST_F(CacheTest, WarnsOnceForAMissingFile) {
//     m_folder.Write("shipped/a.txt", "x");
//     ...; Frames(2);
//     EXPECT_TRUE(m_log.Contains(LogLevel::Warning, "missing"));
//   }
#pragma once

#include <string_view>

#include "engine/testing/loop_fixture.h"
#include "framework/core/log_capture.h"
#include "framework/core/scratch_folder.h"

namespace Quillon {

struct CapturedLogAndScratchFolder {
  LogCapture m_log;  // every channel
  ScratchFolder m_folder;
};

struct FrameworkFixture : engine::testing::SingletonsReset,
                          CapturedLogAndScratchFolder,
                          engine::testing::LoopFixture {
  // Writes the shipped "client.config" and has the client variables, and the application mode they set,
  // read again.
  void UseClientConfig(std::string_view text);
};

}  // namespace Quillon
