// Collection helpers: chunks of a list, sums, the game's in-place shuffle, and the combinations and
// permutations of an array.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/random.h"
#include "engine/result.h"

namespace game {

class CollectionUtils {
 public:
  // Consecutive chunks of `num` items, the last one shorter when the count is not a multiple; no chunks
  // for an empty source. A size below 1 is refused.
  template <class T>
  static engine::Result<std::vector<std::vector<T>>> SplitList(std::span<const T> lstSource,
                                                               std::int32_t num) {
    if (num < 1) return engine::Error{"a chunk size below 1: " + std::to_string(num)};
    std::vector<std::vector<T>> chunks;
    const auto size = static_cast<std::size_t>(num);
    for (std::size_t at = 0; at < lstSource.size(); at += size) {
      const std::size_t end = std::min(lstSource.size(), at + size);
      chunks.emplace_back(lstSource.begin() + at, lstSource.begin() + end);
    }
    return chunks;
  }
  template <class T>
  static engine::Result<std::vector<std::vector<T>>> SplitList(const std::vector<T>& lstSource,
                                                               std::int32_t num) {
    return SplitList(std::span<const T>(lstSource), num);
  }

  static std::int32_t SumListInt(std::span<const std::int32_t> lst) {
    std::int32_t sum = 0;
    for (const std::int32_t value : lst) sum += value;
    return sum;
  }
};

class ListExtension {
 public:
  // In place, on the engine's shared random source: each item, first to last, swaps with one at a uniform
  // index of the whole list. Not every order is equally likely; the game has always shuffled so.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) std::swap(list[i], list[engine::Random::Shared().Range(0, count)]);
  }
};

template <class T>
class PermutationAndCombination {
 public:
  using Arrays = std::vector<std::vector<T>>;

  // Every choice of n elements, their indices rising, in lexicographic order of the index tuples; none when
  // t has fewer than n elements.
  static std::optional<Arrays> GetCombination(const std::vector<T>& t, std::int32_t n) {
    if (n < 0 || t.size() < static_cast<std::size_t>(n)) return std::nullopt;
    Arrays all;
    std::vector<T> chosen;
    Choose(t, 0, static_cast<std::size_t>(n), chosen, all);
    return all;
  }

  // Every ordering of the elements from startIndex to endIndex (the rest in place), by the swap recursion;
  // none when the range reaches outside the array.
  static std::optional<Arrays> GetPermutation(const std::vector<T>& t, std::int32_t startIndex,
                                              std::int32_t endIndex) {
    if (startIndex < 0 || endIndex > static_cast<std::int32_t>(t.size()) - 1) return std::nullopt;
    Arrays all;
    std::vector<T> working = t;
    Permute(working, startIndex, endIndex, all);
    return all;
  }
  static std::optional<Arrays> GetPermutation(const std::vector<T>& t) {
    return GetPermutation(t, 0, static_cast<std::int32_t>(t.size()) - 1);
  }
  // Each combination of n elements in all its orders, combinations in the order above.
  static std::optional<Arrays> GetPermutation(const std::vector<T>& t, std::int32_t n) {
    auto combinations = GetCombination(t, n);
    if (!combinations) return std::nullopt;
    Arrays all;
    for (const std::vector<T>& combination : *combinations) {
      if (auto orders = GetPermutation(combination)) all.insert(all.end(), orders->begin(), orders->end());
    }
    return all;
  }

  static void Swap(T& a, T& b) { std::swap(a, b); }

 private:
  static void Choose(const std::vector<T>& t, std::size_t from, std::size_t n, std::vector<T>& chosen,
                     Arrays& all) {
    if (chosen.size() == n) {
      all.push_back(chosen);
      return;
    }
    for (std::size_t i = from; i + (n - chosen.size()) <= t.size(); ++i) {
      chosen.push_back(t[i]);
      Choose(t, i + 1, n, chosen, all);
      chosen.pop_back();
    }
  }

  static void Permute(std::vector<T>& t, std::int32_t startIndex, std::int32_t endIndex, Arrays& all) {
    if (startIndex == endIndex) {
      all.push_back(t);
      return;
    }
    for (std::int32_t i = startIndex; i <= endIndex; ++i) {
      Swap(t[startIndex], t[i]);
      Permute(t, startIndex + 1, endIndex, all);
      Swap(t[startIndex], t[i]);
    }
  }
};

}  // namespace game
