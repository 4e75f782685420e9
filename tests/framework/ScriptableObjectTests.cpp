/*
 * Checks how data assets are read from JSON files, shared, and found again as singletons, registry
 * entries or settings. The fixture boots an engine on a temporary folder; a test writes files
 * under resources/ there and asks for them by path, without that folder and the extension. A
 * singleton is looked for as the resource named after its class, then in the registry object's
 * list, and failing both is created empty with a warning. The last test covers the plain Singleton
 * holder and needs no engine.
 */
#include "framework/startup/BraskScriptableObjectReference.h"
#include "framework/startup/BraskScriptableSingleton.h"
#include "framework/startup/ResourceLoadedSettings.h"
#include "framework/startup/ScriptableObject.h"
#include "framework/startup/Singleton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/resources/Resources.h"
#include "tests/support/BootedEngine.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using BraskEngine::BraskScriptableObjectReference;
using BraskEngine::ScriptableObject;
using BraskEngine::Singleton;

namespace {

// A data asset singleton that counts its initialisations.
class TestScriptable final : public BraskEngine::BraskScriptableSingleton<TestScriptable> {
public:
    static constexpr const char* TYPE_NAME = "TestScriptable";
    static constexpr const char* FULL_TYPE_NAME = "Tests::TestScriptable";

    int _level = 0;
    // Not listed in Describe, so a data file cannot set it: the count comes from Initialise alone.
    int initialisations = 0;

    void Initialise() override { ++initialisations; }

    static void Describe(engine::RecordBuilder<TestScriptable>& r) { ENGINE_FIELD(r, _level); }
};
BRASK_REGISTER_SCRIPTABLE_OBJECT(TestScriptable)

// Another kind of data asset, listed beside the singleton in the registry.
class TestNote final : public ScriptableObject {
public:
    static constexpr const char* TYPE_NAME = "TestNote";

    std::string _text;

    static void Describe(engine::RecordBuilder<TestNote>& r) { ENGINE_FIELD(r, _text); }
};
BRASK_REGISTER_SCRIPTABLE_OBJECT(TestNote)

struct TestSettings {
    int _volume = 0;

    static void Describe(engine::RecordBuilder<TestSettings>& r) { ENGINE_FIELD(r, _volume); }
};

// Holds a TestSettings as one value under the key _data, so its file reads {"_data": {"_volume":
// 6}}. It is not registered by name here and is loaded through the typed Load.
class TestWrappedSettings final : public BraskEngine::SerializableWrapper<TestSettings> {
public:
    static constexpr const char* TYPE_NAME = "TestWrappedSettings";

    static void Describe(engine::RecordBuilder<TestWrappedSettings>& r) { DescribeData(r); }
};

class TestSettingsAsset final : public BraskEngine::ResourceLoadedSettings<TestSettingsAsset, TestSettings> {
public:
    static constexpr const char* TYPE_NAME = "TestSettingsAsset";
};

engine::EngineSettings Settings(const testing_support::TempFolder& assets) {
    engine::EngineSettings settings;
    settings.assetsPath = assets.Path();
    settings.runStartupHooks = false;
    return settings;
}

class ScriptableObjectTests : public ::testing::Test {
protected:
    ScriptableObjectTests() : _engine(Settings(_assets)) {}

    // A registry object listing these data files of the given types.
    static BraskScriptableObjectReference& AddRegistry(const char* name, const std::string& entries) {
        const nlohmann::json data = nlohmann::json::parse(entries);
        engine::GameObject& object = engine::GameObject::Create(name);
        // The object stays inactive until its list is filled, so the component finds every entry
        // in place when activation brings it up.
        object.SetActive(false);
        BraskScriptableObjectReference& registry = *object.AddComponent<BraskScriptableObjectReference>();
        for (const auto& entry : data) {
            // An entry whose type or file is unknown loads as null and still takes its place in
            // the list.
            registry._scriptableObjects.push_back(
                ScriptableObject::Load(entry.at("type").get<std::string>(), entry.at("path").get<std::string>()));
        }
        object.SetActive(true);
        return registry;
    }

