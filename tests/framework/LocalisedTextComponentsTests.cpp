/*
 * Checks the components that put localised text, and a separate look for Arabic, on text widgets.
 * The tests build a label with a widget and a component, then drive it through the localisation
 * facade by forcing a language or applying a patch, and read the result back from the widget. Text
 * labels get their key before they are activated. The Arabic look needs one engine step after its
 * fields are set, and before the language changes, so that the component has started.
 */
#include "framework/localisation/BraskNGUILocalize.h"
#include "framework/localisation/LocalisationFacade.h"
#include "framework/localisation/TMPLocalisation.h"

#include "tests/framework/LocalisationTestSupport.h"
#include "utilities/json/JsonExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/data/ObjectData.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/widgets/PlainText.h"
#include "engine/ui/widgets/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using BraskEngine::BraskNGUILocalize;
using BraskEngine::LocalisationFacade;
using BraskEngine::TMPLocalisation;
using testing_support::LocalisationEngine;

namespace {

BraskEngine::JsonNodePtr Json(std::string_view text) { return BraskEngine::Extensions::LoadJson(text); }

constexpr const char* TABLE = R"({"localisation": {"Languages": {"list": "EN|FR|AR"},
    "PLAY": {"EN": "Play", "FR": "Jouer", "AR": "arabic play"}, "EMPTY": {"EN": ""}}})";

// A text object of a screen: its text widget and the localisation component, made as a template copy is.
template <class TextWidget>
BraskNGUILocalize& LocalisedText(const std::string& key, TextWidget** text = nullptr) {
    // The key is in place before the object becomes active. Tests read the widget straight after
    // this call without stepping a frame, so the component must assign its text on activation;
    // activating first would let it run before it has its key.
    engine::GameObject& object = engine::GameObject::Create("Label", true);
    object.SetActive(false);
    auto* widget = object.AddComponent<TextWidget>();
    if (text != nullptr) *text = widget;
    auto& localise = *object.AddComponent<BraskNGUILocalize>();
    localise.key = key;
    object.SetActive(true);
    return localise;
}

class LocalisedTextTests : public ::testing::Test {
protected:
    LocalisedTextTests() : _engine(TABLE) {}

    // Declared before the engine, so the capture is running while the engine boots and is still
    // there while it shuts down.
    engine::LogCapture _log;
    LocalisationEngine _engine;
};

TEST_F(LocalisedTextTests, ShowsTheTextOfItsKeyOnTheRichTextOrElseThePlainText) {
    engine::Text* rich = nullptr;
    LocalisedText<engine::Text>("PLAY", &rich);
    EXPECT_EQ(rich->GetText(), "Play");

    // With a plain text alone, the rich text accessor must give null and the component must read
    // and write through the plain widget instead.
    engine::PlainText* plain = nullptr;
    BraskNGUILocalize& onPlain = LocalisedText<engine::PlainText>("PLAY", &plain);
    EXPECT_EQ(plain->GetText(), "Play");
    EXPECT_EQ(onPlain._pText(), plain);
    EXPECT_EQ(onPlain._pRichText(), nullptr);
    EXPECT_EQ(onPlain._pUIText(), "Play");
}

TEST_F(LocalisedTextTests, AKeyWithoutTextShowsTheKeyUntilAPatchBringsIt) {
    engine::Text* missing = nullptr;
    // The slash steps down one level of the table: the patch below supplies this key as TITLE
    // nested inside LATER.
    LocalisedText<engine::Text>("LATER/TITLE", &missing);
    engine::Text* empty = nullptr;
    LocalisedText<engine::Text>("EMPTY", &empty);
    EXPECT_EQ(missing->GetText(), "LATER/TITLE");
    EXPECT_EQ(empty->GetText(), "EMPTY");

    // The label is not touched again after the patch, so the new text can reach it only if the
    // component listens for table changes.
    LocalisationFacade::Instance().ApplyPatch(Json(R"({"localisation": {"LATER": {"TITLE": {"EN": "Now"}}}})"));
    EXPECT_EQ(missing->GetText(), "Now");
}

