#include "framework/screens/ScreenFacade.h"
#include "framework/startup/Facades.h"
#include "round/controller/ControllerRound.h"
#include "round/services/FrontEndScreens.h"
#include "tests/game/ScreenGameTestSupport.h"
#include "tests/game/SdlTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

// The game on the desktop back end, played with the mouse through the window's events: a scripted start of
// level 1 pictured as PNGs in <build>/screenshots (the main menu, the round, the round after a claim, the
// level-end popup and the map), each checked loosely: the picture's size, the belt's area not blank, the
// score's area changing with a claim. Pictures of screens the build does not register yet are skipped
// with a line.

namespace {

using namespace screen_game_testing;
using sdl_testing::Picture;

constexpr int WINDOW_WIDTH = 720;
constexpr int WINDOW_HEIGHT = 1280;

class ScreenshotTests : public ScreenGameTests {
public:
    ScreenshotTests() { std::filesystem::create_directories(GAME_SCREENSHOT_FOLDER); }

    // Draws the frame and keeps it as <name>.png; the picture read back from the file.
    Picture Shot(const std::string& name) {
        _backend->Paint(_game);
        const std::filesystem::path file = std::filesystem::path(GAME_SCREENSHOT_FOLDER) / (name + ".png");
        EXPECT_TRUE(_backend->SaveFrame(file));
        Picture picture = Picture::Load(file);
        EXPECT_EQ(picture.width, WINDOW_WIDTH) << name;
        EXPECT_EQ(picture.height, WINDOW_HEIGHT) << name;
        return picture;
    }

    // The picture of a front-end screen once the game shows it; a line instead while the build has no such
    // screen.
    void ShotOfScreen(const std::string& name, std::string_view screenName) {
        const auto* facade = BraskEngine::Facades<BraskEngine::ScreenFacade>::Instance();
        const BraskEngine::ScreenBase* screen = facade != nullptr ? facade->FindScreen(screenName) : nullptr;
        if (screen == nullptr) {
            std::printf("[ screenshot ] %s.png skipped: the screen %s is not registered yet\n", name.c_str(),
                        std::string(screenName).c_str());
            return;
        }
        if (!screen->_pIsShowing()) {
            std::printf("[ screenshot ] %s.png skipped: the screen %s is not showing\n", name.c_str(),
                        std::string(screenName).c_str());
            return;
        }
        Shot(name);
    }

    // The player's mouse, through the window's events: frames run through the back end, as in the game.
    void Frame() {
        ASSERT_TRUE(_backend->BeginFrame(_game));
        _game.Step(FRAME);
        _backend->EndFrame(_game);
    }
    void Mouse(Uint32 type, engine::Vector2 screenPoint) {
        const engine::Vector2 window = _backend->EventBox(_game).ToWindow(screenPoint);
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = static_cast<Sint32>(window.x);
            event.motion.y = static_cast<Sint32>(window.y);
            event.motion.state = SDL_BUTTON_LMASK;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = static_cast<Sint32>(window.x);
            event.button.y = static_cast<Sint32>(window.y);
        }
        SDL_PushEvent(&event);
    }
    void MouseDrag(engine::Vector2 from, engine::Vector2 to) {
        Mouse(SDL_MOUSEBUTTONDOWN, from);
        Frame();
        Mouse(SDL_MOUSEMOTION, to);
        Frame();
        Mouse(SDL_MOUSEBUTTONUP, to);
        Frame();
    }
    void MouseClick(engine::Vector2 at) {
        Mouse(SDL_MOUSEBUTTONDOWN, at);
        Mouse(SDL_MOUSEBUTTONUP, at);
        Frame();
        Frame();
    }

    // A belt card that pairs with a card of the slot, or the card next to the saw while the slot has room.
    static const DisplayCard* CardToTake() {
        HandHolder& slot = Slot(0);
        for (const auto& entry : Screen()->_pConveyorCards()) {
            const DisplayCard* card = entry.Get();
            if (card == nullptr || !card->_card) continue;
            for (const auto& held : *slot._pHandCards()) {
                if (held->card->_pValue() == card->_card->_pValue()) return card;
            }
        }
        const auto& belt = Screen()->_pConveyorCards();
        if (!belt.empty() && belt.back()->_desiredPosition.x < -450 && slot._pCardCount() < 4) return belt.back().Get();
        return nullptr;
    }

    std::unique_ptr<engine::sdl::SdlBackend> _backend = sdl_testing::OpenDummyBackend(WINDOW_WIDTH, WINDOW_HEIGHT);
};

TEST_F(ScreenshotTests, AScriptedStartOfLevelOneIsPictured) {
    ASSERT_NE(_backend, nullptr);
    BootToMainMenu(1);
    Shot("main_menu");

    StartFromMainMenu();
    WaitForBeltCards(4);
    const Picture round = Shot("round");
    const engine::Rect belt =
        sdl_testing::WindowRectOf(*_backend, _game, Screen()->_pRectTransConveyor()->GetGameObject());
    EXPECT_GT(belt.width, 10.0f);
    EXPECT_GT(round.Colours(belt), 20U) << "the belt and its cards are drawn";

    const engine::GameObject* score = _game.GetWorld().FindActiveObject("Score");
    ASSERT_NE(score, nullptr);
    const engine::Rect scoreArea = sdl_testing::WindowRectOf(*_backend, _game, *score);
    const double scoreBefore = ControllerRound::_pScore();
    for (int step = 0; step < 3000 && Slot(0)._pHandType() < eHandType::PAIR &&
                       ControllerGameFlow::_pGameFlowState() == eGameFlowState::GAME_ROUND;
         ++step) {
        if (const DisplayCard* card = CardToTake()) {
            MouseDrag(CardPoint(card), SlotPoint(0));
        } else {
            Frame();
        }
    }
    ASSERT_GE(Slot(0)._pHandType(), eHandType::PAIR) << "a pair is built with the mouse";
    const Picture beforeClaim = Shot("round_before_claim");
    MouseClick(SlotPoint(0));
    for (int frame = 0; frame < 90; ++frame) Frame();
    EXPECT_GT(ControllerRound::_pScore(), scoreBefore) << "the click claims the pair";
    const Picture afterClaim = Shot("round_after_claim");
    EXPECT_NE(beforeClaim.Region(scoreArea), afterClaim.Region(scoreArea)) << "the score's text changes";

    // Nothing more is taken: a card reaches the saw, the round ends and the level-end popup shows.
    StepUntil([] { return ControllerGameFlow::_pGameFlowState() != eGameFlowState::GAME_ROUND; }, 120);
    EXPECT_NE(ControllerGameFlow::_pGameFlowState(), eGameFlowState::GAME_ROUND);
    StepFrames(120);
    ShotOfScreen("level_end", FrontEndScreens::POPUP_LEVEL_END);
    ShotOfScreen("map", FrontEndScreens::MAP);
}

}  // namespace
