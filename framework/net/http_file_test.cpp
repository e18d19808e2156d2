/*
 * Runs HttpFile and HttpRequest against a local HTTP server that can be told to misbehave once:
 * ignore a range, answer with the wrong part, cut or pause a body. The fixture publishes one
 * patterned file; a typical test prepares the server and the local file, starts a download, waits
 * for its end, then compares the error, the counters, the recorded requests and the bytes on disk.
 * The server's behaviour has to be set before the download is built, because the constructor
 * starts the transfer.
 */
#include "framework/net/http_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/crypto/crypto_utils.h"
#include "framework/net/testing/download_fixture.h"

namespace Quillon {
namespace {

using testing::HttpPeer;

// Bytes that differ from offset to offset, so a piece written at the wrong place shows.
std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  // Neighbouring bytes differ by 30 or 31 (modulo 256), as 7919 / 256 is about 30.9: offsets 0, 1
  // and 2 give 0, 30 and 61. The sequence repeats only after 65536 bytes.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7919) >> 8);
  return bytes;
}

class HttpFileTest : public testing::DownloadTest {
 protected:
  // The path needs its data folder to exist already, since HttpFile creates the file but no
  // folders.
  HttpFileTest() : m_file(Pattern(100000)), m_path(m_folder.Root() + "/data/file.bin") {
    m_peer.Put("/file.bin", m_file);
  }
  static bool Wait(const HttpFile& file) {
    // A download sets its finished flag last, so once this returns true the file is closed and can
    // be read from disk.
    return LocalHttpServer::WaitFor([&] { return !file.keepWaiting(); });
  }
  std::string Local() const { return m_folder.Read("data/file.bin"); }

