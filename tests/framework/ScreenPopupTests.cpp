/*
 * Covers two popups, one with yes and no answers and one with a single close button, from show to
 * exit. A test sets texts and callbacks with Initialise, shows the popup as an overlay, presses a
 * button or the back key, and steps frames until the popup's object goes inactive. The callback
 * runs at the press, while the screen stays up until its exit clip has ended, or leaves within a
 * few frames if it has no animation. The fixture supplies short clips and a sound facade whose
 * pool of playing voices tells which sounds were started.
 */
#include "framework/screens/ScreenPopupMessage.h"
#include "framework/screens/ScreenPopupYesNo.h"
#include "framework/sound/SoundFacade.h"

#include "tests/framework/ScreenTestSupport.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/widgets/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using BraskEngine::SoundFacade;

namespace {

// Screens with a sound facade that holds the popups' sounds.
class ScreenPopupTests : public testing_support::ScreenTests {
protected:
    ScreenPopupTests() {
        auto* facade = engine::GameObject::Create("SoundFacade").AddComponent<SoundFacade>();
        // The plain and the prefixed close id are two separate groups: the yes/no popup plays the
        // first and the message popup the second, so both need a clip.
        for (const char* id :
             {"GUI_POPUP_APPEAR", "GUI_SELECT", "GUI_BACK", "GUI_POPUP_CLOSE", "eGuiSounds.GUI_POPUP_CLOSE"}) {
            auto clip = std::make_shared<engine::AudioClip>(id, 0.2f);
            _engine->GetAudio().Clips().Add(clip);
            BraskEngine::SoundFacadeSoundEffectInfo effect;
            effect.soundGroupName = id;
            effect.audioClips = {clip};
            facade->_soundEffectGroups.push_back(effect);
        }
        facade->Initialise();
    }

    template <class Popup>
    Popup& AddPopup(const std::string& name, bool withAnimation, const char* in, const char* out) {
        Popup& popup = AddScreen<Popup>(name, 10);
        if (withAnimation) {
            auto* anim = popup.GetGameObject().template AddComponent<engine::Animation>();
            // With automatic play off, a clip found playing was started by the popup's own code.
            anim->SetPlayAutomatically(false);
            // At 1/60 s per frame a clip of 0.25 s lasts about 15 frames, well within the 60 that
            // StepUntilHidden allows by default.
            anim->AddClip(std::make_shared<engine::AnimationClip>(in, 0.25f, false));
            anim->AddClip(std::make_shared<engine::AnimationClip>(out, 0.25f, false));
            popup._anim = anim;
        }
        popup._txtHeader = AddText(popup, "Header");
        popup._txtMessage = AddText(popup, "Message");
        return popup;
    }
    engine::Text* AddText(BraskEngine::ScreenBase& screen, const std::string& name) {
        engine::GameObject& child = engine::World::Current().CreateChild(screen.GetGameObject(), name, true);
        return child.AddComponent<engine::Text>();
    }
    // The effects playing now, in the order they started; they are stopped and their voices freed.
    std::vector<std::string> TakeSounds() {
        std::vector<std::string> started;
        BraskEngine::SoundFacadePool& pool = *SoundFacade::_pInstance()->_pOneShotPool();
        // The names are read first because StopAll ends the voices they come from. The three
        // frames stepped afterwards also move the popup on, by 0.05 s of a 0.25 s clip.
        for (const BraskEngine::SoundFacadePooledElement* voice : pool._pUsedElements()) {
            started.push_back(voice->_pSoundEffectInfo()->soundGroupName);
        }
        pool.StopAll();
        _engine->StepFrames(3);
        return started;
    }
    bool IsShown(const BraskEngine::ScreenBase& popup) const { return popup._pIsShowing(); }
    void StepUntilHidden(const BraskEngine::ScreenBase& popup, int frames = 60) {
        // Waits on the object's active flag, not on _pIsShowing, and gives up silently at the
        // limit, so the caller has to check the outcome.
        for (int i = 0; i < frames && popup.GetGameObject().IsActiveSelf(); ++i) _engine->Step();
    }

