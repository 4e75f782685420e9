/*
 * Creates the shared stream on first use, seeded once from std::random_device.
 */
#include "engine/math/Random.h"

#include <random>

namespace engine {

RandomSource& Random::Shared() {
    static RandomSource shared(static_cast<int>(std::random_device{}()));
    return shared;
}

}  // namespace engine
