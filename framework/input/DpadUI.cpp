/*
 * Tracks which screens and elements can take directional focus and keeps one of them focused.
 * Screen notifications change the two active lists, then the blocking depths are recomputed where
 * screens or layout changed, and finally the focus is checked again. That order matters because
 * the focus check reads the blocking depths. ChangeFocus moves the focus to the best neighbour in
 * a pressed direction, and each change of focus goes through SetFocusElementInt, which notifies
 * the elements, their screens and the event's subscribers.
 */
#include "framework/input/DpadUI.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace BraskEngine {

namespace {

// The gap between [fromLow, fromHigh] and [toLow, toHigh]: positive when `to` lies above, negative when
// below, 0 when they overlap or touch.
float AxisGap(float fromLow, float fromHigh, float toLow, float toHigh) {
    // From [0, 10] to [25, 30] the gap is 15; the other way round it is 10 - 25 = -15.
    if (fromHigh < toLow) return toLow - fromHigh;
    if (fromLow > toHigh) return toHigh - fromLow;
    return 0.0f;
}

bool Contains(const std::vector<DpadUI::IScreen*>& screens, const DpadUI::IScreen* screen) {
    return std::find(screens.begin(), screens.end(), screen) != screens.end();
}

}  // namespace

DpadUI::DpadUI(std::string name) : _instanceId(std::move(name)) {}

// Only the screen becomes active here, so it can already block those beneath it; its elements join
// in OnShowScreenComplete.
void DpadUI::OnShowScreen(IScreen* screen) {
    ActivateScreen(screen);
    EnsureValidFocusElement();
}

void DpadUI::OnShowScreenComplete(IScreen* screen) {
    if (screen != nullptr) {
        for (int i = 0; i < screen->_pElementCount(); ++i) ActivateElement(screen->GetElement(i));
    }
    EnsureValidFocusElement(screen != nullptr ? screen->_pInitialFocusElement() : nullptr);
}

// The elements leave at once, but the screen stays listed and keeps blocking until
// OnExitScreenComplete. The elements must still be alive during this call, since each one's screen
// is read and the focused one is told that it lost focus.
void DpadUI::OnExitScreen(IScreen* screen) {
    RemoveScreenElements(screen);
    EnsureValidFocusElement();
}

void DpadUI::OnExitScreenComplete(IScreen* screen) {
    const auto found = std::find(_activeScreens.begin(), _activeScreens.end(), screen);
    if (found != _activeScreens.end()) _activeScreens.erase(found);
    RefreshBlockingDepth();
    EnsureValidFocusElement();
}

void DpadUI::OnScreenLayoutChanged(IScreen* screen, bool hasContentChanged) {
    if (hasContentChanged && screen != nullptr) {
        // Removing and re-adding drops elements the screen no longer has. The focus pointer isn't
        // touched meanwhile, so a focused element that comes back keeps its focus.
        RemoveScreenElements(screen);
        for (int i = 0; i < screen->_pElementCount(); ++i) ActivateElement(screen->GetElement(i));
    }
    // The list is already rebuilt, so the other overload is only asked to refresh the rectangles,
    // blocking depths and focus.
    OnScreenLayoutChanged(screen, false, {});
}

void DpadUI::OnScreenLayoutChanged(IScreen* screen, bool hasContentChanged, const std::vector<IElement*>& newElements) {
    if (hasContentChanged) {
        for (IElement* element : newElements) ActivateElement(element);
    }
    if (screen != nullptr) {
        for (int i = 0; i < screen->_pElementCount(); ++i) {
            if (IElement* element = screen->GetElement(i)) element->RefreshRect();
        }
    }
    RefreshBlockingDepth();
    EnsureValidFocusElement();
}

void DpadUI::ActivateScreen(IScreen* screen) {
    if (!Contains(_activeScreens, screen)) _activeScreens.push_back(screen);
    RefreshBlockingDepth();
}

// An element appears in the list once, in order of activation, which later decides the fallback
// focus. Its rectangle is refreshed even if it was active already.
void DpadUI::ActivateElement(IElement* element) {
    if (element == nullptr) return;
    if (!IsActive(element)) _activeElements.push_back(element);
    element->RefreshRect();
}

void DpadUI::RemoveScreenElements(const IScreen* screen) {
    std::erase_if(_activeElements, [screen](IElement* element) { return element->_pScreen() == screen; });
}

bool DpadUI::IsActive(const IElement* element) const {
    return element != nullptr &&
           std::find(_activeElements.begin(), _activeElements.end(), element) != _activeElements.end();
}

// Finds the topmost blocking level: a screen depth and, if only part of that screen blocks, an
// element depth. A blocking screen at depth 1 and a screen at depth 3 with blocking element depth
// 5 give 3 and 5.
void DpadUI::RefreshBlockingDepth() {
    _blockingScreenDepth.reset();
    _blockingElementDepth.reset();
    for (IScreen* screen : _activeScreens) {
        if (screen == nullptr) {
            engine::Log::Error(_pLogTag() + "Expected screen to have IScreen");
            continue;
        }
        const int depth = screen->_pDepth();
        if (screen->_pIsBlocking()) {
            if (!_blockingScreenDepth || depth > *_blockingScreenDepth) {
                _blockingScreenDepth = depth;
                // An element depth found on a lower screen no longer applies.
                _blockingElementDepth.reset();
            }
            continue;
        }
        if (_blockingScreenDepth && depth < *_blockingScreenDepth) continue;
        int elementDepth = 0;
        if (!screen->GetBlockingElementDepth(elementDepth)) continue;
        // At equal screen depth an element depth wins over a wholly blocking screen, whichever
        // comes first in the list, and the larger of two element depths is kept.
        if (!_blockingScreenDepth || depth > *_blockingScreenDepth || !_blockingElementDepth ||
            elementDepth > *_blockingElementDepth) {
            _blockingScreenDepth = depth;
            _blockingElementDepth = elementDepth;
        }
    }
}

