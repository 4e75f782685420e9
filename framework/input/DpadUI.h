#pragma once

#include "engine/core/Delegate.h"
#include "engine/math/Rect.h"

namespace BraskEngine {

// Directional focus over the elements of the screens on show. Screens and elements are seen only
// through the two interfaces below; the debug menu's pages and buttons implement them.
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
};

}  // namespace BraskEngine
