/*
 * Checks how the volume handler turns saved and requested volumes into mixer levels, and how the
 * settings widgets work on top of it. A typical test sets up save data or calls the handler, steps
 * the engine so that the mixer is brought up to date, and then compares decibels, slider values or
 * saved floats. Volumes are fractions from 0 to 1; the mixer shows 20 * log10 of the fraction, and
 * -80 for zero. The widget fixture extends the handler fixture with an initialised facade and
 * named sprites.
 */
#include "framework/haptics/HapticManager.h"
#include "framework/sound/MusicVolume.h"
#include "framework/sound/SfxVolume.h"
#include "framework/sound/SoundFacade.h"
#include "framework/sound/SoundVolumeHandler.h"
#include "framework/sound/VibrateToggle.h"
#include "framework/startup/InitialisationProxy.h"

#include "tests/framework/MemorySaveData.h"
#include "tests/framework/SoundTestSupport.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <variant>

using BraskEngine::SoundFacade;
using BraskEngine::SoundVolumeHandler;
using Channel = BraskEngine::SoundFacade::eVolumeChannels;

namespace {

class SoundVolumeHandlerTests : public testing_support::SoundTests {
protected:
    // The effect must be in the table before a test initialises the facade; the widget tests
    // expect it as the one clip playing after a slider blip or a press of the vibration button.
    SoundVolumeHandlerTests() { AddEffect("GUI_SLIDERRELEASE", 0.3f); }

    SoundVolumeHandler& AddHandler(const std::string& name = "SoundVolumeHandler") {
        return *engine::GameObject::Create(name).AddComponent<SoundVolumeHandler>();
    }
    float MusicDecibels() const { return Decibels("MusicMasterVolume"); }
    float SfxDecibels() const { return Decibels("SFXMaster"); }
    // The pair holds music first and effects second, and shows what the handler reports now, which
    // during a mute is not what is saved.
    std::pair<float, float> Volumes(const SoundVolumeHandler& handler) const {
        std::pair<float, float> volumes;
        handler.GetVolumeSliderValues(volumes.first, volumes.second);
        return volumes;
    }

    // The save data's global group.
    std::map<std::string, framework_testing::MemorySaveData::Value, std::less<>>& GlobalGroup() {
        return _saveData.Stored()[framework_testing::MemorySaveData::GLOBAL_GROUP_ID];
    }
    // A key that was never written makes at() throw, and a value of another type makes std::get
    // throw, so either mistake fails the test.
    float Saved(const std::string& key) { return std::get<float>(GlobalGroup().at(key)); }

