/*
 * Builds an engine on the shipped game's settings, then reads the build facts through free
 * functions that take no engine, so the engine must exist before the first read.
 */
#include "framework/lifecycle/OrvikBuildInfo.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace BuildInfo = BraskEngine::OrvikBuildInfo;

namespace {

// The shipped record holds every fact with its default, and its numbers read as integers without a word.
TEST(ShippedBuildInfoTests, TheShippedRecordHoldsTheDefaults) {
    testing_support::TempFolder data;
    // Declared before the engine, so messages logged while it is constructed count too.
    engine::LogCapture log;
    engine::Engine game(testing_support::ShippedGameSettings(data.Path()));
    EXPECT_EQ(BuildInfo::_pAppName(), "TAVRIN");
    // A missing record yields the very text it is compared with, so absence fails here.
    EXPECT_NE(BuildInfo::GetData().value_or(""), "") << "the resource BuildInfo is shipped";
    EXPECT_EQ(BuildInfo::_pBuildDate(), "1985-08-26 01:20:00");
    EXPECT_EQ(BuildInfo::_pPlatform(), "Web");
    EXPECT_EQ(BuildInfo::_pTitle(), "Project Title");
    EXPECT_FALSE(BuildInfo::_pSplitApk());
    EXPECT_EQ(BuildInfo::_pVersionAsInteger(), 0);
    EXPECT_EQ(BuildInfo::_pBambooVersionAsInteger(), 0);
    EXPECT_TRUE(BuildInfo::_pLanguages().empty());
    // Counts messages of every type, so even a plain log line fails.
    EXPECT_EQ(log.Messages().size(), 0u);
}

}  // namespace
