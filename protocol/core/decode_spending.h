// What the decodes of one thread charge against their decoded budgets, totalled while a DecodeSpending
// lives: a reader of many bodies (a record file) bounds them together by giving each the budget that is
// left. Scopes nest; the innermost one totals.
//
//   DecodeSpending spent;  msg.Decode(body, {.maxDecodedBytes = left});  left -= spent.Bytes();
#pragma once

#include <cstddef>

namespace pb {

class DecodeSpending {
 public:
  DecodeSpending() : m_outer(s_current) { s_current = this; }
  ~DecodeSpending() { s_current = m_outer; }
  DecodeSpending(const DecodeSpending&) = delete;
  DecodeSpending& operator=(const DecodeSpending&) = delete;

  // Charged since construction.
  std::size_t Bytes() const { return m_bytes; }

  // The decoder's report of one body, whether or not it decoded.
  static void Charge(std::size_t bytes) {
    if (s_current) s_current->m_bytes += bytes;
  }

 private:
  DecodeSpending* m_outer;
  std::size_t m_bytes = 0;
  static inline thread_local DecodeSpending* s_current = nullptr;
};

}  // namespace pb
