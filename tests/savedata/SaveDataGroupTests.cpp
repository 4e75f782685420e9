/*
 * Checks one SaveDataGroup over a memory backend: how keys are named, how the list of keys and
 * types is kept, and how values are read and written. A setter writes its value to the backend at
 * once but changes the key list in memory; the list reaches the backend at a save or through
 * WriteKeyList, and a group made later reads it from there. Many tests compare the backend's
 * recorded operations and raw text with what the group answers. The last part covers the backend
 * parameters, which name either a fixed backend or the current default one.
 */
#include "savedata/group/SaveDataGroup.h"

#include "savedata/facade/SaveDataFacade.h"

#include "tests/savedata/SaveDataTestSupport.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/runtime/DeviceStore.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using BraskEngine::SaveData::SaveDataGroup;
using savedata_testing::GroupOnBackend;
using savedata_testing::MemoryBackend;
using BackendParams = SaveDataGroup::BackendParams;
using EValueType = SaveDataGroup::EValueType;

namespace {

// Groups over a memory backend, which is also the default backend.
class SaveDataGroupTests : public ::testing::Test {
protected:
    // Runs after the members are made, so _engine has already started its run; a source installed
    // earlier would be reset by that start. The lambda reads _default each time it is asked.
    SaveDataGroupTests() {
        BackendParams::InstallDefaultBackendSource(BackendParams::DDefaultBackendSource([this] { return _default; }));
    }

    // The key list as the group stores it at its next save.
    static std::optional<std::string> StoredList(GroupOnBackend& group, MemoryBackend& backend, const char* key) {
        // Writes the pending list and reads back its raw text, so the call itself changes the
        // backend and adds to its operations. The key is the full stored name, prefix included.
        group.WriteKeyList();
        return backend.Text(key);
    }

    // Binds the group to _backend by name, so these groups do not depend on the installed default
    // source.
    GroupOnBackend Group(const std::string& id, bool isPrefixKeys) {
        return GroupOnBackend(id, BackendParams::NonDefaultBackend(_backend, isPrefixKeys));
    }

    engine::Engine _engine;  // a run: the default backend source is reset when the next one starts
    engine::LogCapture _log;
    std::shared_ptr<MemoryBackend> _backend = std::make_shared<MemoryBackend>();
    // A name of its own tells this backend from the first, which goes by "Memory" in texts.
    std::shared_ptr<MemoryBackend> _default = std::make_shared<MemoryBackend>("Default");
};

}  // namespace

// n new keys cost one write of the key list, at the save, not one per key.
TEST_F(SaveDataGroupTests, APrefixedGroupWritesItsKeyListOnceAtTheSaveNamingItself) {
    GroupOnBackend group = Group("TEC", true);
    group.SetInt("A", 5);
    group.SetInt("C", 6);
    // Two new keys have cost two value writes; the list is still in memory.
    EXPECT_EQ(_backend->operations, (std::vector<std::string>{"SetInt TEC_A", "SetInt TEC_C"}));
    group.Save({});
    EXPECT_EQ(_backend->operations,
              (std::vector<std::string>{"SetInt TEC_A", "SetInt TEC_C", "SetString TEC_SDGKLK", "Save"}));
    // The list has an entry for its own key too, which comes in right after the first key, hence
    // its place between A and C.
    EXPECT_EQ(_backend->Text("TEC_SDGKLK"), "A:INT;SDGKLK:STRING;C:INT");
    group.DeleteKey("C");
    EXPECT_EQ(group.GetInt("A", 0), 5);

    group.SetInt("B", 1);
    // C has left the list, and B, being new, goes to its end.
    EXPECT_EQ(StoredList(group, *_backend, "TEC_SDGKLK"), "A:INT;SDGKLK:STRING;B:INT");
    // The stored list has three entries, but the count leaves out the list's own.
    EXPECT_EQ(group.CountKeys(), 2);
}

TEST_F(SaveDataGroupTests, TheGlobalGroupStoresPlainKeys) {
    // These parameters resolve to the default backend and use no prefix, so A is stored as "A" and
    // the list as "SDGKLK".
    GroupOnBackend global("global", BackendParams::DEFAULT_GLOBAL);
    global.SetInt("A", 5);
    EXPECT_EQ(_default->GetInt("A", 0), 5);
    EXPECT_EQ(StoredList(global, *_default, "SDGKLK"), "A:INT;SDGKLK:STRING");
    EXPECT_TRUE(_backend->values.empty());
}