bool DpadUI::IsElementTargetable(IElement* element) const {
    if (element == nullptr || !element->_pIsVisible()) return false;
    const IScreen* screen = element->_pScreen();
    // Elements without a screen are not subject to blocking.
    if (screen != nullptr && _blockingScreenDepth) {
        const int screenDepth = screen->_pDepth();
        if (screenDepth < *_blockingScreenDepth) return false;
        // On the blocking screen itself, elements at or above the blocking element's depth stay
        // targetable.
        if (_blockingElementDepth && screenDepth == *_blockingScreenDepth &&
            element->_pDepth() < *_blockingElementDepth) {
            return false;
        }
    }
    const engine::Rect rect = element->_pRect();
    // Only a rectangle wholly outside counts as off: x = -50 with width 40 ends at -10 and is off,
    // while width 60 ends at 10 and is not. A screen that scrolls along the axis is exempt.
    const bool offHorizontally = rect.x + rect.width < 0.0f || rect.x > static_cast<float>(engine::Screen::Width());
    if (offHorizontally && (screen == nullptr || !screen->_pIsScrollingHorizontal())) return false;
    const bool offVertically = rect.y + rect.height < 0.0f || rect.y > static_cast<float>(engine::Screen::Height());
    if (offVertically && (screen == nullptr || !screen->_pIsScrollingVertical())) return false;
    return true;
}

// The current focus is kept while it remains valid, so the preferred element matters only when it
// doesn't; then comes the first targetable element in activation order. With none left the focus
// becomes null.
void DpadUI::EnsureValidFocusElement(IElement* preferred) {
    IElement* focus = nullptr;
    if (IsActive(_focusElem) && IsElementTargetable(_focusElem)) {
        focus = _focusElem;
    } else if (preferred != nullptr && IsActive(preferred) && IsElementTargetable(preferred)) {
        focus = preferred;
    } else {
        const auto first = std::find_if(_activeElements.begin(), _activeElements.end(),
                                        [this](IElement* element) { return IsElementTargetable(element); });
        if (first != _activeElements.end()) focus = *first;
    }
    SetFocusElementInt(focus);
}

void DpadUI::SetFocusElementInt(IElement* element) {
    if (element == _focusElem) return;
    // The new focus is stored before the callbacks run. The old element and its screen hear first,
    // then the new ones, then the event's subscribers.
    IElement* const old = std::exchange(_focusElem, element);
    if (old != nullptr) {
        old->OnLostFocus();
        if (IScreen* screen = old->_pScreen()) screen->OnElementLostFocus(old);
    }
    if (element != nullptr) {
        element->OnGainedFocus();
        if (IScreen* screen = element->_pScreen()) screen->OnElementGainedFocus(element);
    }
    _onFocusElementChanged.Raise(old, element);
}

DpadUI::LinkVector DpadUI::GetLinkVector(const engine::Rect& from, const engine::Rect& to) {
    // Measured edge to edge: gaps of 30 and 40 give distance 50 and direction (0.6, 0.8).
    const engine::Vector2 gap{AxisGap(from.x, from.x + from.width, to.x, to.x + to.width),
                              AxisGap(from.y, from.y + from.height, to.y, to.y + to.height)};
    const float distance = std::sqrt(gap.x * gap.x + gap.y * gap.y);
    if (distance != 0.0f) return {{gap.x / distance, gap.y / distance}, distance};
    return {to.Center() - from.Center(), 0.0f};
}

void DpadUI::ChangeFocus(engine::Vector2 direction) {
    if (_focusElem == nullptr) {
        engine::Log::Warning(_pLogTag() + "Cannot change focus because no current focus");
        return;
    }
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    const engine::Vector2 pressed =
        length > 0.0f ? engine::Vector2{direction.x / length, direction.y / length} : engine::Vector2{0.0f, 0.0f};
    // Cosine falls as the angle grows, so an angle within the limit means a score at or above its
    // cosine.
    const float closeCos = std::cos(CLOSE_ANGLE_MAX_DEFAULT * engine::Mathf::DEG2RAD);
    const float allowCos = std::cos(ALLOW_ANGLE_MAX_DEFAULT * engine::Mathf::DEG2RAD);
    const engine::Rect from = _focusElem->_pRect();

    IElement* best = nullptr;
    bool bestClose = false;
    float bestDistance = 0.0f;
    for (IElement* candidate : _activeElements) {
        if (candidate == _focusElem || !IsElementTargetable(candidate)) continue;
        const LinkVector link = GetLinkVector(from, candidate->_pRect());
        const float score = link.direction.x * pressed.x + link.direction.y * pressed.y;
        if (score < allowCos) continue;
        const bool close = score >= closeCos;
        // Any candidate within the close angle beats one that is merely allowed, even if it is
        // farther away: close at distance 200 wins over allowed at 50. Within the same class the
        // nearer one wins, and a tie keeps the element activated earlier.
        const bool better =
            best == nullptr || (close && !bestClose) || (close == bestClose && link.distance < bestDistance);
        if (!better) continue;
        best = candidate;
        bestClose = close;
        bestDistance = link.distance;
    }
    // With no candidate in the allowed angle the focus stays where it is.
    if (best != nullptr) SetFocusElementInt(best);
}

}  // namespace BraskEngine
