// One error report sent as a multipart form POST, advanced without blocking from the main thread.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Quillon {

// A report that could not be started: no address, a scheme other than http or https, plain http outside a
// development build, a transfer the HTTP library refuses. A security failure concerns TLS, certificates or
// a report address that would carry the report in the clear.
class ReportUploadError : public std::runtime_error {
 public:
  ReportUploadError(const std::string& what, bool security = false)
      : std::runtime_error(what), m_security(security) {}
  bool security() const { return m_security; }

 private:
  bool m_security;
};

// Posts one form field "file" (file name "ReportedIssue.xml", type "application/octet-stream") holding the
// document. The reply is not read; a failed upload only ends, and says whether TLS or a certificate failed.
// Bounded in time: it ends after TIMEOUT_SECONDS whatever the peer does.
class ReportUpload {
 public:
  static constexpr long TIMEOUT_SECONDS = 30;

  // Starts the request; throws ReportUploadError when it cannot. Reports carry stack traces, so a plain
  // http address is refused unless `allowPlainHttp` (development builds).
  ReportUpload(const std::string& url, std::string_view document, bool allowPlainHttp);
  ~ReportUpload();
  ReportUpload(const ReportUpload&) = delete;
  ReportUpload& operator=(const ReportUpload&) = delete;

  // Advances the transfer; true once it has ended, successfully or not.
  bool Poll();
  // Once ended: the text of a TLS or certificate failure, or empty.
  const std::string& securityFailure() const;

 private:
  struct Transfer;
  std::unique_ptr<Transfer> m_transfer;
};

}  // namespace Quillon
