/*
 * Performs one HTTP transfer with libcurl on a worker thread and passes the reply to an HttpSink.
 * The constructor checks the address, configures the handles and starts Run, which drives curl
 * until the transfer ends or is cancelled. Curl's callbacks parse header lines, hand the sink one
 * head and then the body pieces, and keep the sink's latest verdict; Run turns that verdict, the
 * cancel flag and curl's result into a single OnEnd. Setup failures call OnEnd from the
 * constructor, so the sink must be ready before the transfer is built, and must outlive it.
 */
#include "framework/net/http_transfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <mutex>

namespace Quillon {

namespace {

void InitializeCurlOnce() {
  static std::once_flag once;
  // Transfers may be created on several threads; call_once makes the others wait until the first
  // has initialized the library.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // The casts matter: tolower is undefined for a negative char, which a byte above 127
           // can be.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// A decimal number at the start of the text, or -1.
std::int64_t LeadingNumber(std::string_view text) {
  // from_chars skips no spaces, so callers trim first, and it stops at the first character that is
  // not a digit: "40000-99999/100000" gives 40000. No digits, a negative number or an overflow
  // gives -1.
  std::int64_t value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end != text.data() && value >= 0 ? value : -1;
}

}  // namespace

struct HttpTransfer::Curl {
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  // True only once the easy handle is in the multi handle, so the destructor knows whether to take
  // it out.
  bool added = false;
  // Curl keeps a pointer to this list, not a copy, so it is freed after the easy handle.
  curl_slist* headers = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};

  // The reply being read; a redirect or an interim reply starts another.
  HttpResponseHead head;
  // Tells a redirect that curl follows from a 3xx reply without a target, which is final.
  bool sawLocation = false;
  std::string reason;
  // Keeps OnHead to one call, whichever of the header callback, the body callback or Run gets
  // there first.
  bool headDelivered = false;
  // The verdict that stopped the transfer.
  HttpVerdict stop;

