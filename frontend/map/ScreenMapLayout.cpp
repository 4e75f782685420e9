/*
 * Lays the map out for the player's progress and the screen's shape. UpdateZones shows the zones
 * up to the next one and hangs the cloud on it, UpdateCloud then places the cloud from _cloudYPos,
 * and UpdateAspect scales the map on wide screens. CentreOnCurrentLevel comes last on a show
 * because it scrolls by positions that the zones and padding determine.
 */
#include "frontend/map/ScreenMap.h"

#include "progress/collections/ControllerCollections.h"

#include "frontend/common/ScreenParts.h"

#include "utilities/extensions/ExtensionMethods.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/widgets/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace {

// The cloud rests 400 units per unit of its zone's height below the zone and starts 4000 units lower.
constexpr float CLOUD_REST_FACTOR = 400;
constexpr float CLOUD_DROP = 4000;

}  // namespace

engine::GameObject* ScreenMap::Zone(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _objZones.size()) return nullptr;
    return _objZones[static_cast<size_t>(index)].Get();
}

void ScreenMap::UpdateZones() {
    // If the current level is in zone 2, next is 3: zones 0 to 3 are active and the cloud covers
    // zone 3.
    const int next = NextZone();
    for (size_t i = 0; i < _objZones.size(); ++i) {
        ScreenParts::SetActive(_objZones[i].Get(), static_cast<int>(i) <= next);
    }
    engine::RectTransform* cloud = _rectTransCloud.Get();
    if (cloud == nullptr) return;
    engine::GameObject* zone = Zone(next);
    // The player is in the last zone, so there is nothing left to cover.
    if (zone == nullptr) {
        ScreenParts::SetActive(&cloud->GetGameObject(), false);
        return;
    }
    cloud->GetGameObject().SetParent(zone, false);
    cloud->SetLocalPosition(engine::Vector3::ZERO);
    ScreenParts::SetActive(&cloud->GetGameObject(), true);
}

void ScreenMap::UpdateAspect() {
    const int height = engine::Screen::Height();
    // A height of 0 gives aspect 0 and so scale 1, avoiding a division by zero.
    const float aspect = height > 0 ? static_cast<float>(engine::Screen::Width()) / static_cast<float>(height) : 0;
    // Only screens wider than the reference scale up. A square screen has aspect 1 and scale
    // 1.333, which makes the bottom padding 682; 1080 by 1920 has aspect 0.5625 and keeps scale 1.
    const float scale = aspect > REFERENCE_ASPECT ? aspect / REFERENCE_ASPECT : 1.0f;
    // The same screen size gives exactly the same float, so the layout is rebuilt only after a
    // change.
    if (scale == _oldScale) return;
    _oldScale = scale;
    if (_rectTransMapScale) _rectTransMapScale->SetLocalScale({scale, scale, 1});
    if (engine::VerticalLayoutGroup* layout = _vertLayoutGroup.Get()) {
        engine::RectOffset padding = layout->GetPadding();
        padding.bottom = static_cast<int>(scale * static_cast<float>(BOTTOM_PADDING));
        layout->SetPadding(padding);
        if (auto* rect = dynamic_cast<engine::RectTransform*>(&layout->GetGameObject().GetTransform())) {
            engine::LayoutRebuilder::MarkLayoutForRebuild(*rect);
        }
    }
}

void ScreenMap::UpdateCloud(bool advanceTimers) {
    engine::RectTransform* cloud = _rectTransCloud.Get();
    const engine::GameObject* zone = Zone(NextZone());
    if (cloud != nullptr && zone != nullptr) {
        if (const auto* rect = dynamic_cast<const engine::RectTransform*>(&zone->GetTransform())) {
            const float y = rect->GetPosition().y;
            // The sine makes the lift start slowly: _cloudYPos 1 gives a drop of 4000, 0.5 about
            // 2828 and 0 none.
            const float drop = CLOUD_DROP * std::sin(_cloudYPos * engine::Mathf::PI / 2);
            cloud->SetLocalPosition({0, CLOUD_REST_FACTOR * y - CLOUD_REST_FACTOR - drop, 0});
        }
    }
    if (!advanceTimers) return;
    const float dt = engine::Time::DeltaTime();
    // The two values run separately: the lift from 1 takes about 2.9 seconds at 0.35 per second,
    // but the timer frees scrolling and the message after 1 second. Both run even without a cloud,
    // so neither is held back for good.
    _cloudYPos = std::max(_cloudYPos - CLOUD_LIFT_SPEED * dt, 0.0f);
    _cloudTimer = std::max(_cloudTimer - dt, 0.0f);
}

void ScreenMap::CentreOnCurrentLevel() {
    if (!_newLevel && !_firstShow) return;
    // Spent even if the marker turns out to be missing, so later shows centre only for a new
    // level.
    _firstShow = false;
    const int level = CurrentLevel();
    if (level < 0 || static_cast<size_t>(level) >= _levelMarkers.size()) return;
    const MapLevelMarker* marker = _levelMarkers[static_cast<size_t>(level)].Get();
    if (marker == nullptr || marker->_pRectTrans() == nullptr) return;
    // Zones and padding may just have changed; without a rebuild first, the scroll would aim at
    // the marker's old position.
    ScreenParts::RebuildLayout(_vertLayoutGroup.Get());
    engine::Canvas::ForceUpdateCanvases();
    if (_scrollRect) ExtensionMethods::ScrollToCenter(*_scrollRect, *marker->_pRectTrans());
}
