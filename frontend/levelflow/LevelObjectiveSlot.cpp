/*
 * Fills and lays out the rows that show a level's objectives. InitialiseLevelObjectiveSlots looks
 * up the level, pairs row i with objective i and with the round's progress at the same index, and
 * hides rows that have no objective. Each remaining row gets its values through Initialise, which
 * sets texts, progress bar, marks and icon. After that a row changes only its layout, which
 * OnFrame rebuilds.
 */
#include "frontend/levelflow/LevelObjectiveSlot.h"
#include "frontend/levelflow/LevelObjectiveSlots.h"

#include "frontend/common/ScreenParts.h"
#include "frontend/common/ScreenText.h"

#include "round/cards/GameDefines.h"
#include "round/controller/ControllerRound.h"
#include "round/data/GameData.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Text.h"

ENGINE_REGISTER_TYPE(LevelObjectiveSlot)

using GameDefines::eLevelObjective;
using ScreenParts::SetActive;
using ScreenParts::SetText;

void LevelObjectiveSlot::Describe(engine::TypeBuilder<LevelObjectiveSlot>& type) {
    ENGINE_FIELD(type, _txtHeader);
    ENGINE_FIELD(type, _txtDescription);
    ENGINE_FIELD(type, _txtCount);
    ENGINE_FIELD(type, _txtProgress);
    ENGINE_FIELD(type, _txtComplete);
    ENGINE_FIELD(type, _imgIconBg);
    ENGINE_FIELD(type, _imgIcon);
    ENGINE_FIELD(type, _imgCountHolder);
    ENGINE_FIELD(type, _imgTick);
    ENGINE_FIELD(type, _imgCross);
    ENGINE_FIELD(type, _imgProgressBar);
    ENGINE_FIELD(type, _sliderProgress);
    ENGINE_FIELD(type, _objProgress);
    ENGINE_FIELD(type, _verticalLayoutGroup);
    ENGINE_FIELD(type, _transText);
    ENGINE_FIELD(type, _colorText);
    ENGINE_FIELD(type, _spriteProgressBar);
}

namespace {

// Switches the whole game object, so anything placed under the image appears and disappears with
// it.
void ShowImage(engine::Image* image, bool shown) {
    if (image != nullptr) SetActive(&image->GetGameObject(), shown);
}

void Whiten(engine::Image* image) {
    if (image != nullptr) image->SetColor(engine::Color::WHITE);
}

// The form depends on the objective type: a score of 5 shows the bare number, a survival time of
// 90 shows "90s", and a count of 3 for other types shows "x3".
std::string CountBadge(eLevelObjective type, uint64_t count) {
    switch (type) {
        case eLevelObjective::SCORE:
        case eLevelObjective::GET_ONE_HAND_SCORE: return ScreenText::N0(count);
        case eLevelObjective::SURVIVE_TIME: return std::to_string(count) + "s";
        default: return "x" + ScreenText::N0(count);
    }
}

}  // namespace

