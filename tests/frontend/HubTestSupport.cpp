/*
 * Drives the shipped game for tests that need a login state and, if wanted, a web service of their
 * own. Booting builds the engine, installs a platform profile source that answers from the
 * fixture, and then runs to the main menu. After that the helpers find parts of screens, send
 * taps, text and keys, and step frames so that their effects show. They use the engine made by
 * BootToMainMenu, so that call comes first.
 */
#include "tests/frontend/HubTestSupport.h"

#include "framework/sound/SoundFacade.h"
#include "framework/sound/SoundFacadePool.h"
#include "framework/sound/SoundFacadePooledElement.h"
#include "framework/sound/SoundFacadeSoundEffectInfo.h"

#include "engine/core/RectTransform.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/events/ExecuteEvents.h"

#include <fstream>

namespace hub_testing {

std::vector<std::string> HubTest::Queries() const {
    // A file that doesn't exist gives an empty list, not an error.
    std::vector<std::string> lines;
    std::ifstream in(_data / "queries.txt");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void HubTest::BootToMainMenu(bool loggedIn) {
    _loggedIn = loggedIn;
    engine::EngineSettings settings = testing_support::ShippedGameSettings(_data / "device");
    // Without a service the address in the shipped settings stays as it is.
    if (_service) settings.Override("webApi.baseUrl=" + _service->BaseUrl());
    _run.emplace(std::move(settings));
    // Installed before Boot, so that the start already sees the chosen login. The functions read
    // the fixture's flag when asked, so changing it later changes the answers too. They hold a
    // pointer to the fixture, which must outlive their use.
    BraskEngine::PlatformProfile::InstallSource(
        {.isLoggedIn = [this] { return _loggedIn; },
         .isKavenorEnabled = [] { return true; },
         .uniqueLeaderboardProfileName =
             [] { return std::string(PROFILE) + "|" + ControllerCollections::_pUserName(); },
         .loggedInProfileId = [this] { return _loggedIn ? std::string(PROFILE) : std::string(); }});
    _run->Boot();
    ASSERT_TRUE(StepUntil([] { return ControllerGameFlow::_pGameFlowState() == eGameFlowState::MAIN_MENU; }, 10));
    StepFrames(2);
}

engine::GameObject* HubTest::Part(const BraskEngine::ScreenBase* screen, std::string_view path) {
    // A null screen and a path that leads nowhere both give null, which Tap and Press report as a
    // failure.
    return screen != nullptr ? screen->GetGameObject().FindChild(path) : nullptr;
}

engine::Vector2 HubTest::PointOf(const engine::GameObject& object) {
    const BraskEngine::ScreenFacade* facade = BraskEngine::Facades<BraskEngine::ScreenFacade>::Instance();
    // An object's position is its pivot, which may lie on an edge. For a rectangle the midpoint of
    // two opposite corners is used instead: (0, 0) and (200, 100) give (100, 50), wherever the
    // pivot is.
    engine::Vector3 centre = object.GetTransform().GetPosition();
    if (const auto* rect = dynamic_cast<const engine::RectTransform*>(&object.GetTransform())) {
        const std::array<engine::Vector3, 4> corners = rect->GetWorldCorners();
        centre = (corners[0] + corners[2]) * 0.5f;
    }
    return engine::RectTransformUtility::WorldToScreenPoint(facade != nullptr ? facade->_pMainUICamera() : nullptr,
                                                            centre);
}

void HubTest::Tap(const engine::GameObject* object) {
    ASSERT_NE(object, nullptr);
    _run->GetInput().SetTouch(0, PointOf(*object));
    _run->GetInput().ReleaseTouch(0);
    StepFrames(2);
}

void HubTest::Type(const engine::GameObject* field, std::string_view text) {
    // The tap gives the field the focus, so it has to come before the text.
    Tap(field);
    _run->GetInput().TypeText(text);
    StepFrames(2);
}

void HubTest::Press(engine::GameObject* object) {
    ASSERT_NE(object, nullptr);
    engine::PointerEventData data;
    // Sends the click straight to the object, or to the nearest parent that handles it, without a
    // screen position. It therefore works on parts that are covered or out of view, where Tap
    // would miss.
    engine::ExecuteEvents::ExecuteHierarchy(object, engine::PointerEventType::PointerClick, data);
    StepFrames(1);
}

void HubTest::PressBack() {
    _run->GetInput().SetKey(engine::KeyCode::Escape, true);
    _run->Step(FRAME);
    _run->GetInput().SetKey(engine::KeyCode::Escape, false);
    _run->Step(FRAME);
}

bool HubTest::StepUntil(const std::function<bool()>& done, double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds / FRAME) && !done(); ++frame) _run->Step(FRAME);
    // Asked once more after the loop, so a condition met by the last frame still counts. The
    // condition is called many times and should have no side effects.
    return done();
}

void HubTest::ShowPopup(BraskEngine::ScreenBase* popup) {
    ASSERT_NE(popup, nullptr);
    BraskEngine::Facades<BraskEngine::ScreenFacade>::Instance()->ShowPopupOverlay(popup);
    StepFrames(1);
}

std::vector<std::string> HubTest::PlayingOneShots() {
    std::vector<std::string> groups;
    const BraskEngine::SoundFacade* facade = BraskEngine::SoundFacade::_pInstance();
    if (facade == nullptr || facade->_pOneShotPool() == nullptr) return groups;
    // Pooled voices without sound information are passed over, as they have no group to name.
    for (const BraskEngine::SoundFacadePooledElement* element : facade->_pOneShotPool()->_pUsedElements()) {
        if (element->_pSoundEffectInfo() != nullptr) groups.push_back(element->_pSoundEffectInfo()->soundGroupName);
    }
    return groups;
}

void HubTest::ShowTab(BraskEngine::ScreenBase* screen) {
    ASSERT_NE(screen, nullptr);
    BraskEngine::Facades<BraskEngine::ScreenFacade>::Instance()->ShowScreen(screen, true, true);
    Settle();
    // Compared after Settle, so a screen that has been replaced in the meantime fails here and not
    // later in the test.
    ASSERT_EQ(CurrentScreen(), screen);
}

BraskEngine::ScreenBase* HubTest::CurrentScreen() {
    const BraskEngine::ScreenFacade* facade = BraskEngine::Facades<BraskEngine::ScreenFacade>::Instance();
    return facade != nullptr ? facade->_pCurrentScreen() : nullptr;
}

}  // namespace hub_testing
