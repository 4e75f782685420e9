#pragma once

#include "round/cards/GameDefines.h"
#include "round/data/FixedRecord.h"
#include "round/data/SpriteName.h"

#include "engine/core/TypeBuilder.h"

#include <string>

// Texts and icon of one objective type. The description is used for a target above 1 ("[A]" stands
// for the count), the singular form for a target of 1 or less.
class Objective : public FixedRecord {
public:
    GameDefines::eLevelObjective _pObjectiveType() const { return _objectiveType; }
    const std::string& _pTitle() const { return _title; }
    const std::string& _pDescription() const { return _description; }
    const std::string& _pDescriptionSingular() const { return _descriptionSingular; }
    const std::string& _pShortDescription() const { return _shortDescription; }
    const SpriteName& _pSprIcon() const { return _sprIcon; }

    static void Describe(engine::RecordBuilder<Objective>& r) {
        ENGINE_FIELD(r, _shortDescription);
        ENGINE_FIELD(r, _objectiveType);
        ENGINE_FIELD(r, _title);
        ENGINE_FIELD(r, _description);
        ENGINE_FIELD(r, _descriptionSingular);
        ENGINE_FIELD(r, _sprIcon);
    }

private:
    std::string _shortDescription;  // text keys
    GameDefines::eLevelObjective _objectiveType = GameDefines::eLevelObjective::NONE;
    std::string _title;
    std::string _description;
    std::string _descriptionSingular;
    SpriteName _sprIcon;
};
