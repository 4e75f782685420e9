#pragma once

#include "diagnostics/debugtext/FrameRateTracker.h"

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/layout/TextAnchor.h"
#include "engine/ui/widgets/PlainText.h"
#include "engine/ui/widgets/Text.h"

#include <array>
#include <string>

// A frame-rate display's settings, which a scene sets and nothing reads; when created it hides its UI
// root. Showing the rate is left to a later display.
class DebugFPSDisplay final : public engine::Component {
    ENGINE_TYPE(DebugFPSDisplay, engine::Component)
public:
    // Where the rate would be shown: nowhere, the immediate-mode GUI, a UI text, or the text kit's texts.
    enum class EDisplayType { NULL_TYPE = 0, ONGUI = 1, UI_TEXT = 2, TEXT_MESH = 3, TEXT_MESH_UI = 4 };
    friend constexpr auto EngineEnumNameTable(const EDisplayType*) {
        using Entry = std::pair<EDisplayType, std::string_view>;
        return std::array{Entry{EDisplayType::NULL_TYPE, "NULL"}, Entry{EDisplayType::ONGUI, "ONGUI"},
                          Entry{EDisplayType::UI_TEXT, "UI_TEXT"}, Entry{EDisplayType::TEXT_MESH, "TEXT_MESH"},
                          Entry{EDisplayType::TEXT_MESH_UI, "TEXT_MESH_UI"}};
    }

    static constexpr float FPS_MEASURE_PERIOD_DEFAULT = 0.5f;
    static constexpr int FPS_DECIMAL_PLACES_DEFAULT = 0;
    static constexpr int FPS_ONGUI_FONT_SIZE_DEFAULT = 40;

    // The normalised screen position of each text anchor (x: left 0, centre 0.5, right 1; y: upper 0,
    // middle 0.5, lower 1), in the order of engine::TextAnchor.
    static const std::array<engine::Vector2, 9>& TextAnchorPositions();

    DebugFPSDisplay() = default;
    static void Describe(engine::TypeBuilder<DebugFPSDisplay>& type);

    const BraskEngine::FrameRateTracker& _pFrameRateTracker() const { return _frameRateTracker; }

protected:
    void OnCreate() override;

private:
    // The tracker's rate with the chosen number of decimals.
    std::string _pCurrentFpsString() const;

    EDisplayType _displayType = EDisplayType::ONGUI;
    float _measurePeriod = FPS_MEASURE_PERIOD_DEFAULT;
    int _decimalPlaces = FPS_DECIMAL_PLACES_DEFAULT;
    engine::TextAnchor _textAnchor = engine::TextAnchor::UpperCenter;
    engine::Vector2 _onGuiTextPosAdjustNorm;
    int _onGuiFontSize = FPS_ONGUI_FONT_SIZE_DEFAULT;
    engine::Color _textColour = engine::Color::WHITE;
    engine::Ref<engine::PlainText> _uiText;
    engine::Ref<engine::Text> _textMesh;
    engine::Ref<engine::Text> _textMeshUi;
    engine::Ref<engine::GameObject> _uiRoot;
    BraskEngine::FrameRateTracker _frameRateTracker;
};
