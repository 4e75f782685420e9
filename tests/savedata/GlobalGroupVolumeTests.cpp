/*
 * Sends the player's sound volumes through the volume handler and looks for them in the save data
 * facade, the global group and the device store, which share the same plain keys. It then takes
 * exclusive access to the save data and checks that a new volume is refused there but kept by the
 * handler.
 */
#include "savedata/facade/SaveDataFacade.h"

#include "framework/services/SaveDataService.h"
#include "framework/sound/SoundVolumeHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/DeviceStore.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

using BraskEngine::SaveDataService;
using BraskEngine::SoundVolumeHandler;
using BraskEngine::SaveData::SaveDataFacade;

namespace {

// Has no content because its address alone identifies the owner of the lock.
struct Holder {};

// The fallback 0.5 differs from the volumes set in the tests, so a stored value can be told from a
// missing one.
float SavedMusicVolume() { return SaveDataService::GlobalSaveDataGroup()->GetFloat("SOUND_MUSVOL", 0.5f); }

// The framework's settings reach the global group: the player's volumes survive a restart.
TEST(GlobalGroupVolumeTests, TheVolumesAreKeptInTheGlobalGroup) {
    engine::Engine engine;
    engine::LogCapture log;
    EXPECT_EQ(SavedMusicVolume(), 0.5f);
    auto* handler = engine::GameObject::Create("SoundVolumeHandler").AddComponent<SoundVolumeHandler>();
    handler->SetMusicVolume(0.3f);
    handler->SetSFXVolume(0.9f);
    EXPECT_TRUE(SaveDataFacade::HasKey("SOUND_MUSVOL"));
    EXPECT_EQ(SaveDataFacade::GetFloat("SOUND_MUSVOL", 0.0f), 0.3f);
    EXPECT_EQ(SaveDataFacade::GetFloat("SOUND_SFXVOL", 0.0f), 0.9f);
    EXPECT_EQ(engine::DeviceStore::GetFloat("SOUND_MUSVOL"), 0.3f) << "plain keys of the global group";
    EXPECT_EQ(SavedMusicVolume(), 0.3f);

    // A second handler was never given a volume itself, so the values it reports must come from
    // the save data.
    auto* later = engine::GameObject::Create("Later").AddComponent<SoundVolumeHandler>();
    float music = 0.0f;
    float sfx = 0.0f;
    later->GetVolumeSliderValues(music, sfx);
    EXPECT_EQ(music, 0.3f);
    EXPECT_EQ(sfx, 0.9f);
    EXPECT_EQ(log.CountOfType(engine::LogType::Error), 0u);
}

// While another owner holds the save data, the volume still changes for the run but is not saved.
TEST(GlobalGroupVolumeTests, ALockedSaveDataRefusesTheVolumeButTheRunKeepsIt) {
    engine::Engine engine;
    engine::LogCapture log;
    auto* handler = engine::GameObject::Create("SoundVolumeHandler").AddComponent<SoundVolumeHandler>();
    const Holder holder;
    ASSERT_TRUE(SaveDataFacade::RequestExclusiveAccess(&holder));
    handler->SetMusicVolume(0.2f);
    EXPECT_EQ(log.Count(engine::LogType::Error, "[SaveDataFacade] SetFloat: Save data is locked!"), 1u);
    float music = 0.0f;
    float sfx = 0.0f;
    handler->GetVolumeSliderValues(music, sfx);
    EXPECT_EQ(music, 0.2f);
    EXPECT_FALSE(SaveDataFacade::HasKey("SOUND_MUSVOL"));
    // Released with the same address that took the lock.
    SaveDataFacade::ReleaseExclusiveAccess(&holder);
}

}  // namespace