TEST_F(LocalisedTextTests, FollowsLanguageChangesOnlyWhileEnabled) {
    engine::Text* shown = nullptr;
    BraskNGUILocalize& localise = LocalisedText<engine::Text>("PLAY", &shown);
    LocalisationFacade::Instance().ForceLanguage("FR");
    EXPECT_EQ(shown->GetText(), "Jouer");

    // While disabled the component misses the change to English, so the French text stays until it
    // is enabled again.
    localise.SetEnabled(false);
    LocalisationFacade::Instance().ForceLanguage("EN");
    EXPECT_EQ(shown->GetText(), "Jouer");
    localise.SetEnabled(true);  // enabling assigns the text again
    EXPECT_EQ(shown->GetText(), "Play");
}

TEST_F(LocalisedTextTests, AnEmptyKeyLeavesTheTextAlone) {
    engine::Text* shown = nullptr;
    BraskNGUILocalize& localise = LocalisedText<engine::Text>("", &shown);
    shown->SetText("as designed");
    localise.AssignTextFromKey();
    EXPECT_EQ(shown->GetText(), "as designed");
}

TEST_F(LocalisedTextTests, ScreenDataNamesTheKey) {
    const nlohmann::json entry = nlohmann::json::parse(
        R"({"name": "Title", "components": [{"type": "Text"}, {"type": "BraskNGUILocalize", "key": "PLAY"}]})");
    // Reads the object through the same data reader that screens use, so the key has to arrive
    // through the component's registered field and not by direct assignment.
    engine::ObjectDataReader reader(engine::World::Current(), engine::Resources::Current());
    const auto roots = reader.Read(nlohmann::json::array({entry}), "test");
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots.front()->GetComponent<BraskNGUILocalize>()->key, "PLAY");
    // The log has been captured since before boot, so this also requires that the engine started
    // without a warning or an error.
    EXPECT_EQ(_log.CountOfType(engine::LogType::Warning) + _log.CountOfType(engine::LogType::Error), 0u);
}

// A rich text with a look of its own and the Arabic overrides of its TMPLocalisation.
class ArabicLookTests : public LocalisedTextTests {
protected:
    // The base fixture has already booted the engine, and the materials below are initialised
    // before this body runs, so both can be used here. The values differ from the Arabic ones used
    // in the tests, so a restored value cannot be mistaken for an override left behind.
    ArabicLookTests() {
        engine::GameObject& object = engine::GameObject::Create("Label", true);
        object.SetActive(false);
        _text = object.AddComponent<engine::Text>();
        _text->SetFontSharedMaterial(_latin);
        _text->SetColor({0.2f, 0.4f, 0.6f, 0.5f});
        _text->SetFontStyle(engine::FontStyles::Bold);
        _text->SetParagraphSpacing(3.0f);
        _text->SetFontSize(40.0f);
        _text->SetEnableWordWrapping(false);
        _look = object.AddComponent<TMPLocalisation>();
        object.SetActive(true);
    }

    // Sets the Arabic overrides as a designer would, before the component starts.
    void Configure(const std::string& fields) {
        // The overrides are plain values and a material given by name, so reading them needs no
        // object references and this context resolves none.
        struct NoReferences : engine::ReadContext {
            engine::GameObject* ResolveObject(const nlohmann::json&) override { return nullptr; }
        } context;
        const nlohmann::json values = nlohmann::json::parse(fields);
        for (const auto& [name, value] : values.items()) {
            // Fields are found by their registered name, so a misspelt one fails here by name. The
            // assertion leaves this function but not the calling test, which goes on with the
            // remaining fields unset.
            const engine::FieldInfo* field = _look->GetType().FindField(name);
            ASSERT_NE(field, nullptr) << name;
            field->Read(_look, value, context);
        }
    }

    // Runs one frame, in which the component starts and can take note of the look the text has at
    // that moment.
    void Start() { _engine->Step(); }

    std::shared_ptr<engine::Material> _latin = std::make_shared<engine::Material>("Latin");
    std::shared_ptr<engine::Material> _arabic = std::make_shared<engine::Material>("Arabic");
    engine::Text* _text = nullptr;
    TMPLocalisation* _look = nullptr;
};

