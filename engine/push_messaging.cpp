#include "engine/push_messaging.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <utility>

namespace engine {

namespace {

std::string RandomToken() {
  std::random_device device;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string token;
  for (int i = 0; i < 64; ++i) token += "0123456789abcdef"[digit(device)];
  return token;
}

// The service's thread: made on first use and kept for the process, like the platform's.
class ServiceThread {
 public:
  void Post(std::function<void()> task) {
    std::lock_guard lock(m_mutex);
    if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
    m_tasks.push_back(std::move(task));
    ++m_posted;
    m_changed.notify_all();
  }

  void Flush() {
    std::unique_lock lock(m_mutex);
    if (std::this_thread::get_id() == m_thread.get_id()) return;  // a listener's own flush would wait forever
    const std::uint64_t target = m_posted;
    m_changed.wait(lock, [&] { return m_done >= target; });
  }

 private:
  [[noreturn]] void Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
      m_changed.wait(lock, [&] { return !m_tasks.empty(); });
      std::function<void()> task = std::move(m_tasks.front());
      m_tasks.pop_front();
      lock.unlock();
      task();
      lock.lock();
      ++m_done;
      m_changed.notify_all();
    }
  }

  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<std::function<void()>> m_tasks;
  std::uint64_t m_posted = 0;
  std::uint64_t m_done = 0;
  std::thread m_thread;
};

struct Service {
  ServiceThread thread;
  Event<std::string> tokenReceived;
  Event<PushMessage> messageReceived;
  std::mutex mutex;  // guards the provider and the token
  PushMessaging::Provider provider;
  std::optional<std::string> token;
};

// Never destroyed, so that the thread never outlives its state.
Service& PushMessagingCurrent() {
  static Service* const service = new Service();
  return *service;
}

std::string KnownToken() {
  Service& service = PushMessagingCurrent();
  std::lock_guard lock(service.mutex);
  if (!service.token) service.token = service.provider.token.empty() ? RandomToken() : service.provider.token;
  return *service.token;
}

}  // namespace

void PushMessaging::CheckDependencies(AvailabilityAnswer answer) {
  Service& service = PushMessagingCurrent();
  PushMessaging::Provider provider;
  {
    std::lock_guard lock(service.mutex);
    provider = service.provider;
  }
  service.thread.Post([answer = std::move(answer), provider = std::move(provider)] {
    if (answer) answer(provider.available, provider.status);
  });
}

Connection PushMessaging::AddTokenListener(TokenListener listener) {
  Service& service = PushMessagingCurrent();
  Connection connection = service.tokenReceived.Add(listener);
  if (!connection) return connection;
  // A new subscriber hears the token the service already holds, as a platform's service tells it.
  service.thread.Post([listener = std::move(listener), connection] {
    if (connection.connected()) listener(KnownToken());
  });
  return connection;
}

Connection PushMessaging::AddMessageListener(MessageListener listener) {
  return PushMessagingCurrent().messageReceived.Add(std::move(listener));
}

void PushMessaging::SetProvider(Provider provider) {
  Service& service = PushMessagingCurrent();
  std::lock_guard lock(service.mutex);
  service.provider = std::move(provider);
  service.token.reset();
}

void PushMessaging::DeliverToken(std::string token) {
  Service& service = PushMessagingCurrent();
  service.thread.Post([token = std::move(token)] {
    Service& current = PushMessagingCurrent();
    {
      std::lock_guard lock(current.mutex);
      current.token = token;
    }
    current.tokenReceived.Invoke(token);
  });
}

void PushMessaging::DeliverMessage(PushMessage message) {
  PushMessagingCurrent().thread.Post(
      [message = std::move(message)] { PushMessagingCurrent().messageReceived.Invoke(message); });
}

void PushMessaging::Flush() { PushMessagingCurrent().thread.Flush(); }

void PushMessaging::Reset() {
  Service& service = PushMessagingCurrent();
  service.thread.Flush();
  service.tokenReceived.Clear();
  service.messageReceived.Clear();
  std::lock_guard lock(service.mutex);
  service.provider = Provider();
  service.token.reset();
}

}  // namespace engine
