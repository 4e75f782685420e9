/*
 * Checks values that cache what they read from a save group. The first read asks the group, or
 * takes the default, and fills the cache; later reads stay in the cache, a write goes through
 * unless the cache already holds that value, and Delete empties both the cache and the key. The
 * memory backend counts reads and records writes, and the fixture counts the facade's saves, which
 * is how the tests tell a cached answer from a stored one.
 */
#include "savedata/values/SaveDataValue.h"

#include "savedata/facade/SaveDataFacade.h"

#include "tests/savedata/SaveDataTestSupport.h"

#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using BraskEngine::SaveData::SaveDataFacade;
using BraskEngine::SaveData::SaveDataGroup;
using BraskEngine::SaveData::SaveDataGroupPtr;
using BraskEngine::SaveData::SaveDataValue;
using savedata_testing::MemoryBackend;

namespace {

// Cached values on the group "ST" of a memory backend, read and written through the facade, which counts
// its saves.
class SaveDataValueTests : public ::testing::Test {
protected:
    SaveDataValueTests() {
        SaveDataFacade::_pOnSave().Subscribe([this] { ++_saves; });
    }

    // Each call gives a new value with an empty cache on the same key, with 5 as its default.
    SaveDataValue<float> Elapsed(bool saveOnSet) {
        return {"ST_E", &SaveDataFacade::GetFloat, &SaveDataFacade::SetFloat, 5.0f, _group, saveOnSet};
    }

    engine::Engine _engine;
    std::shared_ptr<MemoryBackend> _memory = std::make_shared<MemoryBackend>();
    // Must stay below _memory, which its initializer uses. The group prefixes its keys with its
    // id, so the value's key "ST_E" is stored as "ST_ST_E".
    SaveDataGroupPtr _group =
        SaveDataFacade::CreateSaveDataGroup("ST", SaveDataGroup::BackendParams::NonDefaultBackend(_memory, true));
    int _saves = 0;
};

}  // namespace

TEST_F(SaveDataValueTests, AMissingKeyReadsTheDefaultOnceAndWritesNothing) {
    SaveDataValue<float> elapsed = Elapsed(false);
    _memory->operations.clear();
    _memory->reads = 0;
    EXPECT_EQ(elapsed._pValue(), 5.0f);
    const int readsOfTheFirst = _memory->reads;
    // Only some reading is required, not an exact number; the second read must then add none,
    // which shows that a default is cached like a stored value.
    EXPECT_GT(readsOfTheFirst, 0);
    EXPECT_EQ(elapsed._pValue(), 5.0f);
    EXPECT_EQ(_memory->reads, readsOfTheFirst);
    EXPECT_TRUE(_memory->operations.empty());
}

TEST_F(SaveDataValueTests, AStoredValueIsReadOnceAndCopiesCarryTheirOwnCache) {
    _group->SetFloat("ST_E", 2.0f);
    SaveDataValue<float> elapsed = Elapsed(false);
    EXPECT_EQ(elapsed._pValue(), 2.0f);
    // The copy takes the cached 2 with it. Writing 4 through it differs from that 2 and so reaches
    // the group, replacing the 3, while the first value goes on answering 2.
    SaveDataValue<float> copy = elapsed;
    _group->SetFloat("ST_E", 3.0f);  // behind the values' backs
    EXPECT_EQ(elapsed._pValue(), 2.0f);
    copy._pValue(4.0f);
    EXPECT_EQ(elapsed._pValue(), 2.0f);
    EXPECT_EQ(_group->GetFloat("ST_E", 0), 4.0f);
}

TEST_F(SaveDataValueTests, WritingTheCachedValueWritesNothingButAWriteOnAnEmptyCacheAlwaysWrites) {
    SaveDataValue<float> read = Elapsed(false);
    read._pValue();
    _memory->operations.clear();
    // The cache holds the default 5 from the read above, so writing 5 is no change, even though
    // the key is not stored.
    read._pValue(5.0f);
    EXPECT_TRUE(_memory->operations.empty());

    SaveDataValue<float> fresh = Elapsed(false);
    // Nothing has been read here, so there is no cached value to compare with, and 5 is stored
    // although it equals the default.
    fresh._pValue(5.0f);
    EXPECT_EQ(_memory->GetFloat("ST_ST_E", 0), 5.0f);
    EXPECT_EQ(_group->GetFloat("ST_E", 0), 5.0f);
}

