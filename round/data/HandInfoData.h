#pragma once

#include "round/data/HandInfo.h"

#include "engine/core/TypeBuilder.h"

#include <vector>

// The data asset of hand descriptions, searched by hand type.
class HandInfoData {
public:
    const std::vector<HandInfo>& _pHandInfo() const { return _handInfo; }

    static void Describe(engine::RecordBuilder<HandInfoData>& r) { ENGINE_FIELD(r, _handInfo); }

private:
    std::vector<HandInfo> _handInfo;
};