    // The order matters: members are built from top to bottom, and the engine's settings need the
    // folder's path. The log capture comes before the engine, so it also exists while the engine
    // starts and, as destruction runs in reverse, while it shuts down.
    testing_support::TempFolder _assets;
    engine::LogCapture _log;
    testing_support::BootedEngine _engine;
};

// Compared with the logged text as a whole, so it must match to the letter; the type in brackets
// is TestScriptable's FULL_TYPE_NAME.
constexpr const char* NOT_FOUND =
    "BraskScriptableSingleton instance of type [Tests::TestScriptable] couldn't be found. Does it exist? Is it in a "
    "Resources folder, or has it been added to the BraskScriptableObjectReference?";

}  // namespace

TEST_F(ScriptableObjectTests, ADataAssetIsReadOncePerRunAndShared) {
    _assets.Write("resources/Notes/A.json", R"({"_text": "first"})");
    const std::shared_ptr<TestNote> note = ScriptableObject::Load<TestNote>("Notes/A");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->_text, "first");
    EXPECT_EQ(note->_pAssetTypeName(), "TestNote");
    EXPECT_EQ(note->_pAssetPath(), "Notes/A");
    EXPECT_EQ(ScriptableObject::Load<TestNote>("Notes/A"), note);
    EXPECT_EQ(ScriptableObject::Load("TestNote", "Notes/A"), note);
    // The typed Load returns null for a missing file without a message, while the form that takes
    // a type name logs an error for an unknown type and for a missing file. The check for an empty
    // log therefore has to stand between the two groups.
    EXPECT_EQ(ScriptableObject::Load<TestNote>("Notes/Missing"), nullptr);
    EXPECT_TRUE(_log.Messages().empty());
    EXPECT_EQ(ScriptableObject::Load("NoSuchType", "Notes/A"), nullptr);
    EXPECT_EQ(ScriptableObject::Load("TestNote", "Notes/Missing"), nullptr);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[ScriptableObject] No data asset type named 'NoSuchType'"), 1u);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[ScriptableObject] No data file for the data asset 'Notes/Missing'"),
              1u);
    // A field refuses a value of the wrong kind and keeps its default; data that is no record refuses the asset.
    _assets.Write("resources/Notes/Bad.json", R"({"_text": 5})");
    const std::shared_ptr<TestNote> bad = ScriptableObject::Load<TestNote>("Notes/Bad");
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->_text, "");
    EXPECT_EQ(_log.CountContaining("[Data] Notes/Bad: Bad value for TestNote._text: "), 1u);
    _assets.Write("resources/Notes/Worse.json", R"([5])");
    EXPECT_EQ(ScriptableObject::Load<TestNote>("Notes/Worse"), nullptr);
    EXPECT_EQ(_log.CountContaining("[ScriptableObject] Bad data in 'Notes/Worse': "), 1u);
    EXPECT_TRUE(ScriptableObject::IsRegistered("TestScriptable"));
    // TestNote is already registered by the macro above, and a second registration under the same
    // name throws instead of replacing the first.
    EXPECT_THROW(ScriptableObject::RegisterType("TestNote", {}), engine::InvalidOperationError);
}

TEST_F(ScriptableObjectTests, TheSingletonIsTheResourceNamedAfterItsClassInitialisedOnce) {
    _assets.Write("resources/TestScriptable.json", R"({"_level": 7})");
    // _pExists does not trigger a load: the file is there, yet the answer is false until
    // _pInstance has been called.
    EXPECT_FALSE(TestScriptable::_pExists());
    const std::shared_ptr<TestScriptable> instance = TestScriptable::_pInstance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->_level, 7);
    EXPECT_TRUE(TestScriptable::_pExists());
    EXPECT_EQ(TestScriptable::_pInstance(), instance);
    EXPECT_EQ(instance->initialisations, 1);
    EXPECT_EQ(_log.Count(NOT_FOUND), 0u);
}