TEST_F(SaveDataGroupTests, AReadOfAStoredButUnlistedKeyListsItAsUnknownUntilTheNextChange) {
    // Stored past the group and with no key list beside it, so the group starts without knowing B.
    _backend->SetInt("TEC_B", 3);
    GroupOnBackend group = Group("TEC", true);
    // The value comes from the backend and not from the default of 7; finding it is what puts B in
    // the list.
    EXPECT_EQ(group.GetInt("B", 7), 3);
    EXPECT_EQ(StoredList(group, *_backend, "TEC_SDGKLK"), "B:UNKNOWN;SDGKLK:STRING");
    _backend->operations.clear();
    group.SetInt("B", 1);
    EXPECT_EQ(_backend->operations, (std::vector<std::string>{"SetInt TEC_B"}));  // no rewrite of the list
    // Setting a type on an unknown entry does not by itself cause the list to be written, so the
    // stored text still says UNKNOWN.
    EXPECT_EQ(StoredList(group, *_backend, "TEC_SDGKLK"), "B:UNKNOWN;SDGKLK:STRING");
    // Going from UNKNOWN to INT is not a type mismatch.
    EXPECT_EQ(_log.CountOfType(engine::LogType::Error), 0u);
    group.SetInt("C", 2);
    // The new key C makes the list be written again, and B's type goes out with it.
    EXPECT_EQ(StoredList(group, *_backend, "TEC_SDGKLK"), "B:INT;SDGKLK:STRING;C:INT");
}

TEST_F(SaveDataGroupTests, ASetterOfAnotherTypeRetypesTheKeyAtTheEndOfTheList) {
    GroupOnBackend group = Group("TEC", true);
    group.SetInt("A", 5);
    group.SetInt("B", 6);
    // The mismatch is logged but does not stop the write: the value is replaced and A is listed
    // anew.
    group.SetString("A", "x");
    EXPECT_EQ(_log.Count(engine::LogType::Error,
                         "[SaveDataGroup(TEC)] EnsureKeyData: Value type mismatch for key: A(INT != STRING)"),
              1u);
    // A's old entry was removed and a new one appended, so "A, own key, B" became "own key, B, A".
    EXPECT_EQ(StoredList(group, *_backend, "TEC_SDGKLK"), "SDGKLK:STRING;B:INT;A:STRING");
    EXPECT_EQ(group.GetString("A", std::nullopt), "x");
}

TEST_F(SaveDataGroupTests, ReadingTheKeyListDropsKeysTheBackendLacksAndWritesItBack) {
    // Gone is listed but has no stored value, so the load drops it and keeps the order of the
    // rest.
    _backend->SetString("TEC_SDGKLK", "A:INT;Gone:INT;B:BOOL;SDGKLK:STRING");
    _backend->SetInt("TEC_A", 1);
    _backend->SetBool("TEC_B", true);
    GroupOnBackend group = Group("TEC", true);
    EXPECT_EQ(StoredList(group, *_backend, "TEC_SDGKLK"), "A:INT;B:BOOL;SDGKLK:STRING");
    EXPECT_EQ(group.CountKeys(), 2);
    EXPECT_FALSE(group.HasKey("Gone"));
    EXPECT_TRUE(group.GetBool("B", false));
}

TEST_F(SaveDataGroupTests, BadEntriesOfAStoredKeyListAreLoggedAndSkipped) {
    // Four entries, three of them bad: FOO is no known type name, B has no type part, and C:INT:x
    // splits into three parts. D is the one that survives.
    _backend->SetString("TEC_SDGKLK", "A:FOO;B;C:INT:x;D:INT");
    _backend->SetInt("TEC_A", 1);
    _backend->SetInt("TEC_D", 4);
    GroupOnBackend group = Group("TEC", true);
    EXPECT_EQ(_log.Count(engine::LogType::Error,
                         "[SaveDataGroup(TEC)] DeserializeKeyList: Failed to find value type data for deserialized "
                         "value type: FOO"),
              1u);
    // One for B and one for C:INT:x; A:FOO splits well and fails later, at the type lookup.
    EXPECT_EQ(_log.CountContaining("DeserializeKeyValue: Failed to split key-value"), 2u);
    EXPECT_EQ(StoredList(group, *_backend, "TEC_SDGKLK"), "D:INT;SDGKLK:STRING");  // rewritten without the bad entries
    EXPECT_EQ(group.GetInt("A", 0), 1);  // still in the backend: a read lists it again
}

