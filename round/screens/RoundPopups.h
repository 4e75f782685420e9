#pragma once

#include "round/services/FrontEndScreens.h"

#include "framework/screens/ScreenBaseProject.h"

#include "engine/core/TypeBuilder.h"

#include <memory>
#include <string>

namespace engine {
class Sprite;
}  // namespace engine

// The round's own forms of the front-end screens that the play screen waits for, registered under the
// front end's names (FrontEndScreens) until the front end's screens take their place in the screen data:
// the objective popup, the new-feature popup and the currency bar. Each keeps the contract the round relies
// on and shows nothing of its own.

// Holds the round in PAUSE_OBJECTIVE while it shows; a tap (OnBtnClose) or the back key closes it and the
// round goes on.
class RoundObjectivePopup final : public ScreenBaseProject<RoundObjectivePopup>,
                                  public FrontEndScreens::IObjectivePopup {
    ENGINE_TYPE(RoundObjectivePopup, ScreenBaseProject<RoundObjectivePopup>)
public:
    static constexpr const char* TYPE_NAME = "RoundObjectivePopup";

    RoundObjectivePopup() = default;
    static void Describe(engine::TypeBuilder<RoundObjectivePopup>& type);

    void _pIndex(int index) override { _index = index; }
    int _pIndex() const { return _index; }
    void OnBtnClose();

protected:
    void OnShowScreen() override;
    void OnDeviceBackButtonPressed(bool& isHandled) override;

private:
    int _index = 0;
};

// Keeps what it is given; a tap (OnBtnClose) or the back key closes it.
class RoundNewFeaturePopup final : public ScreenBaseProject<RoundNewFeaturePopup>,
                                   public FrontEndScreens::INewFeaturePopup {
    ENGINE_TYPE(RoundNewFeaturePopup, ScreenBaseProject<RoundNewFeaturePopup>)
public:
    static constexpr const char* TYPE_NAME = "RoundNewFeaturePopup";

    RoundNewFeaturePopup() = default;
    static void Describe(engine::TypeBuilder<RoundNewFeaturePopup>& type);

    void Initialise(const std::string& message, const std::shared_ptr<engine::Sprite>& icon,
                    const std::shared_ptr<engine::Sprite>& banner) override;
    const std::string& _pMessage() const { return _message; }
    void OnBtnClose() { EndFlow(); }

protected:
    void OnDeviceBackButtonPressed(bool& isHandled) override;

private:
    std::string _message;
    std::shared_ptr<engine::Sprite> _icon;
    std::shared_ptr<engine::Sprite> _banner;
};

// A currency bar without animations.
class RoundStatsLayer final : public ScreenBaseProject<RoundStatsLayer>, public FrontEndScreens::IStatsLayer {
    ENGINE_TYPE(RoundStatsLayer, ScreenBaseProject<RoundStatsLayer>)
public:
    static constexpr const char* TYPE_NAME = "RoundStatsLayer";

    RoundStatsLayer() = default;

    void AnimIn() override {}
    void AnimOut() override {}
    void AnimStartOut() override {}
};