TEST_F(ScriptableObjectTests, WithoutTheResourceTheSingletonComesFromTheRegistry) {
    _assets.Write("resources/Notes/A.json", R"({"_text": "a"})");
    // The file name differs from the class name, so the lookup by resource misses and falls
    // through to the registry. The note listed first shows that the entry is chosen by type, not
    // by position.
    _assets.Write("resources/Listed/Scriptable.json", R"({"_level": 3})");
    AddRegistry("Registry", R"([{"type": "TestNote", "path": "Notes/A"},
                                {"type": "TestScriptable", "path": "Listed/Scriptable"}])");
    const std::shared_ptr<TestScriptable> instance = TestScriptable::_pInstance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->_level, 3);
    EXPECT_EQ(instance->initialisations, 1);
    EXPECT_EQ(_log.Count(NOT_FOUND), 0u);
}

TEST_F(ScriptableObjectTests, ASingletonFoundNowhereIsANewEmptyAssetWithAWarning) {
    const std::shared_ptr<TestScriptable> instance = TestScriptable::_pInstance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->_level, 0);
    // A created asset gets its one Initialise call just like a loaded one, and the second
    // _pInstance call returns it without a new warning.
    EXPECT_EQ(instance->initialisations, 1);
    EXPECT_EQ(_log.Count(engine::LogType::Warning, NOT_FOUND), 1u);
    EXPECT_EQ(TestScriptable::_pInstance(), instance);
    EXPECT_EQ(_log.Count(NOT_FOUND), 1u);
    // The lookup made an empty registry object, since the scene had none.
    EXPECT_NE(engine::GameObject::Find(BraskScriptableObjectReference::FULL_TYPE_NAME), nullptr);
}

TEST_F(ScriptableObjectTests, TheRegistryHandsItsListOverOnce) {
    _assets.Write("resources/Notes/A.json", R"({"_text": "a"})");
    _assets.Write("resources/Notes/B.json", R"({"_text": "b"})");
    BraskScriptableObjectReference& registry = AddRegistry(
        "Registry", R"([{"type": "TestNote", "path": "Notes/A"}, {"type": "TestNote", "path": "Notes/B"}])");
    // The first lookup takes the list out of the component and keeps it for later lookups, which
    // is why the same note is found again below although the component's list is empty.
    const auto note = BraskScriptableObjectReference::GetScriptableObject<TestNote>();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->_text, "a");  // the first of its type
    EXPECT_EQ(BraskScriptableObjectReference::GetScriptableObject<TestScriptable>(), nullptr);
    EXPECT_TRUE(registry._scriptableObjects.empty());
    EXPECT_TRUE(BraskScriptableObjectReference::GetAllScriptableObjects().empty());
    EXPECT_EQ(BraskScriptableObjectReference::GetScriptableObject<TestNote>(), note);  // kept by the lookup

    // A registry object destroyed takes the handed-over list with it; a later one is read afresh.
    engine::Destroy(&registry.GetGameObject());
    _engine->Step();
    EXPECT_EQ(BraskScriptableObjectReference::GetScriptableObject<TestNote>(), nullptr);
}

TEST_F(ScriptableObjectTests, RegistryEntriesAreReadFromData) {
    _assets.Write("resources/Notes/A.json", R"({"_text": "a"})");
    _assets.Write("resources/Registry.json", R"({"object": {"name": "Registry", "components": [
        {"type": "BraskScriptableObjectReference", "_scriptableObjects": [
            {"type": "TestNote", "path": "Notes/A"}, null, {"type": "TestNote", "path": "Notes/Gone"}]}]}})");
    // Goes through the template loader rather than AddRegistry, so the component's own reading of
    // its entries is tested. Null and unloadable entries keep their slots: three entries give
    // three elements.
    engine::GameObject& object = engine::Instantiate(*engine::Resources::Current().LoadTemplate("Registry"));
    const auto& listed = object.GetComponent<BraskScriptableObjectReference>()->_scriptableObjects;
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0], ScriptableObject::Load<TestNote>("Notes/A"));
    EXPECT_EQ(listed[1], nullptr);
    EXPECT_EQ(listed[2], nullptr);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[ScriptableObject] No data file for the data asset 'Notes/Gone'"),
              1u);
}

