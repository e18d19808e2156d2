/*
 * Reads one currency amount by using the kind's number to pick a member function from a table.
 */
#include "protocol/core/money_lookup.h"

#include <iterator>

namespace pb {

namespace {

using Amount = std::int64_t (DMoney::*)() const;

// Index n - 1 holds the reader of kind n.
constexpr Amount kAmountOfKind[] = {
    &DMoney::Coin,    &DMoney::Gold,    &DMoney::Act,     &DMoney::Exp,     &DMoney::Money5,
    &DMoney::Money6,  &DMoney::Money7,  &DMoney::Money8,  &DMoney::Money9,  &DMoney::Money10,
    &DMoney::Money11, &DMoney::Money12, &DMoney::Money13, &DMoney::Money14, &DMoney::Money15,
    &DMoney::Money16, &DMoney::Money17, &DMoney::Money18, &DMoney::Money19, &DMoney::Money20,
    &DMoney::Money21,
};

}  // namespace

std::int64_t MoneyAmount(const DMoney* money, EMoney kind) {
  const auto number = static_cast<std::int32_t>(kind);
  // The range is checked before indexing: 0 would give index -1 and 22 would run past the 21
  // entries. The upper bound follows the table's length.
  if (money == nullptr || number < 1 || number > static_cast<std::int32_t>(std::size(kAmountOfKind)))
    return 0;
  return (money->*kAmountOfKind[number - 1])();
}

}  // namespace pb
