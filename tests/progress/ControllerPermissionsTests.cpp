/*
 * Checks the set of unlocked features, which the controller keeps as bits of a 64-bit number and
 * saves in the current slot. Tests set, toggle or clear features through static calls, then
 * compare CheckPermission() with the raw saved number. FeatureUnlocks asks the same controller, so
 * without a live one both report features as locked.
 */
#include "progress/permissions/ControllerPermissions.h"

#include "progress/save/CurrentSaveSlot.h"
#include "round/services/FeatureUnlocks.h"
#include "tests/progress/ProgressTestSupport.h"

#include "engine/core/Objects.h"

#include <gtest/gtest.h>

using GameDefines::eFeature;

namespace {

// -1 stands for nothing saved yet, which keeps it apart from a saved empty set of 0.
int64_t SavedFlags() { return CurrentSaveSlot::GetLong(ControllerPermissions::SAVE_KEY_PERMISSIONS, -1); }

}  // namespace

TEST_F(ProgressTests, AFreshProfileHasOnlyNoneUnlocked) {
    Start();
    EXPECT_TRUE(ControllerPermissions::CheckPermission(eFeature::NONE));
    for (int f = 1; f <= static_cast<int>(eFeature::MAP_SCROLL); ++f)
        EXPECT_FALSE(ControllerPermissions::CheckPermission(static_cast<eFeature>(f))) << f;
    EXPECT_FALSE(CurrentSaveSlot::HasKey(ControllerPermissions::SAVE_KEY_PERMISSIONS));
}

// NONE holds bit 0 and SHOP bit 11, so the saved number is 1 + 2048 = 2049. Setting a feature that
// is already set changes nothing, whereas ToggleFlag() flips the bit whatever it was.
TEST_F(ProgressTests, SettingAPermissionFlipsItsBitOnceAndSavesIt) {
    Start();
    ControllerPermissions::SetPermission(eFeature::SHOP, true);
    EXPECT_EQ(SavedFlags(), 1 + (int64_t{1} << 11));
    ControllerPermissions::SetPermission(eFeature::SHOP, true);
    EXPECT_EQ(SavedFlags(), 1 + (int64_t{1} << 11));
    EXPECT_TRUE(FeatureUnlocks::CheckPermission(eFeature::SHOP)) << "the round's test asks the controller";
    ControllerPermissions::SetPermission(eFeature::SHOP, false);
    EXPECT_FALSE(ControllerPermissions::CheckPermission(eFeature::SHOP));
    ControllerPermissions::ToggleFlag(eFeature::MAP_SCROLL);
    EXPECT_TRUE(ControllerPermissions::CheckPermission(eFeature::MAP_SCROLL));
    EXPECT_EQ(SavedFlags(), 1 + (int64_t{1} << 25));
}

TEST_F(ProgressTests, NoneIsAlwaysUnlockedAndFeaturesFrom64OnAddressTheirBitMod64) {
    Start();
    ControllerPermissions::ClearAllPermissions();
    EXPECT_EQ(SavedFlags(), 0);
    EXPECT_TRUE(ControllerPermissions::CheckPermission(eFeature::NONE));
    // 65 mod 64 is 1, the bit of SCREEN_MAP, so the saved number becomes 2. Feature 127 lands on
    // bit 63, the sign bit.
    const auto feature65 = static_cast<eFeature>(65);
    ControllerPermissions::SetPermission(feature65, true);
    EXPECT_TRUE(ControllerPermissions::CheckPermission(eFeature::SCREEN_MAP));
    EXPECT_EQ(SavedFlags(), 2);
    ControllerPermissions::SetPermission(static_cast<eFeature>(127), true);
    EXPECT_EQ(SavedFlags(), 2 + static_cast<int64_t>(uint64_t{1} << 63U));
    // Sets bits 0 to 62, the largest signed value, and so takes bit 63 away again.
    ControllerPermissions::SetAllPermissions();
    EXPECT_EQ(SavedFlags(), 9223372036854775807);
    EXPECT_FALSE(ControllerPermissions::CheckPermission(static_cast<eFeature>(63)));
    ControllerPermissions::ClearFlags();
    EXPECT_FALSE(ControllerPermissions::CheckPermission(eFeature::DAILY_BONUS));
}

TEST_F(ProgressTests, WithoutTheControllerEveryFeatureIsLocked) {
    Start();
    ControllerPermissions::SetAllPermissions();
    EXPECT_TRUE(FeatureUnlocks::CheckPermission(eFeature::SHOP));
    engine::Destroy(&ControllerPermissions::_pInstance()->GetGameObject());
    Engine().Step();
    EXPECT_FALSE(ControllerPermissions::CheckPermission(eFeature::NONE));
    EXPECT_FALSE(FeatureUnlocks::CheckPermission(eFeature::SHOP));
    // With no controller alive the toggle has no effect and the saved number stays as it was.
    ControllerPermissions::ToggleFlag(eFeature::SHOP);
    EXPECT_EQ(SavedFlags(), 9223372036854775807);

    engine::GameObject::Create("Again").AddComponent<ControllerPermissions>();
    EXPECT_TRUE(FeatureUnlocks::CheckPermission(eFeature::SHOP)) << "a new controller reads the saved set";
    engine::GameObject::Create("Second").AddComponent<ControllerPermissions>();
    EXPECT_EQ(_log.Count(engine::LogType::Warning,
                         "ControllerPermissions - controller already exists, deleting this duplicate: Second"),
              1u);
}
