// A queue backed by a list, with indexed access (the on-screen console keeps its lines in one).
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Quillon {

// Dequeuing, peeking or indexing outside the items is a fault of the caller and throws std::out_of_range.
template <typename T>
class QueueList {
 public:
  // Appends the item; its position is the count before the append.
  int Enqueue(T item) {
    m_list.push_back(std::move(item));
    return static_cast<int>(m_list.size()) - 1;
  }

  T Dequeue() {
    T item = std::move(CheckedAt(0));
    m_list.erase(m_list.begin());
    return item;
  }

  const T& Peek() const { return m_list.at(0); }

  int Count() const { return static_cast<int>(m_list.size()); }
  int GetCount() const { return Count(); }

  T& operator[](int index) { return CheckedAt(index); }
  const T& operator[](int index) const { return m_list.at(CheckedIndex(index)); }
  const T& GetItem(int index) const { return (*this)[index]; }

  // A position at or past the end gives nothing.
  std::optional<T> RemoveAt(int position) {
    if (position >= Count()) return std::nullopt;
    T item = std::move(CheckedAt(position));
    m_list.erase(m_list.begin() + position);
    return item;
  }

  bool Remove(const T& item) {
    auto found = std::find(m_list.begin(), m_list.end(), item);
    if (found == m_list.end()) return false;
    m_list.erase(found);
    return true;
  }

  bool Contains(const T& item) const { return std::find(m_list.begin(), m_list.end(), item) != m_list.end(); }

  void Clear() { m_list.clear(); }

  std::vector<T>& GetList() { return m_list; }
  const std::vector<T>& GetList() const { return m_list; }

  std::string ToString() const { return "Count=" + std::to_string(m_list.size()); }

  // Visits positions 0 up to the count taken when the enumeration starts; items appended meanwhile are not
  // visited.
  class Enumeration {
   public:
    class Iterator {
     public:
      Iterator(const QueueList* queue, int index) : m_queue(queue), m_index(index) {}
      const T& operator*() const { return (*m_queue)[m_index]; }
      Iterator& operator++() {
        ++m_index;
        return *this;
      }
      bool operator==(const Iterator& other) const { return m_index == other.m_index; }

     private:
      const QueueList* m_queue;
      int m_index;
    };

    explicit Enumeration(const QueueList* queue) : m_queue(queue), m_count(queue->Count()) {}
    Iterator begin() const { return Iterator(m_queue, 0); }
    Iterator end() const { return Iterator(m_queue, m_count); }

   private:
    const QueueList* m_queue;
    int m_count;
  };

  Enumeration Enumerate() const { return Enumeration(this); }
  typename Enumeration::Iterator begin() const { return Enumerate().begin(); }
  typename Enumeration::Iterator end() const { return Enumerate().end(); }

 private:
  std::size_t CheckedIndex(int index) const {
    if (index < 0 || index >= Count()) throw std::out_of_range("QueueList index " + std::to_string(index));
    return static_cast<std::size_t>(index);
  }
  T& CheckedAt(int index) { return m_list[CheckedIndex(index)]; }

  std::vector<T> m_list;
};

}  // namespace Quillon