  const std::string m_file;
  const std::string m_path;
};

TEST_F(HttpFileTest, ANewDownloadFillsTheFileAndEndsDone) {
  HttpFile file(m_peer.Url("/file.bin"), m_path, true);
  ASSERT_TRUE(Wait(file));
  EXPECT_EQ(file.error(), "");
  EXPECT_TRUE(file.isDone());
  EXPECT_FLOAT_EQ(file.progress(), 1.0f);
  EXPECT_EQ(file.size(), 100000);
  EXPECT_EQ(file.contentLength(), 100000);
  EXPECT_EQ(file.bytesReceived(), 100000);
  EXPECT_EQ(Local(), m_file);
  // With no local file the offset is 0, and then no range is requested.
  EXPECT_EQ(m_peer.Requests().at(0).range, "");
}

TEST_F(HttpFileTest, AResumeAsksForTheRestAndAppendsIt) {
  m_folder.Write("data/file.bin", m_file.substr(0, 40000));
  HttpFile file(m_peer.Url("/file.bin"), m_path, true);
  EXPECT_EQ(file.bytesReceived(), 40000);
  ASSERT_TRUE(Wait(file));
  EXPECT_EQ(file.error(), "");
  EXPECT_EQ(m_peer.Requests().at(0).range, "bytes=40000-");
  // Only the missing part counts as content: 100000 - 40000 = 60000. The size adds the kept part
  // back.
  EXPECT_EQ(file.contentLength(), 60000);
  EXPECT_EQ(file.size(), 100000);
  EXPECT_TRUE(file.isDone());
  EXPECT_EQ(Local(), m_file);
}

// A server that ignores the range sends the whole file: appending it would double the first part.
TEST_F(HttpFileTest, AWholeFileSentToARangeRequestRestartsTheFile) {
  // These 30 bytes are not the start of the served file, and their count is the offset requested
  // below.
  m_folder.Write("data/file.bin", "stale bytes of another version");
  m_peer.IgnoreRangeOnce("/file.bin");  // and it gives no length: read to its end
  HttpFile file(m_peer.Url("/file.bin"), m_path, true);
  ASSERT_TRUE(Wait(file));
  EXPECT_EQ(file.error(), "");
  EXPECT_EQ(m_peer.Requests().at(0).range, "bytes=30-");
  EXPECT_TRUE(file.isDone());
  // The reply announced no length, so this size is the received count that OnEnd stored.
  EXPECT_EQ(file.size(), 100000);
  EXPECT_EQ(Local(), m_file);
}

// A 206 of another part to a download that asked for no range would write the file without its start.
TEST_F(HttpFileTest, AReplyOfAnotherPartToAFreshDownloadFails) {
  m_peer.MisplaceRangeOnce("/file.bin", 376);
  HttpFile file(m_peer.Url("/file.bin"), m_path, false);
  ASSERT_TRUE(Wait(file));
  EXPECT_EQ(m_peer.Requests().at(0).range, "");
  EXPECT_NE(file.error().find("was status 206 from 376"), std::string::npos) << file.error();
  EXPECT_FALSE(file.isDone());
  // Opening emptied the file, and the reply is refused at its head, before a byte is written.
  EXPECT_TRUE(Local().empty());
}

TEST_F(HttpFileTest, ATransferCutMidBodyFailsAndResumesToTheRightDigest) {
  m_peer.CutOnce("/file.bin", 30000);
  {
    HttpFile cut(m_peer.Url("/file.bin"), m_path, false);
    ASSERT_TRUE(Wait(cut));
    EXPECT_NE(cut.error(), "");
    EXPECT_FALSE(cut.isDone());
  }
  // Taken from disk rather than assumed to be 30000; the next request has to start exactly here.
  const std::size_t kept = Local().size();
  EXPECT_GT(kept, 0u);
  EXPECT_LT(kept, m_file.size());
  HttpFile resumed(m_peer.Url("/file.bin"), m_path, true);
  ASSERT_TRUE(Wait(resumed));
  EXPECT_EQ(resumed.error(), "");
  EXPECT_EQ(m_peer.Requests().at(1).range, "bytes=" + std::to_string(kept) + "-");
  // Equal digests show that no byte was lost or doubled at the seam.
  EXPECT_EQ(CryptoUtils::MD5Encrypt(Local()), CryptoUtils::MD5Encrypt(m_file));
}

TEST_F(HttpFileTest, ACancelStopsWithoutAnErrorAndKeepsWhatWasWritten) {
  m_peer.PauseOnce("/file.bin", 20000);
  HttpFile file(m_peer.Url("/file.bin"), m_path, false);
  ASSERT_TRUE(LocalHttpServer::WaitFor([&] { return file.bytesReceived() == 20000; }));
  // The server holds the body at 20000 bytes, so the cancel lands in mid-transfer. The rest is
  // released only afterwards.
  file.Cancel();
  m_peer.Resume();
  ASSERT_TRUE(Wait(file));
  EXPECT_EQ(file.error(), "");
  EXPECT_TRUE(file.cancelled());
  EXPECT_FALSE(file.isDone());
  EXPECT_EQ(Local().size(), static_cast<std::size_t>(file.bytesReceived()));
  EXPECT_EQ(Local(), m_file.substr(0, Local().size()));
}

TEST_F(HttpFileTest, FailuresEndAtOnceOrWithTheStatus) {
  struct Case {
    std::string url;
    std::string error;
  };
  const Case cases[] = {
      {"not an address", "not a valid address: not an address"},
      {"ftp://127.0.0.1/file.bin", "not an http or https address: ftp://127.0.0.1/file.bin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    HttpFile file(c.url, m_path, false);
    // The address is refused while the transfer is being constructed, so the result is there
    // without a wait.
    EXPECT_FALSE(file.keepWaiting());
    EXPECT_EQ(file.error(), c.error);
  }
  // This failure needs the server's answer, so it arrives through the worker. The words after the
  // number come from the reply's status line.
  HttpFile missing(m_peer.Url("/missing.bin"), m_path, false);
  ASSERT_TRUE(Wait(missing));
  EXPECT_EQ(missing.error(), "HTTP 404 Not Found");
  HttpFile unwritable(m_peer.Url("/file.bin"), m_folder.Root() + "/no/such/folder/file.bin", false);
  // Opening fails in the missing folder, and no transfer is started.
  EXPECT_FALSE(unwritable.keepWaiting());
  EXPECT_NE(unwritable.error().find("cannot create"), std::string::npos);
}

TEST_F(HttpFileTest, ARequestReadsTheLengthWithoutTheBody) {
  m_peer.Put("/package.apk", std::string(5000000, 'p'));
  m_peer.PauseOnce("/package.apk", 0);  // the body never comes while the request waits
  HttpRequest request(m_peer.Url("/package.apk"));
  // Finishing while the body is held back shows that the head alone was enough.
  ASSERT_TRUE(LocalHttpServer::WaitFor([&] { return !request.keepWaiting(); }));
  EXPECT_EQ(request.error(), "");
  EXPECT_EQ(request.contentLength(), 5000000);

  HttpRequest missing(m_peer.Url("/none.apk"));
  ASSERT_TRUE(LocalHttpServer::WaitFor([&] { return !missing.keepWaiting(); }));
  EXPECT_EQ(missing.error(), "HTTP 404 Not Found");
  EXPECT_EQ(missing.contentLength(), 0);
  m_peer.Resume();
}

}  // namespace
}  // namespace Quillon
