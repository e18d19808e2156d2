// The amount of one currency kind in a money record, for kinds read from tables and cost records.
#pragma once

#include <cstdint>

#include "protocol/core/money.msg.h"

namespace pb {

// Kind n is the member with field number n (Coin 1 to Money21 21). MinMoney, MaxMoney and every other
// number name no currency and read 0, as does a missing record (no snapshot yet, or none sent).
std::int64_t MoneyAmount(const DMoney* money, EMoney kind);

}  // namespace pb
