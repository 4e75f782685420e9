#pragma once

#include "round/data/Objective.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
class Transform;
class VerticalLayoutGroup;
}  // namespace engine

// The row that shows one level objective: title, description with the target count, count badge, icon, an
// optional progress bar with its text, and a tick or a cross by where the row stands. The rows of the level
// info, level end and pause popups are filled by InitialiseLevelObjectiveSlots (LevelObjectiveSlots.h); the
// objective popup fills its row itself. The row lays itself out again every frame, so that its height follows
// texts that change size.
class LevelObjectiveSlot final : public engine::Component {
    ENGINE_TYPE(LevelObjectiveSlot, engine::Component)

public:
    static constexpr const char* TYPE_NAME = "LevelObjectiveSlot";
    static constexpr const char* NULL_OBJECTIVE = "NULL OBJECTIVE";
    // A progress fraction up to this draws no bar, so that an empty bar shows no sliver.
    static constexpr float MIN_PROGRESS_BAR = 0.002f;

    enum class ePlacement { LEVEL_INFO = 0, LEVEL_END = 1, PAUSE_MENU = 2 };

    LevelObjectiveSlot() = default;
    static void Describe(engine::TypeBuilder<LevelObjectiveSlot>& type);

    // Fills the row once: `count` is the objective's target, `complete` whether the round has met it,
    // `progressString` the round's progress text ("UNKNOWN" when it has none), `progressValue` its fraction.
    void Initialise(const Objective* objective, uint64_t count, bool complete, ePlacement placement, bool showProgress,
                    const std::string& progressString, float progressValue);
    // Recomputes the row's layout and forces its rectangle up to date.
    void ForceRebuild();

    // Editor values.
    engine::Ref<engine::Text> _txtHeader;
    engine::Ref<engine::Text> _txtDescription;
    engine::Ref<engine::Text> _txtCount;
    engine::Ref<engine::Text> _txtProgress;
    engine::Ref<engine::Text> _txtComplete;
    engine::Ref<engine::Image> _imgIconBg;
    engine::Ref<engine::Image> _imgIcon;
    engine::Ref<engine::Image> _imgCountHolder;
    engine::Ref<engine::Image> _imgTick;
    engine::Ref<engine::Image> _imgCross;
    engine::Ref<engine::Image> _imgProgressBar;
    engine::Ref<engine::Slider> _sliderProgress;
    engine::Ref<engine::GameObject> _objProgress;
    engine::Ref<engine::VerticalLayoutGroup> _verticalLayoutGroup;
    // Present in the design and not used.
    engine::Ref<engine::Transform> _transText;
    engine::Color _colorText = engine::Color::WHITE;
    std::string _spriteProgressBar;

protected:
    void OnFrame() override;
};

ENGINE_ENUM_NAMES(LevelObjectiveSlot::ePlacement, LEVEL_INFO, LEVEL_END, PAUSE_MENU)
