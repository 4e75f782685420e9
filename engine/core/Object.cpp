/*
 * Gives each new object its own life token and an id counted atomically from 1.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {

int NextInstanceId() {
    static std::atomic<int> next{1};
    return next.fetch_add(1);
}

}  // namespace

Object::Object() : _life(std::make_shared<const char>('\0')), _instanceId(NextInstanceId()) {}

}  // namespace engine