    // As a member of the derived fixture it is created after the base class has booted the engine,
    // and destroyed before that engine goes.
    framework_testing::MemorySaveData _saveData;
};

TEST_F(SoundVolumeHandlerTests, AFreshInstallPlaysMusicAtHalfVolume) {
    InitialiseFacade();
    SoundVolumeHandler& handler = AddHandler();
    EXPECT_EQ(SoundVolumeHandler::_pInstance(), &handler);
    EXPECT_EQ(Volumes(handler), (std::pair{0.5f, 1.0f}));
    _engine->Step();
    // With 0.5 as the fraction this is 20 * -0.30103, about -6.02, which the next line states as a
    // plain number.
    EXPECT_NEAR(MusicDecibels(), 20.0f * std::log10(0.5f), 1e-4f);
    EXPECT_NEAR(MusicDecibels(), -6.02f, 0.01f);
    EXPECT_EQ(SfxDecibels(), 0.0f);
    EXPECT_EQ(_saveData.Writes(), 0) << "reading writes nothing";
}

TEST_F(SoundVolumeHandlerTests, AsAStartupStepItWritesTheVolumesBackClampedAndFinishesAtOnce) {
    // One value is too large and the other is not a number. NaN compares false with both bounds,
    // so an ordinary clamp would let it through; the handler has to turn it into 0 explicitly.
    GlobalGroup() = {{"SOUND_MUSVOL", 1.5f}, {"SOUND_SFXVOL", std::numeric_limits<float>::quiet_NaN()}};
    InitialiseFacade();
    SoundVolumeHandler& handler = AddHandler();
    EXPECT_EQ(Volumes(handler), (std::pair{1.0f, 0.0f}));
    EXPECT_EQ(_log.Count(engine::LogType::Warning,
                         "[SoundVolumeHandler] The saved volume SOUND_MUSVOL is outside 0..1; it is taken as 1"),
              1u);
    engine::GameObject& step = engine::GameObject::Create("Sound Volumes");
    // The object stays inactive while the proxy is added, so the proxy already has its target when
    // activation starts it.
    step.SetActive(false);
    step.AddComponent<BraskEngine::InitialisationProxy>()->_targetScript = &handler;
    step.SetActive(true);
    // The limit of five frames makes a step that never finishes fail at the check below instead of
    // looping for ever.
    for (int frame = 0; frame < 5 && handler._pInitialisationState() != BraskEngine::InitialisationState::FINISHED;
         ++frame) {
        _engine->Step();
    }
    EXPECT_EQ(handler._pInitialisationState(), BraskEngine::InitialisationState::FINISHED);
    // Reading alone leaves the save untouched, as the fresh-install test shows; it is the start-up
    // step that replaces 1.5 with 1 and NaN with 0.
    EXPECT_EQ(Saved("SOUND_MUSVOL"), 1.0f);
    EXPECT_EQ(Saved("SOUND_SFXVOL"), 0.0f);
}

TEST_F(SoundVolumeHandlerTests, SetVolumesClampAndSave) {
    SoundVolumeHandler& handler = AddHandler();
    struct Case {
        float in;
        float kept;
    };
    // Above, below, inside and not a number: the first three follow the range 0 to 1, and the last
    // falls to silence. Both channels get the same input, so they must agree.
    for (const Case c : {Case{1.5f, 1.0f}, Case{-0.5f, 0.0f}, Case{0.25f, 0.25f},
                         Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        SCOPED_TRACE(c.in);
        handler.SetMusicVolume(c.in);
        handler.SetSFXVolume(c.in);
        EXPECT_EQ(Volumes(handler), (std::pair{c.kept, c.kept}));
        EXPECT_EQ(Saved("SOUND_MUSVOL"), c.kept);
        EXPECT_EQ(Saved("SOUND_SFXVOL"), c.kept);
    }
}

// The factor moves 0.8 per second of game time: from 1 to 0.2 in one second at 60 frames a second.
TEST_F(SoundVolumeHandlerTests, TheMusicDucksTowardsItsRelativeTargetAtItsOwnPace) {
    InitialiseFacade();
    SoundVolumeHandler& handler = AddHandler();
    // A fresh install would start at 0.5 and scale the result; at 1 the mixer level shows the
    // ducking factor alone.
    handler.SetMusicVolume(1.0f);
    SoundVolumeHandler::_pMusicRelativeVolume(0.2f);
    // Thirty frames are half a second, so the factor has moved 0.8 * 0.5 = 0.4, from 1 to 0.6.
    _engine->StepFrames(30);
    EXPECT_NEAR(handler._pMusicRelativeVolumeNow(), 0.6f, 1e-4f);
    EXPECT_NEAR(MusicDecibels(), 20.0f * std::log10(0.6f), 1e-3f);
    // After 59 frames the factor is 1 - 0.8 * 59 / 60, about 0.213, just short of the target.
    _engine->StepFrames(29);
    EXPECT_GT(handler._pMusicRelativeVolumeNow(), 0.2f) << "not faster";
    // Frame 61 would bring an unchecked factor to about 0.187. The exact comparison below holds
    // only if the last move stops at the target.
    _engine->StepFrames(2);
    EXPECT_EQ(handler._pMusicRelativeVolumeNow(), 0.2f) << "never past the target";
    EXPECT_NEAR(MusicDecibels(), 20.0f * std::log10(0.2f), 1e-3f);
}

TEST_F(SoundVolumeHandlerTests, MutingLastsUntilTheLastSourceWithdrawsAndLeavesTheSavedVolumes) {
    InitialiseFacade();
    SoundVolumeHandler& handler = AddHandler();
    handler.SetMusicVolume(0.8f);
    handler.SetSFXVolume(0.6f);
    BraskEngine::BooleanStateRequests::Context pause("Pause");
    BraskEngine::BooleanStateRequests::Context advert("Advert");
    handler.RequestMute(&pause);
    handler.RequestMute(&advert);
    // The advert asks twice but withdraws once below, so requests are kept per source and not
    // counted per call.
    handler.RequestMute(&advert);
    EXPECT_TRUE(handler._pIsMutedByRequest());
    EXPECT_EQ(Volumes(handler), (std::pair{0.0f, 0.0f}));
    _engine->Step();
    // The logarithm of zero has no finite value, so silence is shown as the fixed level -80.
    EXPECT_EQ(MusicDecibels(), -80.0f);
    EXPECT_EQ(SfxDecibels(), -80.0f);
    EXPECT_EQ(Saved("SOUND_MUSVOL"), 0.8f) << "a restart while muted has the player's volumes";

    handler.RequestUnmute(&advert);
    // The advert has withdrawn, but the pause still holds the mute.
    EXPECT_TRUE(handler._pIsMutedByRequest());
    handler.RequestUnmute(&pause);
    EXPECT_FALSE(handler._pIsMutedByRequest());
    EXPECT_EQ(Volumes(handler), (std::pair{0.8f, 0.6f}));
    _engine->Step();
    EXPECT_NEAR(SfxDecibels(), 20.0f * std::log10(0.6f), 1e-3f);

    // The mute remembers the 0.8 held when it began. The 0.3 set meanwhile is dropped on release,
    // and the first volume returns to 0.8.
    handler.RequestMute(&pause);
    handler.SetMusicVolume(0.3f);
    handler.RequestUnmute(&pause);
    EXPECT_EQ(Volumes(handler).first, 0.8f) << "a volume set while muted gives way to the one held before";
}

TEST_F(SoundVolumeHandlerTests, RequestsBeforeTheHandlerIsCreatedAreRefused) {
    engine::GameObject& object = engine::GameObject::Create("Handler");
    // Adding the component to an inactive object leaves the handler without its start-up, so no
    // instance is set and both requests end in a log entry.
    object.SetActive(false);
    SoundVolumeHandler& handler = *object.AddComponent<SoundVolumeHandler>();
    handler.RequestMute(&object);
    handler.RequestUnmute(&object);
    EXPECT_EQ(_log.Count("[SoundVolumeHandler] RequestMuted: Can't request atm"), 1u);
    EXPECT_EQ(_log.Count("[SoundVolumeHandler] RequestUnmute: Can't request atm"), 1u);
    EXPECT_EQ(SoundVolumeHandler::_pInstance(), nullptr);
}

TEST_F(SoundVolumeHandlerTests, TheFirstHandlerIsTheInstanceWhileItExists) {
    SoundVolumeHandler& first = AddHandler("First");
    AddHandler("Second");
    EXPECT_EQ(SoundVolumeHandler::_pInstance(), &first);
    // Destruction is given a step to take effect before the instance is read. The second handler
    // does not move up: the instance becomes null.
    engine::Destroy(&first.GetGameObject());
    _engine->Step();
    EXPECT_EQ(SoundVolumeHandler::_pInstance(), nullptr);
    SoundVolumeHandler::_pMusicRelativeVolume(0.5f);  // nothing without an instance
}

TEST_F(SoundVolumeHandlerTests, TheHandlerTellsWhetherTheSoundFacadeExists) {
    SoundVolumeHandler& handler = AddHandler();
    // The fixture has already added the facade component, so its mere existence is not enough; it
    // counts as valid only once initialised.
    EXPECT_FALSE(handler.IsSoundFacadeValid());
    EXPECT_EQ(_log.Count(engine::LogType::Error, "Sound Facade instance not set."), 1u);
    InitialiseFacade();
    EXPECT_TRUE(handler.IsSoundFacadeValid());
}

TEST_F(SoundVolumeHandlerTests, WithoutASoundFacadeNothingIsApplied) {
    // This leaves the fixture's raw _facade pointer without an object, so no helper that goes
    // through it may be called later in this test.
    engine::DestroyImmediate(&_facade->GetGameObject());
    AddHandler();
    _engine->StepFrames(3);
    // The default music volume of 0.5 would have shown about -6.02 here, so 0 means the mixer kept
    // its starting level.
    EXPECT_EQ(MusicDecibels(), 0.0f);
    EXPECT_EQ(SfxDecibels(), 0.0f);
}

// ---- Settings widgets -------------------------------------------------------------------------------------

class SettingsWidgetTests : public SoundVolumeHandlerTests {
protected:
    SettingsWidgetTests() {
        // The base constructor has already added the release effect by now, so the facade is
        // initialised with it in the table.
        InitialiseFacade();
        for (const char* name : {"music_on", "music_off", "handle_on", "handle_off"}) {
            // The map key is also the sprite's name, which is what SpriteOf returns for
            // comparison.
            _sprites[name] = std::make_shared<engine::Sprite>(name, engine::Vector2{32.0f, 32.0f});
        }
    }

    // A music slider widget, inactive until the test activates it.
    BraskEngine::MusicVolume& AddMusicWidget() {
        engine::GameObject& object = engine::GameObject::Create("MusicVolume", true);
        // The slider, images and sprites are filled in while the object is inactive, because
        // enabling the widget initialises the slider and needs them.
        object.SetActive(false);
        auto& widget = *object.AddComponent<BraskEngine::MusicVolume>();
        widget._sliderMusic = object.AddComponent<engine::Slider>();
        widget._imgHandleIcon = AddImage(object, "Icon");
        widget._imgHandle = AddImage(object, "Handle");
        widget._spriteMusicOn = _sprites["music_on"];
        widget._spriteMusicOff = _sprites["music_off"];
        widget._spriteHandleOn = _sprites["handle_on"];
        widget._spriteHandleOff = _sprites["handle_off"];
        return widget;
    }
    static engine::Image* AddImage(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& child = engine::GameObject::Create(name, true);
        child.SetParent(&parent, false);
        return child.AddComponent<engine::Image>();
    }
    static std::string SpriteOf(const engine::Ref<engine::Image>& image) {
        return image->GetSprite() ? image->GetSprite()->Name() : std::string("<none>");
    }

    std::map<std::string, std::shared_ptr<engine::Sprite>> _sprites;
};

TEST_F(SettingsWidgetTests, TheMusicSliderShowsAndChangesThePlayersVolume) {
    SoundVolumeHandler& handler = AddHandler();
    BraskEngine::MusicVolume& widget = AddMusicWidget();
    // A maximum other than 1 makes it visible that enabling the widget sets the slider's range.
    widget._sliderMusic->SetMaxValue(4.0f);
    widget.GetGameObject().SetActive(true);
    _engine->Step();
    EXPECT_EQ(widget._sliderMusic->GetMaxValue(), 1.0f) << "initialised when first enabled";
    EXPECT_EQ(widget._sliderMusic->GetValue(), 0.5f);
    EXPECT_EQ(SpriteOf(widget._imgHandleIcon), "music_on");
    EXPECT_EQ(SpriteOf(widget._imgHandle), "handle_on");
    EXPECT_EQ(_saveData.Writes(), 0) << "showing the slider writes nothing";
    EXPECT_EQ(widget.GetValue(), 0.5f);

    widget._sliderMusic->SetValue(0.0f);
    // The test calls the change method itself, in place of a user's drag. The volume, the save and
    // the sprites change within the call; the mixer follows at the next step.
    widget.OnMusicSliderChanged();
    EXPECT_EQ(Volumes(handler).first, 0.0f);
    EXPECT_EQ(Saved("SOUND_MUSVOL"), 0.0f);
    EXPECT_EQ(SpriteOf(widget._imgHandleIcon), "music_off");
    EXPECT_EQ(SpriteOf(widget._imgHandle), "handle_off");
    _engine->Step();
    EXPECT_EQ(MusicDecibels(), -80.0f);

    widget.OnSfxBlip();
    EXPECT_EQ(PlayingClips(), (std::vector<std::string>{"GUI_SLIDERRELEASE"}));
}

TEST_F(SettingsWidgetTests, WithoutAHandlerTheSliderIsLeftAloneAndItsValueIsAnError) {
    BraskEngine::MusicVolume& widget = AddMusicWidget();
    widget._sliderMusic->SetMaxValue(4.0f);
    widget._sliderMusic->SetValue(3.0f);
    widget.GetGameObject().SetActive(true);
    _engine->Step();
    // Enabling has already had its chance to set the slider up, and this direct call must also
    // leave the 4 and the 3 alone.
    widget.InitialiseSlider();
    EXPECT_EQ(widget._sliderMusic->GetMaxValue(), 4.0f);
    EXPECT_EQ(widget._sliderMusic->GetValue(), 3.0f);
    EXPECT_THROW(widget.GetValue(), engine::NullReferenceError);
    // Reading the value throws without a handler, but reporting a change does not: it returns and
    // saves nothing.
    widget.OnMusicSliderChanged();
    EXPECT_TRUE(GlobalGroup().empty());
}

TEST_F(SettingsWidgetTests, ShowingTheSlidersDuringAMuteKeepsTheSavedVolumes) {
    SoundVolumeHandler& handler = AddHandler();
    handler.SetMusicVolume(0.7f);
    handler.RequestMute(&handler);
    BraskEngine::MusicVolume& widget = AddMusicWidget();
    widget.GetGameObject().SetActive(true);
    _engine->Step();
    widget.InitialiseSlider();
    // The slider shows the muted volume of 0. That 0 must not travel back through the change path
    // as the player's choice, so the saved 0.7 is checked next.
    EXPECT_EQ(widget._sliderMusic->GetValue(), 0.0f);
    EXPECT_EQ(Saved("SOUND_MUSVOL"), 0.7f);
}

TEST_F(SettingsWidgetTests, TheEffectsSliderDrivesTheEffectsVolume) {
    SoundVolumeHandler& handler = AddHandler();
    handler.SetSFXVolume(0.4f);
    engine::GameObject& object = engine::GameObject::Create("SfxVolume", true);
    // Unlike the music widget, this one is added to an active object before its slider is
    // assigned, so InitialiseSlider has to be called by hand.
    auto& widget = *object.AddComponent<BraskEngine::SfxVolume>();
    widget._sliderSfx = object.AddComponent<engine::Slider>();
    widget.InitialiseSlider();
    EXPECT_EQ(widget._sliderSfx->GetValue(), 0.4f);
    EXPECT_EQ(widget.GetValue(), 0.4f);
    widget._sliderSfx->SetValue(0.9f);
    widget.OnSfxSliderChanged();
    // The music half stays at its default of 0.5, so the effects slider touches its own channel
    // alone.
    EXPECT_EQ(Volumes(handler), (std::pair{0.5f, 0.9f}));
    EXPECT_EQ(Saved("SOUND_SFXVOL"), 0.9f);
}

TEST_F(SettingsWidgetTests, TheVibrationButtonShowsAndSwitchesTheSetting) {
    engine::GameObject& object = engine::GameObject::Create("Vibrate", true);
    auto& toggle = *object.AddComponent<BraskEngine::VibrateToggle>();
    engine::GameObject& on = engine::GameObject::Create("On");
    engine::GameObject& off = engine::GameObject::Create("Off");
    toggle._sceneObjectVibrateOn = &on;
    toggle._sceneObjectVibrateOff = &off;
    _engine->Step();
    EXPECT_TRUE(toggle.GetValue());
    EXPECT_TRUE(on.IsActiveSelf());
    EXPECT_FALSE(off.IsActiveSelf());

    toggle.OnBtnVibrate();
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(_engine->GetStore().GetInt("vibrate", -1), 0);
    EXPECT_FALSE(toggle.GetValue());
    EXPECT_EQ(PlayingClips(), (std::vector<std::string>{"GUI_SLIDERRELEASE"}));
    // The setting changes within the button call, but the two pictures are compared after an
    // update.
    _engine->Step();
    EXPECT_FALSE(on.IsActiveSelf());
    EXPECT_TRUE(off.IsActiveSelf());
}

}  // namespace
