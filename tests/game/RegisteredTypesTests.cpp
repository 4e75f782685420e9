#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "tests/support/RegisteredTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Component lookups trust each type's registered base: over every type of the game, it must be the class's own.
TEST(RegisteredTypesTests, EveryGameTypeIsTheTypeOfExactlyTheRegisteredClassesItDerivesFrom) {
    engine::Engine engine;
    ASSERT_NE(engine::TypeRegistry::Find("DisplayCard"), nullptr);
    EXPECT_EQ(testing_support::RegisteredBaseMismatches(), std::vector<std::string>{});
}

}  // namespace
