#pragma once

#include "framework/screens/IScreenTransitionManager.h"

#include "engine/core/Delegate.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"

#include "framework/screens/ScreenFlowHandle.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace BraskEngine {

class JobCounter;
class ScreenBase;
class ScreenFlow;

// One change of screen of a flow, in two stages: OUT exits the outgoing screen and those of its layers
// that the incoming screen does not share, and waits until each lets the next screen go (its soft exit);
// IN shows the incoming screen and its layers that were not already up, and waits until each show
// completes. Shared layers stay up throughout. Each flow owns one transition and re-initialises it for
// every change.
//   _screenTransition.Init(outgoing, incoming, {this, [this] { ... }});
class ScreenTransition final : public IScreenTransitionManager {
public:
    static constexpr const char* LOG_TAG = "[ScreenTransition] ";

    enum class EStage { NULL_STAGE = 0, OUT = 1, IN = 2 };
    friend constexpr auto EngineEnumNameTable(const EStage*) {
        using Entry = std::pair<EStage, std::string_view>;
        return std::array{Entry{EStage::NULL_STAGE, "NULL"}, Entry{EStage::OUT, "OUT"}, Entry{EStage::IN, "IN"}};
    }

    using Action = engine::Delegate<void()>;

    ScreenTransition() = default;
    ScreenTransition(const ScreenTransition&) = delete;
    ScreenTransition& operator=(const ScreenTransition&) = delete;
    ~ScreenTransition() override;

    // A change from no screen: the IN stage only.
    void Init(ScreenFlow* screenFlow, ScreenBase* screenIn, Action onComplete);
    // A change from a screen (in its current flow): the OUT stage, then the IN stage.
    void Init(ScreenBase* screenOut, ScreenBase* screenIn, Action onComplete);
    // Redirects a transition in its OUT stage to another incoming screen (and completion).
    void Modify(ScreenBase* screenIn, Action onComplete);
    void Modify(ScreenBase* screenIn);
    // Replaces the completion at any stage.
    void Modify(Action onComplete);
    // Stops a transition in its IN stage: the incoming screen and its own layers exit at once.
    void Cancel();
    void Reset();

    EStage _pCurrentStage() const { return _currStage; }
    ScreenBase* _pCurrentScreen() const;
    ScreenBase* _pScreenOut() const { return _screenOut.Get(); }
    ScreenBase* _pScreenIn() const { return _screenIn.Get(); }

    void BeginExitScreenJob() override {}
    void EndExitScreenJob() override {}
    void BeginBlockNextScreenJob() override;
    void EndBlockNextScreenJob() override;

private:
    void RefreshKeepLayers();
    bool IsKept(const ScreenBase& screen) const;
    void BeginOutStage();
    void BeginInStage();
    void EndStage(uint64_t stage);
    void ExitScreen(ScreenBase& screen);
    // The OUT stage's counter; outside that stage the error, and null.
    std::shared_ptr<JobCounter> OutStageJobs() const;

    ScreenFlowHandle _screenFlow;
    engine::Ref<ScreenBase> _screenOut;
    engine::Ref<ScreenBase> _screenIn;
    std::vector<engine::Ref<ScreenBase>> _keepLayers;
    Action _onComplete;
    EStage _currStage = EStage::NULL_STAGE;
    std::shared_ptr<JobCounter> _currJobs;
    // Raised at every stage that begins, so that the counter of a stage that was reset or cancelled
    // cannot end a later one.
    uint64_t _stageSerial = 0;
    // Stage callbacks held by screens do nothing once the transition is gone.
    std::shared_ptr<const char> _life = std::make_shared<const char>('\0');
};

}  // namespace BraskEngine