  ~Curl() {
    // The easy handle has to leave the multi handle before either is cleaned up.
    if (added) curl_multi_remove_handle(multi, easy);
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
    if (headers) curl_slist_free_all(headers);
  }
};

// Returns nothing when the address can be used, otherwise the error text. The constructor calls it
// before any other curl function, which is what initializes the library in time.
std::optional<std::string> HttpTransfer::CheckUrl(std::string_view url, bool allowFile) {
  InitializeCurlOnce();
  CURLU* parsed = curl_url();
  if (!parsed) return "the HTTP library could not parse addresses";
  // A string_view need not end in a zero byte, which curl requires.
  const std::string text(url);
  char* scheme = nullptr;
  std::optional<std::string> error;
  if (curl_url_set(parsed, CURLUPART_URL, text.c_str(), 0) != CURLUE_OK ||
      curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) {
    error = "not a valid address: " + text;
  } else if (const std::string_view name = scheme;
             name != "http" && name != "https" && !(allowFile && name == "file")) {
    error = "not an http or https address: " + text;
  }
  // The scheme name above is a view into this memory, so it is released only after the comparison.
  curl_free(scheme);
  curl_url_cleanup(parsed);
  return error;
}

// Compares the reply with the offset asked for. From 40000, a 206 starting at 40000 fits and a 206
// starting at 0 is an error. A 200 counts as Whole even then, so the caller has to discard what it
// holds. Status 0, as a file address gives, fits only from 0.
std::variant<HttpTransfer::Fit, std::string> HttpTransfer::FitOfReply(const HttpResponseHead& head,
                                                                      std::int64_t from) {
  if (head.status == 200 || (head.status == 0 && from == 0)) return Fit::Whole;
  if (head.status == 206 && head.rangeStart == from) return Fit::FromOffset;
  return "the reply to a download from " + std::to_string(from) + " was status " +
         std::to_string(head.status) + " from " + std::to_string(head.rangeStart);
}

std::optional<std::string> HttpTransfer::StatusError(long status) {
  if (status < 400) return std::nullopt;
  return "HTTP " + std::to_string(status);
}

HttpTransfer::HttpTransfer(Options options, HttpSink& sink)
    : m_options(std::move(options)), m_sink(sink), m_curl(std::make_unique<Curl>()) {
  // Each failure below ends the transfer on the calling thread, with no worker started.
  if (auto refused = CheckUrl(m_options.url, m_options.allowFile)) {
    End(*refused);
    return;
  }
  Curl& curl = *m_curl;
  curl.multi = curl_multi_init();
  curl.easy = curl_easy_init();
  if (!curl.multi || !curl.easy) {
    End("the HTTP library could not start a request");
    return;
  }

  using HeaderFunction = std::size_t (*)(char*, std::size_t, std::size_t, void*);
  // Curl calls this for each header line and aborts the transfer when the result differs from
  // count. The lambda is converted to a plain function pointer because curl_easy_setopt is
  // variadic and cannot convert it itself.
  const HeaderFunction onHeader = [](char* data, std::size_t, std::size_t count, void* self) -> std::size_t {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    Curl& c = *transfer.m_curl;
    const std::string_view line(data, count);
    if (StartsWithNoCase(line, "HTTP/")) {
      // Forgets the previous reply, so a redirect's length or range cannot pass for the final
      // one's.
      c.head = {};
      c.sawLocation = false;
      const std::size_t space = line.find(' ');
      if (space != std::string_view::npos) {
        std::string_view rest = line.substr(space + 1);
        // For "HTTP/1.1 404 Not Found" the rest starts at the 404; the reason is what follows the
        // next space, trimmed to "Not Found".
        c.head.status = static_cast<long>(LeadingNumber(rest));
        const std::size_t reasonStart = rest.find(' ');
        c.reason = reasonStart == std::string_view::npos ? "" : std::string(Trim(rest.substr(reasonStart)));
      }
    } else if (StartsWithNoCase(line, "content-length:")) {
      c.head.contentLength = LeadingNumber(Trim(line.substr(15)));
    } else if (StartsWithNoCase(line, "content-range:")) {
      std::string_view value = Trim(line.substr(14));
      if (StartsWithNoCase(value, "bytes ")) c.head.rangeStart = LeadingNumber(Trim(value.substr(6)));
    } else if (StartsWithNoCase(line, "location:")) {
      c.sawLocation = true;
    } else if (Trim(line).empty()) {
      // The end of one reply's head: the final one is neither interim nor a redirect that is followed.
      const long status = c.head.status;
      // A 100 is interim and a 302 with a Location is followed, so neither is final; a 304 without
      // one is.
      const bool final = status >= 200 && !(status >= 300 && status < 400 && c.sawLocation);
      if (final && !c.headDelivered) {
        c.headDelivered = true;
        // An error status is turned into a failure here and the sink never sees the head, unless
        // the options ask for such replies.
        if (auto error = StatusError(status); error && !transfer.m_options.deliverErrorReplies) {
          c.stop = HttpVerdict::Fail(c.reason.empty() ? *error : *error + " " + c.reason);
        } else {
          c.stop = transfer.m_sink.OnHead(c.head);
        }
        // Any count but the line's own aborts. The verdict kept in c.stop tells Run the real
        // cause, which curl would report as a write error.
        if (c.stop.kind != HttpVerdict::Kind::Go) return 0;
      }
    }
    return count;
  };
  using WriteFunction = std::size_t (*)(char*, std::size_t, std::size_t, void*);
  const WriteFunction onBody = [](char* data, std::size_t, std::size_t count, void* self) -> std::size_t {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    Curl& c = *transfer.m_curl;
    // Leaves c.stop alone; Run recognizes the cancel by its flag.
    if (transfer.m_cancelled.load()) return CURL_WRITEFUNC_ERROR;
    if (!c.headDelivered) {
      // A file address has no head of its own: its length is the file's.
      c.headDelivered = true;
      curl_easy_getinfo(c.easy, CURLINFO_RESPONSE_CODE, &c.head.status);
      curl_off_t length = -1;
      if (curl_easy_getinfo(c.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0)
        c.head.contentLength = length;
      c.stop = transfer.m_sink.OnHead(c.head);
      if (c.stop.kind != HttpVerdict::Kind::Go) return CURL_WRITEFUNC_ERROR;
    }
    c.stop = transfer.m_sink.OnBody(std::span<const char>(data, count));
    return c.stop.kind == HttpVerdict::Kind::Go ? count : CURL_WRITEFUNC_ERROR;
  };

  CURL* easy = curl.easy;
  // An open range such as "40000-" asks for everything from that byte on. At 0 no range is sent,
  // so an ordinary 200 is expected.
  const std::string range = m_options.rangeFrom > 0 ? std::to_string(m_options.rangeFrom) + "-" : "";
  const long bufferBytes =
      static_cast<long>(std::clamp<std::size_t>(m_options.bufferBytes, 1024, 512 * 1024));
  // A file address is allowed only as the first one: redirects are limited to http and https
  // below, so a reply cannot lead the transfer to a local file.
  const char* protocols = m_options.allowFile ? "http,https,file" : "http,https";
  // The chain stops at the first refused option. Signals are off because curl runs on a worker
  // thread, and a transfer below one byte per second for stallSeconds is ended. Curl copies its
  // string options, so the local range may go out of scope.
  bool configured =
      curl_easy_setopt(easy, CURLOPT_URL, m_options.url.c_str()) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, protocols) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, m_options.connectTimeoutSeconds) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, m_options.stallSeconds) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, bufferBytes) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, curl.errorText) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_HEADERDATA, this) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_WRITEDATA, this) == CURLE_OK &&
      // Ending a transfer whose host name is still being resolved must not wait for it.
      curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L) == CURLE_OK &&
      (range.empty() || curl_easy_setopt(easy, CURLOPT_RANGE, range.c_str()) == CURLE_OK);
  // Without a total limit, a slow but steady download may run as long as it needs.
  if (configured && m_options.totalTimeoutSeconds > 0)
    configured = curl_easy_setopt(easy, CURLOPT_TIMEOUT, m_options.totalTimeoutSeconds) == CURLE_OK;
  if (configured && m_options.postBody) {
    curl.headers = curl_slist_append(nullptr, ("Content-Type: " + m_options.contentType).c_str());
    // No "Expect: 100-continue" round: the account centre answers the whole body at once.
    curl.headers = curl_slist_append(curl.headers, "Expect:");
    // Curl does not copy the body, so it must stay unchanged in m_options until the transfer ends.
    // The explicit size lets it contain zero bytes. Posts to https addresses go out as HTTP/1.0.
    configured = curl.headers && curl_easy_setopt(easy, CURLOPT_POST, 1L) == CURLE_OK &&
                 curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                                  static_cast<curl_off_t>(m_options.postBody->size())) == CURLE_OK &&
                 curl_easy_setopt(easy, CURLOPT_POSTFIELDS, m_options.postBody->data()) == CURLE_OK &&
                 curl_easy_setopt(easy, CURLOPT_HTTPHEADER, curl.headers) == CURLE_OK &&
                 (!StartsWithNoCase(m_options.url, "https") ||
                  curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0) == CURLE_OK);
  }
  if (!configured) {
    End("the HTTP library refused the request for " + m_options.url);
    return;
  }
  if (curl_multi_add_handle(curl.multi, easy) != CURLM_OK) {
    End("the HTTP library could not queue the request");
    return;
  }
  curl.added = true;
  // Started last, because Run uses everything set up above without a lock.
  m_worker = std::thread([this] { Run(); });
}