    std::vector<std::string> _answers;
};

TEST_F(ScreenPopupTests, YesAnswersAtThePressAndThePopupLeavesAfterItsExitClip) {
    auto& popup = AddPopup<ScreenPopupYesNo>("ScreenPopupYesNo", true, "ScreenPopupYesNo_In", "ScreenPopupYesNo_Out");
    RegisterScreens();
    ASSERT_EQ(ScreenPopupYesNo::_pInstance(), &popup);
    popup.Initialise(
        "Quit?", "Leave the level?", [this] { _answers.push_back("yes"); }, [this] { _answers.push_back("no"); });
    EXPECT_EQ(popup._txtHeader->GetText(), "Quit?");
    EXPECT_EQ(popup._txtMessage->GetText(), "Leave the level?");

    Facade().ShowPopupOverlay(&popup);
    EXPECT_TRUE(popup._anim->IsPlaying("ScreenPopupYesNo_In"));
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"GUI_POPUP_APPEAR"}));

    popup.OnBtnYes();
    EXPECT_EQ(_answers, (std::vector<std::string>{"yes"})) << "at the press";
    EXPECT_TRUE(popup._anim->IsPlaying("ScreenPopupYesNo_Out"));
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"GUI_SELECT", "GUI_POPUP_CLOSE"}));
    // TakeSounds has just stepped three frames, so this also shows the popup staying up past the
    // frame of the press.
    EXPECT_TRUE(IsShown(popup)) << "still up while the exit clip plays";

    // Both presses come during the exit clip, when the popup is still showing and could take
    // input.
    popup.OnBtnYes();
    PressBack();
    EXPECT_EQ(_answers, (std::vector<std::string>{"yes"})) << "one answer per show: no second yes, and no no";
    StepUntilHidden(popup);
    EXPECT_FALSE(IsShown(popup));
    EXPECT_FALSE(popup.GetGameObject().IsActiveSelf());
    EXPECT_EQ(Facade()._pActiveScreenFlows().size(), 1u) << "its flow ended";
}

TEST_F(ScreenPopupTests, TheBackKeyAnswersNoOnce) {
    auto& popup = AddPopup<ScreenPopupYesNo>("ScreenPopupYesNo", true, "ScreenPopupYesNo_In", "ScreenPopupYesNo_Out");
    RegisterScreens();
    popup.Initialise(
        "Quit?", "Leave?", [this] { _answers.push_back("yes"); }, [this] { _answers.push_back("no"); });
    Facade().ShowPopupOverlay(&popup);
    // Discards the appear sound; its three frames leave the entry clip unfinished, so back is
    // pressed while the popup is still coming in.
    TakeSounds();
    PressBack();
    EXPECT_EQ(_answers, (std::vector<std::string>{"no"}));
    popup.OnBtnNo();
    popup.OnBtnYes();
    EXPECT_EQ(_answers, (std::vector<std::string>{"no"}));
    StepUntilHidden(popup);
    EXPECT_FALSE(IsShown(popup));

    // The next show answers again.
    Facade().ShowPopupOverlay(&popup);
    _engine->Step();
    popup.OnBtnYes();
    // Initialise was not called again, so the callbacks outlive the first show and the limit of
    // one answer starts afresh with the second.
    EXPECT_EQ(_answers, (std::vector<std::string>{"no", "yes"}));
}

TEST_F(ScreenPopupTests, NoPlaysTheBackSound) {
    auto& popup = AddPopup<ScreenPopupYesNo>("ScreenPopupYesNo", true, "ScreenPopupYesNo_In", "ScreenPopupYesNo_Out");
    RegisterScreens();
    // Empty texts and callbacks: the answer must still sound and close the popup with nothing to
    // call.
    popup.Initialise("", "", {}, {});
    Facade().ShowPopupOverlay(&popup);
    TakeSounds();
    popup.OnBtnNo();
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"GUI_BACK", "GUI_POPUP_CLOSE"}));
    StepUntilHidden(popup);
    EXPECT_FALSE(IsShown(popup)) << "without callbacks too";
}

