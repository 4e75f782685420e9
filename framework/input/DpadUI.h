#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <optional>
#include <string>
#include <vector>

namespace BraskEngine {

// Directional focus over the elements of the screens on show. Screens and elements are seen only
// through the two interfaces below; the debug menu's pages and buttons implement them. The owner of the
// screens reports each screen's show, show complete, exit and exit complete and its layout changes, and
// passes every directional press to ChangeFocus, in the coordinates of the element rectangles (display
// pixels). After every step the focus is checked: an element that is no longer active or targetable
// (visible, not behind a blocking screen or element, on the display unless its screen scrolls that way)
// loses it to the preferred element, else the first targetable one. A press moves the focus to the
// element whose gap from the focus points within 60 degrees of the press, one within 10 degrees beating
// any other, then the nearest gap.
//   DpadUI dpad("Debug");
//   dpad.OnShowScreen(page);  dpad.OnShowScreenComplete(page);
//   dpad.ChangeFocus({1, 0});   // right
//
// Screens and elements are not owned: the owner reports a screen's exit before it goes.
class DpadUI {
public:
    class IElement;

    // A screen whose elements take part in the focus.
    class IScreen {
    public:
        virtual ~IScreen() = default;
        // The number of focusable elements, and element i of them (0 .. count - 1).
        virtual int _pElementCount() const = 0;
        virtual IElement* GetElement(int i) = 0;
        // The element focused once the screen has finished showing; may be null.
        virtual IElement* _pInitialFocusElement() = 0;
        // Stacking depth: greater is in front.
        virtual int _pDepth() const = 0;
        // The screen blocks every screen behind it.
        virtual bool _pIsBlocking() const = 0;
        // The screen scrolls its content that way, so elements off the display still count.
        virtual bool _pIsScrollingHorizontal() const = 0;
        virtual bool _pIsScrollingVertical() const = 0;
        // True when an element of this screen blocks the elements below a depth (an open drop-down);
        // the depth comes out.
        virtual bool GetBlockingElementDepth(int& blockingElementDepth) const = 0;
        virtual void OnElementGainedFocus(IElement* element) = 0;
        virtual void OnElementLostFocus(IElement* element) = 0;
    };

    // A focusable element of a screen.
    class IElement {
    public:
        virtual ~IElement() = default;
        virtual IScreen* _pScreen() = 0;
        // The element's rectangle in display pixels, in the coordinates of the focus directions.
        virtual engine::Rect _pRect() const = 0;
        // The element's depth within its screen.
        virtual int _pDepth() const = 0;
        virtual bool _pIsVisible() const = 0;
        // Recomputes the rectangle (on activation and after layout changes).
        virtual void RefreshRect() = 0;
        virtual void OnGainedFocus() = 0;
        virtual void OnLostFocus() = 0;
    };

    using DOnFocusElementChanged = engine::Delegate<void(IElement* oldFocusElement, IElement* newFocusElement)>;

    // The way from one rectangle to another: the gap between their edges on each axis, its length and
    // its direction; rectangles that overlap or touch on both axes are 0 apart, in the direction of the
    // offset between their centres (not normalised).
    struct LinkVector {
        engine::Vector2 direction;
        float distance = 0.0f;
    };

    // Degrees: the close cone and the allowed cone around a press.
    static constexpr float CLOSE_ANGLE_MAX_DEFAULT = 10.0f;
    static constexpr float ALLOW_ANGLE_MAX_DEFAULT = 60.0f;

    explicit DpadUI(std::string name);

    // The screen is active (no elements yet).
    void OnShowScreen(IScreen* screen);
    // Its elements are active; the focus prefers its initial focus element.
    void OnShowScreenComplete(IScreen* screen);
    // Its elements are no longer active.
    void OnExitScreen(IScreen* screen);
    // It is no longer active.
    void OnExitScreenComplete(IScreen* screen);
    // Every element rectangle of the screen is refreshed; when its content changed, the given new
    // elements are activated, or without a list all of its elements are activated again.
    void OnScreenLayoutChanged(IScreen* screen, bool hasContentChanged = false);
    void OnScreenLayoutChanged(IScreen* screen, bool hasContentChanged, const std::vector<IElement*>& newElements);
    // Moves the focus in the direction pressed.
    void ChangeFocus(engine::Vector2 direction);

    IElement* _pFocusElement() const { return _focusElem; }
    void _pFocusElement(IElement* element) { SetFocusElementInt(element); }
    int _pActiveScreenCount() const { return static_cast<int>(_activeScreens.size()); }
    const std::vector<IElement*>& _pActiveElements() const { return _activeElements; }
    std::optional<int> _pBlockingScreenDepth() const { return _blockingScreenDepth; }
    std::optional<int> _pBlockingElementDepth() const { return _blockingElementDepth; }
    // "[DpadUI:<name>] ".
    std::string _pLogTag() const { return "[DpadUI:" + _instanceId + "] "; }
    engine::Event<IElement*, IElement*>& _pOnFocusElementChanged() { return _onFocusElementChanged; }

    static LinkVector GetLinkVector(const engine::Rect& from, const engine::Rect& to);
    bool IsElementTargetable(IElement* element) const;

private:
    void ActivateScreen(IScreen* screen);
    void ActivateElement(IElement* element);
    void RemoveScreenElements(const IScreen* screen);
    void RefreshBlockingDepth();
    void EnsureValidFocusElement(IElement* preferred = nullptr);
    void SetFocusElementInt(IElement* element);
    bool IsActive(const IElement* element) const;

    std::string _instanceId;
    std::vector<IScreen*> _activeScreens;
    std::vector<IElement*> _activeElements;
    IElement* _focusElem = nullptr;
    std::optional<int> _blockingScreenDepth;
    std::optional<int> _blockingElementDepth;
    engine::Event<IElement*, IElement*> _onFocusElementChanged;
};

}  // namespace BraskEngine