TEST_F(ScriptableObjectTests, LoadedSettingsAreKeptOnceOneLoads) {
    _assets.Write("resources/Settings/Test.json", R"({"_data": {"_volume": 4}})");
    _assets.Write("resources/Settings/Other.json", R"({"_data": {"_volume": 9}})");
    // A failed load is not remembered, so the next path is still tried. The first success is: once
    // Settings/Test gave 4, asking for Settings/Other returns 4 and not its 9.
    EXPECT_EQ(TestSettingsAsset::GetSettings("Settings/Missing"), nullptr);
    EXPECT_FALSE(TestSettingsAsset::Exists("Settings/Missing"));
    EXPECT_TRUE(TestSettingsAsset::Exists("Settings/Test"));  // a later call tries the load again
    ASSERT_NE(TestSettingsAsset::GetSettings("Settings/Test"), nullptr);
    EXPECT_EQ(TestSettingsAsset::GetSettings("Settings/Test")->_volume, 4);
    EXPECT_EQ(TestSettingsAsset::GetSettings("Settings/Other")->_volume, 4);  // only the first load counts
    // The tag contains the qualified name of TestSettings, so moving the struct to another
    // namespace or renaming it changes the expected text.
    EXPECT_EQ(TestSettingsAsset::LogTag(), "[ResourceLoadedSettings:(anonymous namespace)::TestSettings] ");
}

TEST_F(ScriptableObjectTests, AWrapperHoldsTheValueItsDataFileGives) {
    _assets.Write("resources/Settings/Wrapped.json", R"({"_data": {"_volume": 6}})");
    const auto wrapped = ScriptableObject::Load<TestWrappedSettings>("Settings/Wrapped");
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(wrapped->_pData()._volume, 6);
    EXPECT_EQ(TestWrappedSettings()._pData()._volume, 0);
}

TEST(SingletonTests, SetOnlyWhenEmptyAndUnsetOnlyByTheHeldObject) {
    const auto first = std::make_shared<int>(1);
    const auto second = std::make_shared<int>(2);
    // Set fills an empty holder and otherwise reports false, changing nothing; Unset clears it
    // only for the object it holds, so an object that lost its place cannot remove the one now
    // held.
    Singleton<int> holder;
    EXPECT_FALSE(holder._pExists());
    EXPECT_FALSE(holder.Set(nullptr));
    EXPECT_TRUE(holder.Set(first));
    EXPECT_FALSE(holder.Set(second));
    EXPECT_EQ(holder._pInstance(), first);
    EXPECT_FALSE(holder.Unset(second));
    EXPECT_FALSE(holder.Unset(nullptr));
    EXPECT_TRUE(holder._pExists());
    EXPECT_TRUE(holder.Unset(first));
    EXPECT_FALSE(holder._pExists());

    // Assigning an object through _pInstance follows the rule of Set, but assigning null clears
    // without a match, unlike Unset(nullptr) above.
    holder._pInstance(second);
    EXPECT_EQ(holder._pInstance(), second);
    holder._pInstance(first);  // a set on a full holder changes nothing
    EXPECT_EQ(holder._pInstance(), second);
    holder._pInstance(nullptr);  // null clears whatever is held
    EXPECT_FALSE(holder._pExists());

    // The static forms apply the same rules to a shared_ptr the caller owns, and Unset leaves that
    // pointer null.
    std::shared_ptr<int> slot;
    EXPECT_TRUE(Singleton<int>::Set(slot, first));
    EXPECT_FALSE(Singleton<int>::Set(slot, second));
    EXPECT_FALSE(Singleton<int>::Unset(slot, second));
    EXPECT_TRUE(Singleton<int>::Unset(slot, first));
    EXPECT_EQ(slot, nullptr);
}
