// Requests to the account centre: form POSTs sent one at a time in the order they were made, each answered
// on the main thread with the reply text, or ERROR. The return codes of the replies, and their texts in three
// languages.
//
//   postUrl(url, keys, vals, cb)  queued; sent once every request before it has been answered. The body
//                                 holds each pair whose name and value are both present, in order, form-
//                                 encoded ("a=1&b=x%20y"), as "application/x-www-form-urlencoded;
//                                 charset=utf-8"
//   cb(reply)                     exactly once: the body of a 200 reply; ERROR for any other status, a
//                                 transport failure, a reply over HttpRecordLimits::kMaxBytes or no answer
//                                 within kTimeoutSeconds of real time (the requests behind it then go on)
//   DropPending()                 at relogin: the requests of the old login are given up and their
//                                 callbacks never run
//
// The debug log shows each address and body with the values of secret and personal fields as asterisks;
// replies are logged with such members masked, or only by length when they are not JSON. Addresses other
// than http(s) fail with ERROR and are never opened. Main thread only; needs the application object.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/routine.h"

namespace game {

// Return codes in a reply's "retcode"; 0 is success.
struct ServerConst {
  static constexpr std::int32_t ERROR_PARAM = 5201;
  static constexpr std::int32_t ERROR_NAME_EMPTY = 5202;
  static constexpr std::int32_t ERROR_NAME_EXIST = 5203;
  static constexpr std::int32_t ERROR_PASSWORD = 5205;
  static constexpr std::int32_t ERROR_MAINTAIN = 5206;
  static constexpr std::int32_t ERROR_BACKLIST = 5208;
  static constexpr std::int32_t ERROR_SPECIAL_STR = 5209;
  static constexpr std::int32_t ERROR_DIRTY_ROWD = 5210;
  static constexpr std::int32_t ERROR_ACCOUNT_ISBINDED = 5211;
  static constexpr std::int32_t ERROR_ACCOUNT_BLOCKED = 5212;
  static constexpr std::int32_t ERROR_DATA = 5213;
  static constexpr std::int32_t ERROR_CONFIG = 5214;
  static constexpr std::int32_t ERROR_VERSION = 5215;
  static constexpr std::int32_t ERROR_RES_VERSION = 5216;
};

// One queued request.
struct PostData {
  // A form value: absent, a number (written in plain decimal) or a text.
  using Value = std::variant<std::monostate, std::int64_t, std::string>;
  using CallBack = std::function<void(const std::string& reply)>;

  std::string url;
  std::vector<std::optional<std::string>> keys;
  std::vector<Value> vals;
  CallBack callBack;
};

// The account centre's texts in three languages.
struct HttpLangue {
  // The text of the current locale in desc read as a LangueDesc: zhCN and zhTW their own, every other
  // locale enUS. A desc that is not such a JSON object is a plain text, shown as it is.
  static std::string GetDesc(std::string_view desc);
  static std::string GetDesc(std::string_view desc, std::string_view localeName);
};

class NetWorkUtils {
 public:
  static constexpr std::string_view ERROR = "ERROR";
  static constexpr std::string_view kContentType = "application/x-www-form-urlencoded; charset=utf-8";
  static constexpr double kTimeoutSeconds = 30.0;

  static void postUrl(std::string url, std::vector<std::optional<std::string>> keys,
                      std::vector<PostData::Value> vals, PostData::CallBack callBack);
  static void DropPending();
  // Requests queued, the one in flight included.
  static std::size_t Pending();

  static bool isHasNetwork();
  static bool isDataNetwork();

  // The form body of the pairs; masked, the values of secret and personal fields are asterisks.
  static std::string FormBody(const std::vector<std::optional<std::string>>& keys,
                              const std::vector<PostData::Value>& vals, bool masked = false);
  // A reply as the log shows it.
  static std::string MaskedReply(std::string_view reply);
  // Whether a form field or reply member carries a secret (any word of its name is token, password, pwd,
  // secret, key, sign ...) or a person's name or number (by the whole name), ignoring case; such a member
  // is masked whatever its value's type.
  static bool IsSensitiveField(std::string_view name);

 private:
  static void postNext();
  static engine::Routine doPostUrl(std::shared_ptr<PostData> post, std::uint64_t generation);
};

}  // namespace game