HttpTransfer::~HttpTransfer() {
  Cancel();
  // After the join the sink gets no more calls, and the curl handles can be freed.
  if (m_worker.joinable()) m_worker.join();
}

void HttpTransfer::Cancel() {
  m_cancelled.store(true);
  // The flag is set first, so the woken loop sees it. Without the wakeup, the worker could sleep
  // in its poll for up to a second more.
  if (m_curl && m_curl->multi) curl_multi_wakeup(m_curl->multi);
}

void HttpTransfer::Run() {
  Curl& curl = *m_curl;
  int running = 1;
  CURLcode result = CURLE_OK;
  bool libraryFailed = false;
  while (!m_cancelled.load()) {
    if (curl_multi_perform(curl.multi, &running) != CURLM_OK) {
      libraryFailed = true;
      break;
    }
    if (running == 0) break;
    // Sleeps until there is socket activity, a wakeup from Cancel, or 1000 ms have passed.
    if (curl_multi_poll(curl.multi, nullptr, 0, 1000, nullptr) != CURLM_OK) {
      libraryFailed = true;
      break;
    }
  }
  int queued = 0;
  // One handle means at most one finished message. After a cancel there may be none, and result
  // stays CURLE_OK.
  while (CURLMsg* message = curl_multi_info_read(curl.multi, &queued)) {
    if (message->msg == CURLMSG_DONE) result = message->data.result;
  }

  // The order of these cases decides what is reported. A sink's failure outranks a cancel, so a
  // failed disk write is not hidden by it. Both verdicts come before curl's result, since stopping
  // from a callback makes curl report an error of its own.
  if (m_cancelled.load() && curl.stop.kind != HttpVerdict::Kind::Fail) {
    End("");
  } else if (curl.stop.kind == HttpVerdict::Kind::Stop) {
    End("");
  } else if (curl.stop.kind == HttpVerdict::Kind::Fail) {
    End(curl.stop.error);
  } else if (libraryFailed) {
    End("the HTTP library failed while transferring " + m_options.url);
  } else if (result != CURLE_OK) {
    // The buffer holds curl's detailed message when it wrote one; otherwise the general text for
    // the code is used.
    End(curl.errorText[0] ? std::string(curl.errorText) : curl_easy_strerror(result));
  } else {
    if (!curl.headDelivered) {
      // An empty file, or a reply whose head ended with the connection.
      curl.headDelivered = true;
      curl_easy_getinfo(curl.easy, CURLINFO_RESPONSE_CODE, &curl.head.status);
      if (curl.head.contentLength < 0) curl.head.contentLength = 0;
      // With no body the write callback never ran, so the head is delivered here. A Stop verdict
      // needs no handling, as nothing is left to stop.
      HttpVerdict verdict = m_sink.OnHead(curl.head);
      if (verdict.kind == HttpVerdict::Kind::Fail) {
        End(verdict.error);
        return;
      }
    }
    End("");
  }
}

void HttpTransfer::End(const std::string& error) {
  // The sink finishes before m_ended is released, so a thread that sees the flag also sees what
  // OnEnd wrote.
  m_sink.OnEnd(error);
  m_ended.store(true, std::memory_order_release);
}

}  // namespace Quillon
