// Work that must stay linear, shown without a deadline: the calling thread's CPU time per unit of input at
// two sizes 16 times apart, each the least of a few runs so that a shared machine does not decide. The
// ratio is near 1 for linear work and near 16 for quadratic work.
#pragma once

#include <cstddef>
#include <functional>

namespace engine::testing {

double CostGrowth(const std::function<void(std::size_t size)>& work, std::size_t smallSize);

}  // namespace engine::testing
