#pragma once

#include <cstdint>
#include <vector>

namespace kuvo {

// The primes up to and including `limit`, in increasing order.
std::vector<std::uint32_t> primesupto(std::uint32_t limit);

} // namespace kuvo
