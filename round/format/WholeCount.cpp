#include "round/format/WholeCount.h"

#include <limits>

uint64_t WholeCount(double value) {
    if (!(value > 0)) return 0;
    // 2^64 as a double: every double below it fits.
    if (value >= static_cast<double>(std::numeric_limits<uint64_t>::max())) return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(value);
}
