/*
 * Sends form requests one after another from a shared queue and writes a masked account of each to
 * the log. postUrl queues a request, postNext starts the routine doPostUrl for the front one, and
 * that routine waits for the transfer, runs the callback, removes the request and calls postNext
 * again. The request in flight stays at the front until its callback has returned, which is how
 * postUrl knows that something is running. DropPending raises a generation number, and a routine
 * compares it with its own after every wait and after the callback.
 */
#include "game/shell/core/network_utils.h"

#include <deque>
#include <exception>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "engine/device.h"
#include "engine/singleton.h"
#include "engine/time.h"
#include "framework/app/application_mgr.h"
#include "framework/core/caught_failure.h"
#include "framework/core/string_compare.h"
#include "framework/l10n/localization.h"
#include "framework/net/http_transfer.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/http_records.h"

namespace game {

namespace {

// Shared by all requests. The front element is the one in flight, the rest wait in the order they
// were posted.
struct PostQueue {
  std::deque<std::shared_ptr<PostData>> s_lstPostData;
  // Raised by DropPending: a routine of an older generation ends without touching the queue.
  std::uint64_t generation = 0;
};

PostQueue& Queue() { return engine::Singleton<PostQueue>::Instance(); }

// The reply as the transfer's worker hears it.
class ReplySink final : public Quillon::HttpSink {
 public:
  Quillon::HttpVerdict OnHead(const Quillon::HttpResponseHead& head) override {
    std::lock_guard lock(m_mutex);
    // Stays 0 until a reply head arrives, which doPostUrl reads as having no status to log.
    m_status = head.status;
    return Quillon::HttpVerdict::Go();
  }
  Quillon::HttpVerdict OnBody(std::span<const char> bytes) override {
    std::lock_guard lock(m_mutex);
    // Tested before appending, so m_body never grows past kMaxBytes however the reply is cut into
    // pieces.
    if (m_body.size() + bytes.size() > HttpRecordLimits::kMaxBytes)
      return Quillon::HttpVerdict::Fail("the reply is longer than " +
                                        std::to_string(HttpRecordLimits::kMaxBytes) + " bytes");
    m_body.append(bytes.data(), bytes.size());
    return Quillon::HttpVerdict::Go();
  }
  void OnEnd(const std::string& error) override {
    std::lock_guard lock(m_mutex);
    // An empty text means the transfer ended without a failure; doPostUrl branches on that.
    m_error = error;
  }

  // Read once the transfer has ended.
  long status() {
    std::lock_guard lock(m_mutex);
    return m_status;
  }
  std::string body() {
    std::lock_guard lock(m_mutex);
    return m_body;
  }
  std::string error() {
    std::lock_guard lock(m_mutex);
    return m_error;
  }

 private:
  std::mutex m_mutex;
  long m_status = 0;
  std::string m_body;
  std::string m_error;
};

// Percent-encodes each byte outside letters, digits and "-._~". Text is taken bytewise, so a UTF-8
// character of three bytes becomes three escapes.
void AppendEncoded(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : text) {
    // Where char is signed, a byte such as 0xe4 would be negative and index kHex out of range. As
    // unsigned it gives 0xe4 >> 4 = 14, "E", and 0xe4 & 0x0f = 4, "4", so "%E4".
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
        byte == '-' || byte == '.' || byte == '_' || byte == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0f];
    }
  }
}

// Walks the parsed reply in place. It recurses into members whose names are not sensitive, and
// calls MaskedReply for JSON held in a text, which comes back here with the inner tree.
void MaskMembers(nlohmann::json& json) {
  if (json.is_object()) {
    for (auto& [name, value] : json.items()) {
      // Whatever its type: a secret may come as a list or a record of its own.
      if (NetWorkUtils::IsSensitiveField(name)) {
        value = "***";
      } else {
        MaskMembers(value);
      }
    }
  } else if (json.is_array()) {
    for (auto& element : json) MaskMembers(element);
  } else if (json.is_string()) {
    // The language-split texts and notices arrive as JSON inside a text.
    const std::string& text = json.get_ref<const std::string&>();
    if (!text.empty() && text.front() == '{') {
      std::string masked = NetWorkUtils::MaskedReply(text);
      // For text that does not parse, MaskedReply gives a length note starting with "("; the test
      // keeps that note from replacing the text.
      if (masked.front() == '{') json = masked;
    }
  }
}

}  // namespace

std::string HttpLangue::GetDesc(std::string_view desc) {
  return GetDesc(desc, Quillon::Localization::GetLocaleName());
}

std::string HttpLangue::GetDesc(std::string_view desc, std::string_view localeName) {
  const auto texts = ParseRecord<LangueDesc>(desc);
  if (!texts) return std::string(desc);
  if (localeName == "zhCN") return texts->zhCN;
  if (localeName == "zhTW") return texts->zhTW;
  return texts->enUS;
}

