/*
 * Writes a JSON template for one hand slot into a temporary folder, loads and instantiates it
 * through the engine, and checks that the HandHolder fields end up bound to the objects their
 * paths name. Field names and paths are plain text in the JSON, so renaming a field on the
 * component means changing the template too. The checks then read the component's fields directly,
 * without any round, deck or screen around the slot.
 */
#include "round/slots/HandHolder.h"
#include "tests/round/DataTestSupport.h"
#include "tests/support/TempFolder.h"

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/RectTransform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A slot template naming every layout part by its path in the file.
std::string SlotTemplate() {
    // Both strings are JSON fragments spliced into the template below. They cover ten name texts
    // because the slot's list of them is indexed by hand type.
    std::string names;
    std::string children;
    for (int type = 0; type < 10; ++type) {
        const std::string name = "Name" + std::to_string(type);
        // The comma goes before each path but the first, as the list closes right after the last
        // one: "Slot/Name0", "Slot/Name1" and so on up to "Slot/Name9".
        names += (type > 0 ? ", \"" : "\"") + std::string("Slot/") + name + "\"";
        // Here the comma trails even the tenth object, because the fixed children follow in the
        // same array.
        children += R"({"name": ")" + name + R"(", "rect": true},)";
    }
    // The names Pair to Royal occur twice, as highlights directly under Slot and as bursts under
    // Slot/Bursts, so the full path has to pick the object, not the name alone.
    return R"({"object": {"name": "Slot", "rect": true, "components": [{"type": "HandHolder",
        "_root": "Slot", "_destroyedOverlay": "Slot/Destroyed", "_transCards": "Slot/Cards",
        "_scorePopup": "Slot/Popup", "_scorePopupAnim": "Slot/Popup", "_txtScore": "Slot/Popup/Score",
        "_txtScoreFrenzy": "Slot/Popup/Frenzy", "_scorePopupHolder": "Slot/Popup",
        "_highlightFrame": "Slot/Frame", "_highlightPair": "Slot/Pair", "_highlightThree": "Slot/Three",
        "_highlightFour": "Slot/Four", "_highlightFive": "Slot/Five", "_highlightRoyal": "Slot/Royal",
        "_highlightDead": "Slot/Dead", "_collectPair": "Slot/Bursts/Pair", "_collectThree": "Slot/Bursts/Three",
        "_collectFour": "Slot/Bursts/Four", "_collectFive": "Slot/Bursts/Five", "_collectRoyal": "Slot/Bursts/Royal",
        "_frenzyParticles": "Slot/Popup/Particles", "_handNameTexts": [)" +
           names + R"(], "_handNameAnim": "Slot/Frame", "_imgHolder": "Slot", "_imgHolderGlow": "Slot/Glow",
        "_shadow": "Slot/Shadow", "_centre": "Slot/Centre"}, {"type": "Image"}],
      "children": [)" +
           children + R"(
        {"name": "Destroyed", "rect": true}, {"name": "Cards", "rect": true},
        {"name": "Popup", "rect": true, "components": [{"type": "Animation"}], "children": [
          {"name": "Score", "rect": true, "components": [{"type": "Text"}]},
          {"name": "Frenzy", "rect": true, "components": [{"type": "Text"}]},
          {"name": "Particles", "rect": true}]},
        {"name": "Frame", "rect": true, "components": [{"type": "Animation"}]},
        {"name": "Pair", "rect": true}, {"name": "Three", "rect": true}, {"name": "Four", "rect": true},
        {"name": "Five", "rect": true}, {"name": "Royal", "rect": true}, {"name": "Dead", "rect": true},
        {"name": "Bursts", "rect": true, "children": [
          {"name": "Pair", "components": [{"type": "ParticleSystem"}]},
          {"name": "Three", "components": [{"type": "ParticleSystem"}]},
          {"name": "Four", "components": [{"type": "ParticleSystem"}]},
          {"name": "Five", "components": [{"type": "ParticleSystem"}]},
          {"name": "Royal", "components": [{"type": "ParticleSystem"}]}]},
        {"name": "Glow", "rect": true, "components": [{"type": "Image"}]},
        {"name": "Shadow", "rect": true}, {"name": "Centre"}]}})";
}

}  // namespace

TEST(HandHolderLayoutTests, EveryLayoutPartOfASlotLoadsFromItsTemplate) {
    // Declared before the engine and so destroyed after it: the folder outlives everything that
    // may still read from it.
    testing_support::TempFolder assets;
    assets.Write("resources/Slots/Slot.json", SlotTemplate());
    engine::Engine engine(TempAssetSettings(assets));
    engine::LogCapture log;
    // The loader's path leaves out the resources folder and the .json ending of the file written
    // above.
    engine::GameObject& object = engine::Instantiate(*engine::Resources::Current().LoadTemplate("Slots/Slot"));
    EXPECT_EQ(log.CountOfType(engine::LogType::Error) + log.CountOfType(engine::LogType::Warning), 0u);
    const HandHolder& slot = *object.GetComponent<HandHolder>();
    // The reference must point at the new instance, not at the template it was made from.
    EXPECT_EQ(slot._root.Get(), &object);
    EXPECT_EQ(slot._transCards->GetGameObject().GetName(), "Cards");
    EXPECT_EQ(slot._pTransCards(), slot._transCards.Get());
    EXPECT_TRUE(slot._destroyedOverlay && slot._scorePopup && slot._scorePopupAnim && slot._txtScore);
    EXPECT_TRUE(slot._txtScoreFrenzy && slot._scorePopupHolder && slot._highlightFrame && slot._frenzyParticles);
    EXPECT_TRUE(slot._highlightPair && slot._highlightThree && slot._highlightFour && slot._highlightFive);
    EXPECT_TRUE(slot._highlightRoyal && slot._highlightDead && slot._handNameAnim && slot._shadow && slot._centre);
    EXPECT_TRUE(slot._collectPair && slot._collectThree && slot._collectFour && slot._collectFive);
    EXPECT_TRUE(slot._collectRoyal && slot._imgHolder && slot._imgHolderGlow);
    // An ASSERT, since the next line reads index 9 and must not run on a shorter list.
    ASSERT_EQ(slot._handNameTexts.size(), 10u);
    EXPECT_EQ(slot._handNameTexts[9]->GetName(), "Name9");
    // Tells the burst from the highlight of the same name, whose parent would be Slot.
    EXPECT_EQ(slot._collectRoyal->GetGameObject().GetParent()->GetName(), "Bursts");
}
