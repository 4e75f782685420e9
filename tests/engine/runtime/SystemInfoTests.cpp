/*
 * Checks that a device id is made once per data folder and kept there. The tests imitate separate
 * runs of a program by constructing and destroying engines over temporary folders, since the id
 * belongs to the persistent data path and not to the process. DeviceUniqueIdentifier takes no
 * engine argument, so an Engine must be alive when an id is wanted.
 */
#include "engine/runtime/SystemInfo.h"

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

engine::EngineSettings WithData(const std::filesystem::path& data) {
    engine::EngineSettings settings;
    settings.persistentDataPath = data;
    return settings;
}

// The length test also rejects the empty answer that is given without an engine.
bool IsHexId(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(SystemInfoTests, TheDeviceIdIsOneRandomIdPerInstallation) {
    EXPECT_EQ(engine::SystemInfo::DeviceUniqueIdentifier(), "") << "no engine";
    testing_support::TempFolder first;
    testing_support::TempFolder second;
    std::string id;
    {
        // The block ends this engine before the next one starts, so an equal id later on must have
        // come from the folder.
        engine::Engine running(WithData(first.Path()));
        id = engine::SystemInfo::DeviceUniqueIdentifier();
        EXPECT_TRUE(IsHexId(id)) << id;
        EXPECT_EQ(engine::SystemInfo::DeviceUniqueIdentifier(), id);
    }
    {
        engine::Engine running(WithData(first.Path()));
        EXPECT_EQ(engine::SystemInfo::DeviceUniqueIdentifier(), id) << "the next run of the installation";
    }
    {
        engine::Engine running(WithData(second.Path()));
        const std::string other = engine::SystemInfo::DeviceUniqueIdentifier();
        EXPECT_TRUE(IsHexId(other));
        EXPECT_NE(other, id) << "another installation";
    }
}

TEST(SystemInfoTests, AStoredTextThatIsNoIdIsReplaced) {
    testing_support::TempFolder data;
    data.Write("device-id.txt", "../../etc/not-an-id");
    engine::LogCapture log;
    engine::Engine running(WithData(data.Path()));
    const std::string id = engine::SystemInfo::DeviceUniqueIdentifier();
    EXPECT_TRUE(IsHexId(id)) << id;
    EXPECT_EQ(log.Count(engine::LogType::Warning, "[SystemInfo] The stored device id is not one: a new one is made"),
              1u);
    // The whole file must equal the new id: the rejected text is overwritten, not appended to.
    EXPECT_EQ(engine::FileSystem::ReadAllText(data / "device-id.txt"), id);
}

}  // namespace