TEST_F(SaveDataGroupTests, DeleteAllDeletesEveryListedKeyAndWritesNoNewList) {
    GroupOnBackend group = Group("TEC", true);
    group.SetInt("A", 1);
    group.SetInt("B", 2);
    _backend->operations.clear();
    group.DeleteAll();
    // Keys go in list order, with the list's own key where it stands. No SetString follows:
    // writing the emptied list would leave a key behind.
    EXPECT_EQ(_backend->operations,
              (std::vector<std::string>{"DeleteKey TEC_A", "DeleteKey TEC_SDGKLK", "DeleteKey TEC_B"}));
    EXPECT_TRUE(_backend->values.empty());
    EXPECT_EQ(group.CountKeys(), 0);
}

TEST_F(SaveDataGroupTests, DeleteKeyRemovesTheKeyAndRewritesTheList) {
    GroupOnBackend group = Group("TEC", true);
    group.SetInt("A", 1);
    group.SetInt("B", 2);
    group.DeleteKey("A");
    // A key the group does not know changes neither the list nor the stored values.
    group.DeleteKey("never");
    EXPECT_FALSE(_backend->HasKey("TEC_A"));
    // The entry of the list's own key stays after the key that brought it in is gone.
    EXPECT_EQ(StoredList(group, *_backend, "TEC_SDGKLK"), "SDGKLK:STRING;B:INT");
    EXPECT_FALSE(group.HasKey("A"));
    EXPECT_TRUE(group.HasKey("B"));
}

TEST_F(SaveDataGroupTests, EveryTypedValueRoundTripsAndIsListedWithItsType) {
    GroupOnBackend group = Group("slot0", true);
    const engine::DateTime when(2024, 6, 15, 13, 5, 9, engine::DateTimeKind::Utc);
    group.SetBool("bo", true);
    group.SetInt("in", -5);
    group.SetLong("lo", -6);
    group.SetULong("ul", 7);
    // 0.5 here and 0.25 below have exact binary forms, so the reads can be compared with plain
    // equality.
    group.SetFloat("fl", 0.5f);
    group.SetDouble("do", 0.25);
    group.SetString("st", "text");
    group.SetDateTime("dt", when);
    EXPECT_TRUE(group.GetBool("bo", false));
    EXPECT_EQ(group.GetInt("in", 0), -5);
    EXPECT_EQ(group.GetLong("lo", 0), -6);
    EXPECT_EQ(group.GetULong("ul", 0), 7u);
    EXPECT_EQ(group.GetFloat("fl", 0), 0.5f);
    EXPECT_EQ(group.GetDouble("do", 0), 0.25);
    EXPECT_EQ(group.GetString("st", std::nullopt), "text");
    EXPECT_EQ(group.GetDateTime("dt", engine::DateTime()), when);
    // The kind is checked by itself, so the test does not rely on date equality to cover it.
    EXPECT_EQ(group.GetDateTime("dt", engine::DateTime()).Kind(), engine::DateTimeKind::Utc);
    // Dates are stored as text with seven digits of fraction; the closing Z carries the UTC kind
    // that the read gives back.
    EXPECT_EQ(_backend->Text("slot0_dt"), "2024-06-15T13:05:09.0000000Z");
    // Eight keys in the order they were first set, with the list's own key after the first.
    EXPECT_EQ(StoredList(group, *_backend, "slot0_SDGKLK"),
              "bo:BOOL;SDGKLK:STRING;in:INT;lo:LONG;ul:ULONG;fl:FLOAT;do:DOUBLE;st:STRING;dt:DATE_TIME");
}