TEST_F(ArabicLookTests, ArabicGetsItsOverridesAndLeavingItRestoresTheRecordedLook) {
    // Added under its own name first, so that "Arabic" in the fields below can lead to this same
    // object, which the test later compares by pointer.
    _engine->GetRender().Materials().Add(_arabic);
    // Neither the colour override nor the ignoring of its alpha is set here, yet both take effect
    // below, so the test also fixes that they are on by default.
    Configure(R"({"_materialArabic": "Arabic", "_colourArabic": [1, 0, 0, 0.9], "_overrideParagraphArabic": true,
                  "_paragraphArabic": 8, "_overrideFontSizeArabic": true, "_fontSizeArabic": 30,
                  "_overrideWrappingArabic": true, "_enableWordWrappingArabic": true})");
    Start();
    // The device language is English, so starting must leave the look alone.
    EXPECT_EQ(_text->GetFontSharedMaterial(), _latin);

    LocalisationFacade::Instance().ForceLanguage("AR");
    EXPECT_EQ(_text->GetFontSharedMaterial(), _arabic);
    EXPECT_EQ(_text->GetColor(), (engine::Color{1.0f, 0.0f, 0.0f, 0.5f}));  // the alpha stays the text's own
    // No field asks for this: plain bold is dropped for Arabic, while the next test shows that
    // bold with italic is kept.
    EXPECT_EQ(_text->GetFontStyle(), engine::FontStyles::Normal);
    EXPECT_FLOAT_EQ(_text->GetParagraphSpacing(), 8.0f);
    EXPECT_FLOAT_EQ(_text->GetFontSize(), 30.0f);
    EXPECT_TRUE(_text->GetEnableWordWrapping());

    // Leaving Arabic must bring back what was recorded, including the wrapping that was off and
    // the bold style that was dropped.
    LocalisationFacade::Instance().ForceLanguage("EN");
    EXPECT_EQ(_text->GetFontSharedMaterial(), _latin);
    EXPECT_EQ(_text->GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_EQ(_text->GetFontStyle(), engine::FontStyles::Bold);
    EXPECT_FLOAT_EQ(_text->GetParagraphSpacing(), 3.0f);
    EXPECT_FLOAT_EQ(_text->GetFontSize(), 40.0f);
    EXPECT_FALSE(_text->GetEnableWordWrapping());
}

TEST_F(ArabicLookTests, OverridesThatAreOffLeaveTheLookAndBoldItalicStays) {
    Configure(R"({"_overrideColourArabic": false, "_colourArabic": [1, 0, 0, 0.9], "_ignoreAlphaArabic": false})");
    // Changed before the start, so this style, not the bold set by the fixture, is the one in
    // force when the component starts.
    _text->SetFontStyle(engine::FontStyles::Bold | engine::FontStyles::Italic);
    Start();
    LocalisationFacade::Instance().ForceLanguage("AR");
    // No Arabic material was configured, so the text keeps the one it has even though the language
    // is Arabic.
    EXPECT_EQ(_text->GetFontSharedMaterial(), _latin);
    EXPECT_EQ(_text->GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_EQ(_text->GetFontStyle(), engine::FontStyles::Bold | engine::FontStyles::Italic);
    EXPECT_FLOAT_EQ(_text->GetFontSize(), 40.0f);

    Configure(R"({"_overrideColourArabic": true})");
    // The language is already Arabic, so an empty patch is used to make the component apply its
    // look again with the override now on.
    LocalisationFacade::Instance().ApplyPatch(Json(R"({"localisation": {}})"));
    EXPECT_EQ(_text->GetColor(), (engine::Color{1.0f, 0.0f, 0.0f, 0.9f}));  // the Arabic alpha when not ignored
}

// The Arabic component sits on an object that has only a plain text. Starting and changing
// language must neither recolour that text nor log an exception.
TEST_F(LocalisedTextTests, WithoutARichTextTheArabicLookChangesNothing) {
    engine::GameObject& object = engine::GameObject::Create("Label", true);
    auto* plain = object.AddComponent<engine::PlainText>();
    plain->SetColor({0.1f, 0.1f, 0.1f, 1.0f});
    object.AddComponent<TMPLocalisation>();
    _engine->Step();
    LocalisationFacade::Instance().ForceLanguage("AR");
    EXPECT_EQ(plain->GetColor(), (engine::Color{0.1f, 0.1f, 0.1f, 1.0f}));
    EXPECT_EQ(_log.CountOfType(engine::LogType::Exception), 0u);
}

}  // namespace