void LevelObjectiveSlot::Initialise(const Objective* objective, uint64_t count, bool complete, ePlacement placement,
                                    bool showProgress, const std::string& progressString, float progressValue) {
    if (objective == nullptr) {
        SetText(_txtHeader.Get(), NULL_OBJECTIVE);
        SetText(_txtDescription.Get(), NULL_OBJECTIVE);
    } else {
        SetText(_txtHeader.Get(), ScreenText::Localise(objective->_pTitle()));
        // Only counts above 1 take the general description; 0 and 1 both use the singular text.
        const std::string& key = count > 1 ? objective->_pDescription() : objective->_pDescriptionSingular();
        SetText(_txtDescription.Get(),
                ScreenText::ReplaceA(ScreenText::Localise(key), ScreenText::NumberForText(count)));
    }
    SetActive(_objProgress.Get(), showProgress);
    if (showProgress) {
        if (_sliderProgress) _sliderProgress->SetValue(progressValue);
        // Compares strictly, so a value of exactly MIN_PROGRESS_BAR still hides the bar.
        if (_imgProgressBar) _imgProgressBar->SetEnabled(progressValue > MIN_PROGRESS_BAR);
        // The progress text and the completion text exclude each other: one is emptied whenever
        // the other is set.
        SetText(_txtProgress.Get(), complete ? "" : progressString);
        SetText(_txtComplete.Get(), complete ? ScreenText::Localise("OBJECTIVE_COMPLETE") : "");
    }
    // The badge format needs the objective's type, so without an objective the old badge text
    // stays.
    if (objective != nullptr) SetText(_txtCount.Get(), CountBadge(objective->_pObjectiveType(), count));
    // The level info popup shows neither mark. The pause popup shows a tick once the objective is
    // met, and the level end popup shows either the tick or the cross.
    ShowImage(_imgTick.Get(), placement != ePlacement::LEVEL_INFO && complete);
    ShowImage(_imgCross.Get(), placement == ePlacement::LEVEL_END && !complete);
    if (_imgIcon) {
        _imgIcon->SetColor(engine::Color::WHITE);
        if (objective != nullptr) _imgIcon->SetSprite(ScreenParts::FindSprite(objective->_pSprIcon()));
    }
    Whiten(_imgIconBg.Get());
    Whiten(_imgCountHolder.Get());
    // Comes last, so that the layout is computed from the texts and the active parts set above.
    ForceRebuild();
}

void LevelObjectiveSlot::ForceRebuild() { ScreenParts::RebuildLayout(_verticalLayoutGroup.Get()); }

void LevelObjectiveSlot::OnFrame() { ForceRebuild(); }

namespace LevelObjectiveSlots {

namespace {

// Points into the given list, so the result is valid only while that list is unchanged; null
// stands for a missing list or an index past its end.
template <class T>
const T* At(const std::vector<T>* values, size_t index) {
    return values != nullptr && index < values->size() ? &(*values)[index] : nullptr;
}

}  // namespace

std::shared_ptr<const Level> InitialiseLevelObjectiveSlots(const std::vector<engine::Ref<LevelObjectiveSlot>>& rows,
                                                           int level, LevelObjectiveSlot::ePlacement placement,
                                                           bool showProgress) {
    // Without rows the level is not even looked up, so a null answer does not prove that the level
    // has no record.
    if (rows.empty()) return nullptr;
    std::shared_ptr<const Level> record = GameData::GetLevel(level);
    if (!record) return nullptr;
    const std::vector<Level::LevelObjective>& objectives = record->_pObjectives();
    for (size_t i = 0; i < rows.size(); ++i) {
        LevelObjectiveSlot* row = rows[i].Get();
        if (row == nullptr) continue;
        const Objective* objective =
            i < objectives.size() ? GameData::GetObjective(objectives[i]._pOjectiveType()) : nullptr;
        // Covers both a row past the level's last objective and an objective type without data.
        if (objective == nullptr) {
            SetActive(&row->GetGameObject(), false);
            continue;
        }
        const std::vector<bool>* completes = ControllerRound::_pObjectivesComplete();
        // Does not go through At, since the elements of a std::vector<bool> are packed bits and
        // have no address to point to. A missing list or a short one counts as not complete.
        const bool complete = completes != nullptr && i < completes->size() && (*completes)[i];
        const std::string* text = At(ControllerRound::_pObjectivesProgressString(), i);
        const float* value = At(ControllerRound::_pObjectivesProgressValue(), i);
        SetActive(&row->GetGameObject(), true);
        // The count comes from the level's record and the progress from the round, matched only by
        // index, so both must keep the same order.
        row->Initialise(objective, objectives[i]._pCount(), complete, placement, showProgress,
                        text != nullptr ? *text : "UNKNOWN", value != nullptr ? *value : 0.0f);
    }
    return record;
}

}  // namespace LevelObjectiveSlots
