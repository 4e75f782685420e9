/*
 * Registers the display's settings with the engine, hides its UI root on creation and turns the
 * tracked frame rate into text. The tracker itself is not among the registered fields.
 */
#include "diagnostics/debugtext/DebugFPSDisplay.h"

#include "engine/core/TypeBuilder.h"
#include "engine/text/InvariantText.h"

#include <algorithm>

void DebugFPSDisplay::Describe(engine::TypeBuilder<DebugFPSDisplay>& type) {
    // A new setting needs its own line here, since declaring the member alone does not register
    // it.
    ENGINE_FIELD(type, _displayType);
    ENGINE_FIELD(type, _measurePeriod);
    ENGINE_FIELD(type, _decimalPlaces);
    ENGINE_FIELD(type, _textAnchor);
    ENGINE_FIELD(type, _onGuiTextPosAdjustNorm);
    ENGINE_FIELD(type, _onGuiFontSize);
    ENGINE_FIELD(type, _textColour);
    ENGINE_FIELD(type, _uiText);
    ENGINE_FIELD(type, _textMesh);
    ENGINE_FIELD(type, _textMeshUi);
    ENGINE_FIELD(type, _uiRoot);
}

ENGINE_REGISTER_TYPE(DebugFPSDisplay)

const std::array<engine::Vector2, 9>& DebugFPSDisplay::TextAnchorPositions() {
    // The entries run row by row, so the index is row * 3 + column: index 5 is row 1, column 2,
    // which gives {1.0, 0.5}. Reordering them would break the match with the anchor values.
    static const std::array<engine::Vector2, 9> positions{{{0.0f, 0.0f},
                                                           {0.5f, 0.0f},
                                                           {1.0f, 0.0f},
                                                           {0.0f, 0.5f},
                                                           {0.5f, 0.5f},
                                                           {1.0f, 0.5f},
                                                           {0.0f, 1.0f},
                                                           {0.5f, 1.0f},
                                                           {1.0f, 1.0f}}};
    return positions;
}

void DebugFPSDisplay::OnCreate() {
    if (engine::GameObject* root = _uiRoot.Get()) root->SetActive(false);
}

// A rate of 59.94 with one decimal gives "59.9"; a count of -2 is used as 0 and one of 9 as 7.
std::string DebugFPSDisplay::_pCurrentFpsString() const {
    // A scene's decimal count outside 0 .. 7 is taken as the nearest of them.
    return engine::text::FormatFixed(static_cast<double>(_frameRateTracker._pCurrentFps()),
                                     std::clamp(_decimalPlaces, 0, 7));
}