namespace {

// The words of a member name: split at separators and digits, and where camel case turns ("accessToken",
// "FCMToken", "teamPWD" end in "Token", "Token", "PWD").
std::vector<std::string_view> NameWords(std::string_view name) {
  const auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
  const auto isLower = [](char c) { return c >= 'a' && c <= 'z'; };
  std::vector<std::string_view> words;
  std::size_t start = 0;
  // Runs one step past the last character so that the final word is pushed by the same code as the
  // others.
  for (std::size_t i = 0; i <= name.size(); ++i) {
    const bool end = i == name.size();
    const bool letter = !end && (isUpper(name[i]) || isLower(name[i]));
    // A capital starts a new word after a small letter, or when a small letter follows it. In
    // "FCMToken" the "T" at 3 follows "M" but precedes "o", so the words are "FCM" and "Token"; in
    // "teamPWD" the "P" follows "m", and "W" and "D" start nothing.
    const bool turns = !end && i > start && isUpper(name[i]) &&
                       (isLower(name[i - 1]) || (i + 1 < name.size() && isLower(name[i + 1])));
    if (end || !letter || turns) {
      if (i > start) words.push_back(name.substr(start, i - start));
      // A capital belongs to the word it starts, while a separator or digit is skipped: "sign_key"
      // gives "sign" and "key", "pwd2" gives "pwd".
      start = letter ? i : i + 1;
    }
  }
  return words;
}

}  // namespace

bool NetWorkUtils::IsSensitiveField(std::string_view name) {
  // Secrets by any word of the name, so that a service's own spelling ("accessToken", "FCMToken",
  // "teamPWD", "sign_key") is masked too; compared ignoring case.
  static constexpr std::string_view kSecretWords[] = {"token", "password", "passwd",    "pwd",    "secret",
                                                      "key",   "sign",     "signature", "session"};
  // Whole words are compared, so "monkey" and "tokens_left" do not count as secret.
  for (const std::string_view word : NameWords(name)) {
    for (const std::string_view secret : kSecretWords) {
      if (Quillon::EqualsIgnoreCase(word, secret)) return true;
    }
  }
  static constexpr std::string_view kPersonalNames[] = {
      // Account codes, identity numbers and the names and words of people.
      "code", "IDCard", "name", "bro_name", "cp_name", "friend_name", "remark_name", "request_content",
      "content",
      // The device id, which is also a guest's account code.
      "mac"};
  // These are compared with the full name, not by word: "name" is masked, "teamName" is not.
  for (const std::string_view personal : kPersonalNames) {
    if (Quillon::EqualsIgnoreCase(name, personal)) return true;
  }
  return false;
}

std::string NetWorkUtils::FormBody(const std::vector<std::optional<std::string>>& keys,
                                   const std::vector<PostData::Value>& vals, bool masked) {
  std::string body;
  // Stops at the end of the shorter list, so a key without a value, or a value without a key, is
  // left out.
  for (std::size_t i = 0; i < keys.size() && i < vals.size(); ++i) {
    if (!keys[i] || std::holds_alternative<std::monostate>(vals[i])) continue;
    // Looks at the text built so far and not at the index, so a skipped first pair leaves no
    // leading "&".
    if (!body.empty()) body += '&';
    AppendEncoded(body, *keys[i]);
    body += '=';
    if (masked && IsSensitiveField(*keys[i])) {
      body += "***";
    } else if (const auto* number = std::get_if<std::int64_t>(&vals[i])) {
      body += std::to_string(*number);
    } else {
      AppendEncoded(body, std::get<std::string>(vals[i]));
    }
  }
  return body;
}

std::string NetWorkUtils::MaskedReply(std::string_view reply) {
  if (reply.size() <= HttpRecordLimits::kMaxBytes) {
    // With exceptions turned off, bad JSON gives a discarded value that is neither object nor
    // array and so falls through to the length note. The callback drops values nested deeper than
    // kMaxDepth, which limits how deep MaskMembers recurses within one tree.
    nlohmann::json json = nlohmann::json::parse(
        reply.begin(), reply.end(),
        [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
          return depth <= HttpRecordLimits::kMaxDepth;
        },
        false);
    // A bare JSON number or text has no member name to judge it by, so it is shown by length too.
    if (json.is_object() || json.is_array()) {
      MaskMembers(json);
      return json.dump();
    }
  }
  return "(" + std::to_string(reply.size()) + " bytes, not JSON)";
}

void NetWorkUtils::postUrl(std::string url, std::vector<std::optional<std::string>> keys,
                           std::vector<PostData::Value> vals, PostData::CallBack callBack) {
  auto post = std::make_shared<PostData>();
  post->url = std::move(url);
  post->keys = std::move(keys);
  post->vals = std::move(vals);
  post->callBack = std::move(callBack);
  PostQueue& queue = Queue();
  queue.s_lstPostData.push_back(std::move(post));
  // More than one entry means an earlier request is still in flight or in its callback; its
  // routine will reach this one through postNext. This also holds for a callback that posts again.
  if (queue.s_lstPostData.size() > 1) return;
  postNext();
}

