/*
 * Posts a report as a multipart form through libcurl's multi interface, so the caller's thread is
 * not held up by the network. The constructor checks the address, builds the form, queues the
 * request and makes the first Poll. The owner then keeps calling Poll until it returns true and
 * can read securityFailure afterwards. Destroying the object earlier abandons the transfer.
 */
#include "framework/report/error_report_upload.h"

#include <curl/curl.h>

#include <mutex>

namespace Quillon {

namespace {

// libcurl needs its global set-up before other use; call_once makes simultaneous first uploads
// wait for it.
void InitializeCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Separates TLS and certificate failures from ordinary ones such as a timeout, which fall to the
// default.
bool IsSecurityFailure(CURLcode code) {
  switch (code) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
    case CURLE_USE_SSL_FAILED:
      return true;
    default:
      return false;
  }
}

// Reports the whole block as consumed. A smaller number would abort the transfer, and without a
// callback libcurl would write the reply to standard output.
std::size_t DiscardReply(char*, std::size_t size, std::size_t count, void*) { return size * count; }

}  // namespace

struct ReportUpload::Transfer {
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  curl_mime* form = nullptr;
  bool added = false;
  bool ended = false;
  // libcurl writes here during the transfer, so the buffer must live as long as the easy handle.
  char errorText[CURL_ERROR_SIZE] = {};
  std::string securityFailure;

  void End(CURLcode result) {
    ended = true;
    if (IsSecurityFailure(result)) securityFailure = errorText[0] ? errorText : curl_easy_strerror(result);
  }

  // Also runs when the constructor throws halfway, hence the checks. The easy handle leaves the
  // multi handle before its cleanup, and the form goes after the easy handle that uses it.
  ~Transfer() {
    if (added) curl_multi_remove_handle(multi, easy);
    if (easy) curl_easy_cleanup(easy);
    if (form) curl_mime_free(form);
    if (multi) curl_multi_cleanup(multi);
  }
};

ReportUpload::ReportUpload(const std::string& url, std::string_view document, bool allowPlainHttp)
    : m_transfer(std::make_unique<Transfer>()) {
  if (url.empty()) throw ReportUploadError("no report address is configured");
  // The comparison is case-sensitive, so a scheme in capitals is refused.
  const bool https = url.starts_with("https://");
  if (!https && !url.starts_with("http://"))
    throw ReportUploadError("the report address is not an http or https address: " + url);
  if (!https && !allowPlainHttp)
    throw ReportUploadError("reports carry stack traces and go only to an https address, not " + url, true);
  InitializeCurlOnce();
  Transfer& transfer = *m_transfer;
  transfer.multi = curl_multi_init();
  transfer.easy = curl_easy_init();
  if (!transfer.multi || !transfer.easy)
    throw ReportUploadError("the HTTP library could not start a request");

  transfer.form = curl_mime_init(transfer.easy);
  curl_mimepart* part = curl_mime_addpart(transfer.form);
  // libcurl copies the data, so the document need not outlive the constructor.
  if (!part || curl_mime_name(part, "file") != CURLE_OK ||
      curl_mime_filename(part, "ReportedIssue.xml") != CURLE_OK ||
      curl_mime_type(part, "application/octet-stream") != CURLE_OK ||
      curl_mime_data(part, document.data(), document.size()) != CURLE_OK) {
    throw ReportUploadError("the report form could not be made");
  }

  CURL* easy = transfer.easy;
  // The chain stops at the first refused option.
  bool configured =
      curl_easy_setopt(easy, CURLOPT_URL, url.c_str()) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, https ? "https" : "http,https") == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_MIMEPOST, transfer.form) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &DiscardReply) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 10L) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_TIMEOUT, TIMEOUT_SECONDS) == CURLE_OK &&
      // Ending an upload whose host name is still being resolved must not wait for the
      // resolver: the reporter may be destroyed, or the application quit, at any frame.
      curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L) == CURLE_OK;
  if (!configured) throw ReportUploadError("the HTTP library refused the request for " + url);
  if (curl_multi_add_handle(transfer.multi, easy) != CURLM_OK) {
    throw ReportUploadError("the HTTP library could not queue the request");
  }
  transfer.added = true;
  Poll();
}

ReportUpload::~ReportUpload() = default;

// Returns true once the transfer is over, which does not mean it was delivered. Later calls return
// at once.
bool ReportUpload::Poll() {
  Transfer& transfer = *m_transfer;
  if (transfer.ended) return true;
  int running = 0;
  if (curl_multi_perform(transfer.multi, &running) != CURLM_OK) {
    transfer.ended = true;
    return true;
  }
  int queued = 0;
  // Read before the running count is judged, so that a finished transfer's result reaches End.
  while (CURLMsg* message = curl_multi_info_read(transfer.multi, &queued)) {
    if (message->msg == CURLMSG_DONE) transfer.End(message->data.result);
  }
  if (running == 0) transfer.ended = true;
  return transfer.ended;
}

// Empty unless a security failure ended the transfer; the reference is valid as long as the upload
// exists.
const std::string& ReportUpload::securityFailure() const { return m_transfer->securityFailure; }

}  // namespace Quillon
