/*
 * Hands frames to the sink at once or after a delay on the peer's clock. Delayed ones wait in
 * m_pending under m_mutex; no timer runs here, so they leave only when SendDue is called. The sink
 * runs outside that lock and may therefore call back into the outbox.
 */
#include "tools/devpeer/outbox.h"

#include <algorithm>

#include "tools/devpeer/peer_clock.h"

namespace devpeer {

Outbox::Outbox(const PeerClock& clock, Sink sink) : m_clock(clock), m_sink(std::move(sink)) {}

void Outbox::Send(const pb::msg_base& message) { SendBody(message._msgid(), message.Serialize()); }

void Outbox::SendBody(std::int32_t msgId, const std::string& body) { m_sink(msgId, body); }

void Outbox::Push(const pb::msg_base& message, std::chrono::milliseconds delay, std::string tag) {
  PushBody(message._msgid(), message.Serialize(), delay, std::move(tag));
}

void Outbox::PushBody(std::int32_t msgId, std::string body, std::chrono::milliseconds delay,
                      std::string tag) {
  {
    std::lock_guard lock(m_mutex);
    // A negative delay counts as 0. At clock 1000, a delay of 250 falls due at 1250.
    m_pending.push_back({m_clock.NowMs() + std::max<std::int64_t>(delay.count(), 0), m_pushed++, msgId,
                         std::move(body), std::move(tag)});
  }
  // Goes through the queue so that overdue pushes leave first; the lock is released above because
  // SendDue takes it again.
  if (delay.count() <= 0) SendDue();
}

void Outbox::Drop(const std::string& tag) {
  if (tag.empty()) return;  // untagged pushes belong to no stream
  std::lock_guard lock(m_mutex);
  std::erase_if(m_pending, [&tag](const Pending& push) { return push.tag == tag; });
}

void Outbox::SendDue() {
  std::vector<Pending> due;
  {
    std::lock_guard lock(m_mutex);
    const std::int64_t now = m_clock.NowMs();
    const auto firstLater = std::stable_partition(m_pending.begin(), m_pending.end(),
                                                  [now](const Pending& push) { return push.dueMs <= now; });
    due.assign(std::make_move_iterator(m_pending.begin()), std::make_move_iterator(firstLater));
    m_pending.erase(m_pending.begin(), firstLater);
  }
  // The queue is in push order, not due order: (due 1200, order 3), (1100, 4), (1200, 5) leave as
  // 4, 3, 5.
  std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    return a.dueMs != b.dueMs ? a.dueMs < b.dueMs : a.order < b.order;
  });
  for (const Pending& push : due) m_sink(push.msgId, push.body);
}

std::size_t Outbox::Waiting() const {
  std::lock_guard lock(m_mutex);
  return m_pending.size();
}

// An empty tag counts the untagged pushes here, whereas Drop ignores it.
std::size_t Outbox::Waiting(const std::string& tag) const {
  std::lock_guard lock(m_mutex);
  return static_cast<std::size_t>(std::count_if(m_pending.begin(), m_pending.end(),
                                                [&tag](const Pending& push) { return push.tag == tag; }));
}

}  // namespace devpeer