TEST_F(SaveDataValueTests, SaveOnSetSavesOnceForEveryRealChangeAndEveryDelete) {
    SaveDataValue<float> elapsed = Elapsed(true);
    elapsed._pValue(1.0f);
    EXPECT_EQ(_saves, 1);
    // The event count shows that the facade saved, this one that the save reached the backend.
    EXPECT_EQ(_memory->saves, 1);
    elapsed._pValue(1.0f);
    EXPECT_EQ(_saves, 1);
    elapsed.Delete();
    EXPECT_EQ(_saves, 2);
    SaveDataValue<float> unsaved = Elapsed(false);
    unsaved._pValue(7.0f);
    unsaved.Delete();
    EXPECT_EQ(_saves, 2);
}

TEST_F(SaveDataValueTests, AfterDeleteTheKeyIsGoneAndTheNextReadAnswersTheDefault) {
    SaveDataValue<float> elapsed = Elapsed(false);
    elapsed._pValue(9.0f);
    elapsed.Delete();
    EXPECT_FALSE(_group->HasKey("ST_E"));
    EXPECT_FALSE(_memory->HasKey("ST_ST_E"));
    // Had Delete kept the cache, this would still answer 9.
    EXPECT_EQ(elapsed._pValue(), 5.0f);
}

TEST_F(SaveDataValueTests, ADefaultProviderIsAskedOnEveryReadOfAnEmptyCacheOnly) {
    int asked = 0;
    SaveDataValue<bool> paused("ST_P", &SaveDataFacade::GetBool, &SaveDataFacade::SetBool,
                               SaveDataValue<bool>::DGetDefaultValue([&asked] {
                                   ++asked;
                                   return true;
                               }),
                               _group);
    EXPECT_TRUE(paused._pDefaultValue());
    EXPECT_TRUE(paused._pDefaultValue());
    // Asking for the default calls the provider each time: two so far. The first read of the value
    // makes it three and caches the answer, the next read adds none, and the read after Delete
    // makes it four.
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(paused._pValue());
    EXPECT_EQ(asked, 3);
    paused._pValue();
    EXPECT_EQ(asked, 3);
    paused.Delete();
    paused._pValue();
    EXPECT_EQ(asked, 4);
}

TEST_F(SaveDataValueTests, AValueOnAGroupIdFindsOrMakesThatGroupAtOnce) {
    SaveDataValue<float> onExisting("ST_E", &SaveDataFacade::GetFloat, &SaveDataFacade::SetFloat, 0.0f, "ST");
    EXPECT_EQ(onExisting._pGroup(), _group);
    SaveDataValue<bool> onNew("T_P", &SaveDataFacade::GetBool, &SaveDataFacade::SetBool, false, "TIMER");
    // The group is looked up before onNew is read or written, so it can only have been made by the
    // constructor.
    const SaveDataGroupPtr made = SaveDataFacade::FindSaveDataGroup("TIMER");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(onNew._pGroup(), made);
    onNew._pValue(true);
    EXPECT_TRUE(SaveDataFacade::GetBool("T_P", false, made));
}

TEST_F(SaveDataValueTests, WithoutAGroupTheValueLivesInTheGlobalGroup) {
    // A null group pointer selects the global group, the same one the facade uses when it is
    // called without a group.
    SaveDataValue<float> volume("SSFC_MV", &SaveDataFacade::GetFloat, &SaveDataFacade::SetFloat, 1.0f,
                                SaveDataGroupPtr());
    volume._pValue(0.5f);
    EXPECT_EQ(SaveDataFacade::GetFloat("SSFC_MV", 0), 0.5f);
}