TEST_F(SaveDataGroupTests, WithoutABackendReadsAnswerTheDefaultAndWritesAreRefused) {
    // Made from an id alone, the group has no backend.
    SaveDataGroup group("TEC");
    // Each setter is paired with its name because the refusal message contains it, as in "SetInt(
    // k ): No backend".
    const std::vector<std::pair<std::string, std::function<void()>>> setters{
        {"SetBool", [&] { group.SetBool("k", true); }},
        {"SetInt", [&] { group.SetInt("k", 1); }},
        {"SetLong", [&] { group.SetLong("k", 1); }},
        {"SetULong", [&] { group.SetULong("k", 1); }},
        {"SetFloat", [&] { group.SetFloat("k", 1); }},
        {"SetDouble", [&] { group.SetDouble("k", 1); }},
        {"SetString", [&] { group.SetString("k", "v"); }},
        {"SetDateTime", [&] { group.SetDateTime("k", engine::DateTime()); }},
    };
    for (const auto& [operation, set] : setters) {
        set();
        // A count of exactly one shows that each setter reports under its own name and does not
        // pass through another setter that reports as well.
        EXPECT_EQ(_log.Count(engine::LogType::Error, "[SaveDataGroup(TEC)] " + operation + "( k ): No backend"), 1u)
            << operation;
    }
    EXPECT_EQ(group.GetInt("k", 9), 9);
    EXPECT_EQ(group.GetString("k", std::nullopt), std::nullopt);
    EXPECT_FALSE(group.HasKey("k"));
    EXPECT_EQ(group.CountKeys(), 0);
    // Must be harmless with neither a backend nor a key list.
    group.DeleteAll();
    EXPECT_TRUE(_backend->values.empty());
}

TEST_F(SaveDataGroupTests, MissingKeysAndUnreadableDatesAnswerTheDefault) {
    GroupOnBackend group = Group("TEC", true);
    EXPECT_EQ(group.GetInt("missing", 4), 4);
    // Stored past the group as text that is no date; the read has to fall back to the caller's
    // value.
    _backend->SetString("TEC_date", "no date");
    _backend->SetString("TEC_empty", "");
    const engine::DateTime fallback(2000, 1, 1);
    EXPECT_EQ(group.GetDateTime("date", fallback), fallback);
    EXPECT_EQ(group.GetDateTime("empty", fallback), fallback);
    // Neither a missing key nor an unreadable date is logged as an error.
    EXPECT_EQ(_log.CountOfType(engine::LogType::Error), 0u);
}

TEST_F(SaveDataGroupTests, AGroupThatHasABackendButNoKeyListYetGoesStraightToTheBackend) {
    // Sets the parameters directly instead of through SetBackend, so no load runs and the group
    // has a backend but no key list.
    class Unloaded : public SaveDataGroup {
    public:
        explicit Unloaded(std::shared_ptr<MemoryBackend> backend) : SaveDataGroup("TEC") {
            _backendParams = BackendParams::NonDefaultBackend(std::move(backend), true);
        }
    };
    Unloaded group(_backend);
    group.SetInt("A", 3);
    // The setter writes the value under its prefixed name without needing a list.
    EXPECT_EQ(_backend->operations, (std::vector<std::string>{"SetInt TEC_A"}));
    EXPECT_EQ(group.GetInt("A", 0), 3);
    EXPECT_TRUE(group.HasKey("A"));
    // The count comes from the key list, so it is 0 although the key is stored and readable.
    EXPECT_EQ(group.CountKeys(), 0);
    group.DeleteKey("A");
    EXPECT_FALSE(_backend->HasKey("TEC_A"));
}

TEST_F(SaveDataGroupTests, CopyRoutesReadFromAndWriteToTheOtherBackend) {
    auto other = std::make_shared<MemoryBackend>("Other");
    other->SetInt("A", 8);
    GroupOnBackend group = Group("TEC", true);
    group.SetInt("A", 1);
    // From here reads go to the other backend under that backend's naming: A is looked up as "A"
    // and gives 8, where the group's own TEC_A holds 1.
    group.CopyFromRoute(BackendParams::NonDefaultBackend(other, false));
    EXPECT_EQ(group._pBackendForGetting(), other);
    EXPECT_EQ(group.GetFullKeyForGetting("A"), "A");
    EXPECT_EQ(group.GetInt("A", 0), 8);
    // Ends the read route, so that what follows depends on the write route alone.
    group.CopyFromRoute(BackendParams::NULL_PARAMS);
    group.CopyToRoute(BackendParams::NonDefaultBackend(other, false));
    group.SetInt("A", 2);
    EXPECT_EQ(other->GetInt("A", 0), 2);
    // The group's own value is untouched while writes are routed elsewhere.
    EXPECT_EQ(_backend->GetInt("TEC_A", 0), 1);
    // Naming follows the prefix flag of the route, not that of the group.
    EXPECT_EQ(group.GetFullKeyForSetting("A"), "A");
}