// Without a clip player there is no exit clip to wait for: the popup leaves instead of staying up.
TEST_F(ScreenPopupTests, APopupWithoutAnAnimationLeavesAfterItsAnswer) {
    auto& popup = AddPopup<ScreenPopupYesNo>("ScreenPopupYesNo", false, "", "");
    popup._txtHeader = nullptr;
    popup._txtMessage = nullptr;
    RegisterScreens();
    popup.Initialise("Quit?", "Leave?", [this] { _answers.push_back("yes"); }, {});
    Facade().ShowPopupOverlay(&popup);
    _engine->StepFrames(10);
    EXPECT_TRUE(IsShown(popup)) << "it waits for an answer";
    popup.OnBtnYes();
    EXPECT_EQ(_answers, (std::vector<std::string>{"yes"}));
    // Five frames are too few for a 0.25 s exit clip, so the popup can hide in time just because
    // it does not wait for one.
    StepUntilHidden(popup, 5);
    EXPECT_FALSE(IsShown(popup));
}

TEST_F(ScreenPopupTests, MissingTextComponentsLeaveTheTextsAlone) {
    auto& popup = AddPopup<ScreenPopupYesNo>("ScreenPopupYesNo", true, "ScreenPopupYesNo_In", "ScreenPopupYesNo_Out");
    // Keeps a direct pointer, since the popup's reference is cleared next and the text still has
    // to be read.
    engine::Text* header = popup._txtHeader.Get();
    header->SetText("kept");
    popup._txtHeader = nullptr;
    popup.Initialise("Quit?", "Leave?", {}, {});
    EXPECT_EQ(header->GetText(), "kept");
    EXPECT_EQ(popup._txtMessage->GetText(), "Leave?");
}

TEST_F(ScreenPopupTests, TheMessagePopupClosesOnceWithItsOwnSounds) {
    auto& popup = AddPopup<ScreenPopupMessage>("ScreenPopupMessage", true, "GenericPopup_In", "GenericPopup_Out");
    RegisterScreens();
    ASSERT_EQ(ScreenPopupMessage::_pInstance(), &popup);
    popup.Initialise("News", "Something happened", [this] { _answers.push_back("closed"); });
    EXPECT_EQ(popup._txtMessage->GetText(), "Something happened");
    Facade().ShowPopupOverlay(&popup);
    EXPECT_TRUE(popup._anim->IsPlaying("GenericPopup_In"));
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"GUI_POPUP_APPEAR"}));
    // Back acts as the close button here; the OnBtnClose after it must not run the callback again.
    PressBack();
    EXPECT_EQ(_answers, (std::vector<std::string>{"closed"}));
    popup.OnBtnClose();
    EXPECT_EQ(_answers, (std::vector<std::string>{"closed"}));
    StepUntilHidden(popup);
    EXPECT_FALSE(IsShown(popup));
    // A sound id without a group is reported in the log, so zero means the ids used here were
    // found among the fixture's groups.
    EXPECT_EQ(_log.CountContaining("No SFX with Group ID Key"), 0u);
}

TEST_F(ScreenPopupTests, TheMessagePopupWithoutAnAnimationLeavesAfterClosing) {
    auto& popup = AddPopup<ScreenPopupMessage>("ScreenPopupMessage", false, "", "");
    RegisterScreens();
    popup.Initialise("News", "Text", {});
    Facade().ShowPopupOverlay(&popup);
    _engine->Step();
    popup.OnBtnClose();
    // One frame has passed since the show and the appear sound lasts 0.2 s, about 12 frames, so it
    // is still in the pool ahead of the close sound.
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"GUI_POPUP_APPEAR", "eGuiSounds.GUI_POPUP_CLOSE"}));
    StepUntilHidden(popup, 5);
    EXPECT_FALSE(IsShown(popup));
}

}  // namespace
