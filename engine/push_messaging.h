// The platform's push-messaging service: whether it can run, the device's registration token, and the
// messages that arrive for the device. Headless, it is a stand-in service with a thread of its own, on which
// it answers and delivers, as a platform's service does on its threads.
//
//   CheckDependencies(answer)   answer(available, status) on the service's thread, from the provider
//   TokenReceived               the registration token, on the service's thread: once to each listener added
//                               while a token is known (at once, queued), and to every listener whenever
//                               the platform renews it (DeliverToken)
//   MessageReceived             the sender of a message that arrived (DeliverMessage), on the service's
//   thread
//
// The stand-in's token is the provider's, or else one made at random once per process. Listeners may be
// added and removed from any thread.
#pragma once

#include <functional>
#include <string>

#include "engine/callback.h"

namespace engine {

struct PushMessage {
  std::string from;  // the sender
};

class PushMessaging {
 public:
  using AvailabilityAnswer = std::function<void(bool available, std::string status)>;
  using TokenListener = Callback<void(std::string token)>;
  using MessageListener = Callback<void(PushMessage message)>;

  static void CheckDependencies(AvailabilityAnswer answer);
  static Connection AddTokenListener(TokenListener listener);
  static Connection AddMessageListener(MessageListener listener);

  // The platform's (or a test's) side.
  struct Provider {
    bool available = true;
    std::string status = "Available";
    std::string token;  // empty: one made at random
  };
  static void SetProvider(Provider provider);
  static void DeliverToken(std::string token);
  static void DeliverMessage(PushMessage message);
  // Waits until everything queued so far has been delivered.
  static void Flush();
  // Everything queued delivered, then no listeners and the default provider (tests).
  static void Reset();
};

}  // namespace engine