TEST_F(SaveDataGroupTests, KeyNamingFollowsThePrefixFlag) {
    GroupOnBackend group = Group("slot0", true);
    EXPECT_EQ(group.GetFullKey("CC_COINS"), "slot0_CC_COINS");
    // An explicit flag, or the parameters in the next check, override the group's own prefix
    // setting.
    EXPECT_EQ(group.GetFullKey("CC_COINS", false), "CC_COINS");
    EXPECT_EQ(group.GetFullKey("CC_COINS", BackendParams::DEFAULT_GLOBAL), "CC_COINS");
    EXPECT_EQ(group.ToString(), "SaveDataGroup:slot0");
    // The trailing space belongs to the tag, so a message can be appended to it directly; the log
    // texts expected in the other tests start with it.
    EXPECT_EQ(group.LOG_TAG(), "[SaveDataGroup(slot0)] ");
}

TEST_F(SaveDataGroupTests, ValidateKeyRefusesTheKeyListSeparators) {
    // A separator is refused wherever it stands, even as the whole key.
    for (const char* key : {"a:b", "a;b", ":"}) {
        try {
            SaveDataGroup::ValidateKey(key);
            // Reached when no exception came, which is the failure this loop looks for.
            ADD_FAILURE() << key;
        } catch (const engine::ArgumentError& error) {
            EXPECT_EQ(std::string(error.what()), "Invalid save data key: " + std::string(key));
        }
    }
    EXPECT_NO_THROW(SaveDataGroup::ValidateKey("CC_COINS"));
}

TEST_F(SaveDataGroupTests, AnEntryOfATypeWithoutTextIsWrittenAsNull) {
    GroupOnBackend group = Group("TEC", true);
    group.SetInt("A", 1);
    // Put into the list directly, to get an entry whose type has no row in the type table.
    group.OwnKeyList()->EnsureKeyData("N", EValueType::NULL_TYPE, group._pBackendParams());
    // The entry is kept with "null" in place of a type name, and the missing table row is logged
    // once.
    EXPECT_EQ(StoredList(group, *_backend, "TEC_SDGKLK"), "A:INT;SDGKLK:STRING;N:null");
    EXPECT_EQ(_log.Count(engine::LogType::Error,
                         "[SaveDataGroup(TEC)] SerializeKeyList: Failed to find value type data for value type: NULL"),
              1u);
}

TEST_F(SaveDataGroupTests, KeyListsOfKeysWithSeparatorsReadBackWhole) {
    GroupOnBackend group = Group("TEC", true);
    // The setters accept keys that contain separators. Written as they are, a:b would give
    // a:b:INT, which splits into three parts like the bad entry C:INT:x; the list has to store
    // such keys so that they come back whole.
    group.SetInt("a:b", 1);
    group.SetString("c;d", "v");
    // A key with the same text as the null marker must still be read as a key.
    group.SetBool("null", true);
    group.WriteKeyList();
    // A second group on the same backend knows just what was stored, so the list must be written
    // before it is made.
    GroupOnBackend again = Group("TEC", true);
    EXPECT_EQ(again.CountKeys(), 3);
    EXPECT_EQ(again.GetInt("a:b", 0), 1);
    EXPECT_EQ(again.GetString("c;d", std::nullopt), "v");
    EXPECT_TRUE(again.GetBool("null", false));
    EXPECT_EQ(_log.CountOfType(engine::LogType::Error), 0u);
}

TEST_F(SaveDataGroupTests, TheValueTypeTableListsEveryTypeButNullByName) {
    std::vector<std::string> texts;
    for (const SaveDataGroup::ValueTypeData& data : SaveDataGroup::s_valueTypeData()) {
        texts.push_back(data._serializedTypeId);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"UNKNOWN", "INT", "FLOAT", "STRING", "BOOL", "LONG", "ULONG", "DOUBLE",
                                               "DATE_TIME"}));
    // The null type has no row, so both the lookup by type and the one by text can answer null,
    // and callers have to check.
    EXPECT_EQ(SaveDataGroup::GetValueTypeData(EValueType::NULL_TYPE), nullptr);
    // Type names are matched with regard to case: "INT" is in the table, "int" is not.
    EXPECT_EQ(SaveDataGroup::GetValueTypeData("int"), nullptr);
    // Stops the test here on null, since the next line dereferences the result.
    ASSERT_NE(SaveDataGroup::GetValueTypeData("ULONG"), nullptr);
    EXPECT_EQ(SaveDataGroup::GetValueTypeData("ULONG")->_valueType, EValueType::ULONG);
    EXPECT_EQ(SaveDataGroup::ValueTypeData(EValueType::INT, "I")._serializedTypeId, "I");
}

