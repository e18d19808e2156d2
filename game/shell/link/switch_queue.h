// A double-buffered queue that hands items from one producer thread to one consumer thread: the producer
// pushes onto the produce queue, the consumer switches the two queues once and then pops the consume queue
// until it is empty.
#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace game {

template <class T>
class SwitchQueue {
 public:
  // The capacity is a size hint; the queues grow past it.
  explicit SwitchQueue(int capacity) : m_capacity(capacity > 0 ? static_cast<std::size_t>(capacity) : 0) {}

  // Producer.
  void Push(T item) {
    std::lock_guard lock(m_mutex);
    m_produceQueue->push_back(std::move(item));
  }
  // Consumer: what was pushed since the last switch becomes the consume queue.
  void Switch() {
    std::lock_guard lock(m_mutex);
    std::swap(m_produceQueue, m_consumeQueue);
  }
  // Consumer; throws std::out_of_range when the consume queue is empty.
  T Pop() {
    if (m_consumeQueue->empty()) throw std::out_of_range("SwitchQueue: Pop on an empty queue");
    T item = std::move(m_consumeQueue->front());
    m_consumeQueue->pop_front();
    return item;
  }
  bool Empty() const { return m_consumeQueue->empty(); }
  std::size_t capacity() const { return m_capacity; }

 private:
  std::size_t m_capacity;
  std::mutex m_mutex;
  std::deque<T> m_first;
  std::deque<T> m_second;
  // Swapped under the lock; the consumer alone reads m_consumeQueue between switches.
  std::deque<T>* m_produceQueue = &m_first;
  std::deque<T>* m_consumeQueue = &m_second;
};

}  // namespace game
