// One error report sent as a multipart form POST, advanced without blocking from the main thread.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Quillon {

// A report that could not be started: no address, a scheme other than http or https, a transfer the HTTP
// library refuses.
class ReportUploadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Posts one form field "file" (file name "ReportedIssue.xml", type "application/octet-stream") holding the
// document. The reply is not read; a failed upload only ends. Bounded in time: it ends after TIMEOUT_SECONDS
// whatever the peer does.
class ReportUpload {
 public:
  static constexpr long TIMEOUT_SECONDS = 30;

  // Starts the request; throws ReportUploadError when it cannot.
  ReportUpload(const std::string& url, std::string_view document);
  ~ReportUpload();
  ReportUpload(const ReportUpload&) = delete;
  ReportUpload& operator=(const ReportUpload&) = delete;

  // Advances the transfer; true once it has ended, successfully or not.
  bool Poll();

 private:
  struct Transfer;
  std::unique_ptr<Transfer> m_transfer;
};

}  // namespace Quillon