void NetWorkUtils::postNext() {
  PostQueue& queue = Queue();
  if (queue.s_lstPostData.empty()) return;
  Quillon::ApplicationMgr* application = Quillon::ApplicationMgr::Get();
  if (!application) {
    GameLog::Dev().Error("postURL:{0} postUrl error:{1}", queue.s_lstPostData.front()->url,
                         "no application object runs the request");
    return;
  }
  // The routine gets its own shared pointer, so the request outlives a DropPending that clears the
  // queue.
  application->StartRoutine(doPostUrl(queue.s_lstPostData.front(), queue.generation));
}

void NetWorkUtils::DropPending() {
  PostQueue& queue = Queue();
  // Clearing the queue does not stop a routine that is already running; the new number makes it
  // end at its next check, without a callback and without touching requests posted since.
  ++queue.generation;
  queue.s_lstPostData.clear();
}

std::size_t NetWorkUtils::Pending() { return Queue().s_lstPostData.size(); }

bool NetWorkUtils::isHasNetwork() {
  return engine::Device::Facts().internetReachability != engine::NetworkReachability::NotReachable;
}

bool NetWorkUtils::isDataNetwork() {
  return engine::Device::Facts().internetReachability ==
         engine::NetworkReachability::ReachableViaCarrierDataNetwork;
}

engine::Routine NetWorkUtils::doPostUrl(std::shared_ptr<PostData> post, std::uint64_t generation) {
  const Quillon::Logger& dev = GameLog::Dev();
  const std::string body = FormBody(post->keys, post->vals);
  // Builds the body a second time with masking on, so the log never receives the text that is
  // sent.
  dev.Debug("postURL:{0} \npars:{1}", post->url, FormBody(post->keys, post->vals, true));

  Quillon::HttpTransfer::Options options;
  options.url = post->url;
  options.postBody = body;
  options.contentType = std::string(kContentType);
  // A reply such as a 500 then arrives with its status and body, and is handled by the status
  // branch below.
  options.deliverErrorReplies = true;
  options.totalTimeoutSeconds = static_cast<long>(kTimeoutSeconds);
  // Declared before the transfer that writes to it, so it is destroyed after the transfer.
  ReplySink sink;
  auto transfer = std::make_unique<Quillon::HttpTransfer>(std::move(options), sink);
  const double deadline = engine::Time::realtimeSinceStartupAsDouble() + kTimeoutSeconds;
  const auto dropped = [generation] { return Queue().generation != generation; };
  bool timedOut = false;
  // Ends on the first of three events: the transfer is done, the deadline has passed, or the
  // request was dropped.
  co_await engine::WaitUntil([&] {
    timedOut = engine::Time::realtimeSinceStartupAsDouble() >= deadline;
    return transfer->ended() || timedOut || dropped();
  });
  // Read before the reset, which leaves the pointer null.
  const bool ended = transfer->ended();
  transfer.reset();  // cancels a transfer still running and waits for its worker
  if (dropped()) co_return;
  co_await engine::NextFrame();
  // DropPending may have been called during the frame just waited for, so the generation is
  // compared again.
  if (dropped()) co_return;

  std::string reply(ERROR);
  const std::string error =
      ended ? sink.error() : "no reply within " + std::to_string(int(kTimeoutSeconds)) + " s";
  const long status = sink.status();
  if (!error.empty()) {
    // A status can be known even though the request failed, for instance when the time ran out in
    // the middle of the body.
    if (status != 0) dev.Error("postURL:{0} StatusCode:{1}", post->url, status);
    dev.Error("postURL:{0} postUrl error:{1}", post->url, error);
  } else if (status != 200) {
    dev.Error("postUrl error.{0}\r\n{1}", status, MaskedReply(sink.body()));
  } else {
    reply = sink.body();
    dev.Debug("postUrl url:{0} text:{1}", post->url, MaskedReply(reply));
  }
  // An exception from the callback is logged and goes no further; otherwise the lines below would
  // be skipped and the requests behind this one would never be sent.
  try {
    if (post->callBack) post->callBack(reply);
  } catch (...) {
    Quillon::LogCaughtFailure(dev, "postUrl callback of " + post->url);
  }
  // The callback itself may have called DropPending; the queue then belongs to a newer generation.
  if (dropped()) co_return;
  PostQueue& queue = Queue();
  // Removed only now, after the callback, so that a request posted from inside it waits its turn.
  if (!queue.s_lstPostData.empty() && queue.s_lstPostData.front() == post) queue.s_lstPostData.pop_front();
  postNext();
}

}  // namespace game