// ---- Backend parameters -------------------------------------------------------------------------

TEST_F(SaveDataGroupTests, BackendParamsCompareByTheirResolvedBackendAndPrefixFlag) {
    struct Case {
        BackendParams a, b;
        bool equal;
    };
    // In turn: the default resolves to the same backend with the same flag; the same backend with
    // different flags; two parameters without a backend; the same flag on different backends. Both
    // parts have to match, and how the backend was named does not matter.
    const Case cases[] = {
        {BackendParams::DEFAULT_GROUP, BackendParams::NonDefaultBackend(_default, true), true},
        {BackendParams::DEFAULT_GLOBAL, BackendParams::DEFAULT_GROUP, false},
        {BackendParams::NO_BACKEND, BackendParams::NULL_PARAMS, true},
        {BackendParams::NonDefaultBackend(_backend, true), BackendParams::NonDefaultBackend(_default, true), false},
    };
    for (const Case& c : cases) EXPECT_EQ(BackendParams::Equals(c.a, c.b), c.equal);
}

TEST_F(SaveDataGroupTests, BackendParamsNameTheDefaultTheBackendOrNull) {
    // The default is named by the word itself, without resolving to the backend's own name
    // "Default".
    EXPECT_EQ(BackendParams::DEFAULT_GROUP.ToString(), "default");
    EXPECT_EQ(BackendParams::NonDefaultBackend(_backend, false).ToString(), "Memory");
    EXPECT_EQ(BackendParams::NULL_PARAMS.ToString(), "null");
}

TEST_F(SaveDataGroupTests, AParameterOfTheDefaultBackendRemembersTheOneItResolvedLast) {
    BackendParams params = BackendParams::DefaultBackend(true);
    // This read resolves the default and stores the result in params, which the steps below depend
    // on.
    EXPECT_EQ(params._pBackend(), _default);
    auto next = std::make_shared<MemoryBackend>("Next");
    // Replaces the source without telling params, which still holds the backend it resolved
    // before.
    BackendParams::InstallDefaultBackendSource(BackendParams::DDefaultBackendSource([next] { return next; }));
    EXPECT_TRUE(BackendParams::Equals(params, BackendParams::NonDefaultBackend(next, true)));
    params.SetToNonDefaultBackend();  // the comparison resolved a copy: this one still names the old default
    EXPECT_EQ(params._pBackend(), _default);
    // Now a fixed backend, it prints that backend's name with a capital D, where a default
    // parameter prints "default".
    EXPECT_EQ(params.ToString(), "Default");

    // Back on the default, the conversion asks the source again and gets the backend installed
    // last.
    params._pUseDefaultBackend(true);
    EXPECT_EQ(params.ToNonDefaultBackend()._pBackend(), next);
    EXPECT_FALSE(params.ToNonDefaultBackend()._pUseDefaultBackend());
    // Giving a backend explicitly turns the use of the default off; the prefix flag set at the
    // start is kept through all these steps.
    params._pBackend(_backend);
    EXPECT_FALSE(params._pUseDefaultBackend());
    EXPECT_TRUE(params._pIsPrefixKeys());
}

// Stands outside the fixture, whose constructor would install a source of its own.
TEST(SaveDataGroupRunTests, WithoutAnInstalledSourceTheDefaultBackendIsTheFacadesDeviceStoreBackend) {
    // Starting a run resets the source that earlier tests installed, so this test does not depend
    // on their order.
    engine::Engine run;
    const std::shared_ptr<BraskEngine::ISaveDataBackend>& backend = BackendParams::DEFAULT_GROUP._pBackend();
    EXPECT_EQ(backend, BraskEngine::SaveData::SaveDataFacade::_pDefaultBackend());
    // Guards the dereference on the next line.
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->_pSaveDataBackendId(), "PlayerPrefsFacade");
    GroupOnBackend group("TEC", BackendParams::DEFAULT_GROUP);
    group.SetInt("A", 1);
    // Read from the device store itself, past the group and the backend, to show where the value
    // ends up and under which name.
    EXPECT_EQ(engine::DeviceStore::GetInt("TEC_A"), 1);
}
