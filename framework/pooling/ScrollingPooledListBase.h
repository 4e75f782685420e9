#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/layout/RectOffset.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class GameObject;
class ScrollRect;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace BraskEngine {

class PrefabPool;

// A long list of equally sized elements in a scroll view, with UI objects only for the elements near the
// visible range. The owner keeps the data: it answers the element count and fills or clears one element's
// UI. From the scroll position the list works out which indices should have a UI (a contiguous range, a
// padding beyond each end of the view included), takes element UIs from an object template pool for
// indices that come into range and gives back those that leave it. The scroll view, its content, its
// scroll component and the pool are built when not given. Vertical and horizontal lists differ only in
// _pScrollAxis.
class ScrollingPooledListBase : public engine::Component {
    ENGINE_TYPE(ScrollingPooledListBase, engine::Component)
public:
    class IOwner {
    public:
        virtual ~IOwner() = default;
        virtual int32_t _pElementCount() const = 0;
        virtual void InitialiseElementUI(engine::GameObject& elementUI, int elementIdx) = 0;
        virtual void UninitialiseElementUI(engine::GameObject& elementUI, int elementIdx) = 0;
    };

    // An element UI and its element index; the empty entry is {none, -1}.
    struct ActiveElementUI {
        engine::Ref<engine::GameObject> _go;
        int32_t _idx = -1;
    };

    using DElementAction = engine::Delegate<void(engine::GameObject& elementUI, int elementIdx)>;

    static void Describe(engine::TypeBuilder<ScrollingPooledListBase>& type);

    virtual engine::RectTransform::Axis _pScrollAxis() const = 0;

    // Editor values. The owner: a scene object carrying a component that implements IOwner, or such a
    // component itself.
    engine::Ref<engine::Object> _owner;
    // One element's UI; the height (vertical) or width (horizontal) of its root rectangle is the element size.
    engine::Ref<engine::GameObject> _listElementUIPrefab;
    // How many element UIs the built pool makes.
    int32_t _listElementUIPoolSize = 0;
    engine::RectOffset _listPadding;
    float _listElementSpacing = 0.0f;
    // Extra elements kept beyond each end of the visible range.
    int32_t _listElementAllocPadding = 0;
    // Built when none.
    engine::Ref<engine::RectTransform> _scrollRectTrans;
    engine::Ref<engine::RectTransform> _contentTrans;
    engine::Ref<engine::ScrollRect> _scrollRect;
    // Built when none; a given pool must not reuse instances that are out (USE_OLDEST is refused).
    engine::Ref<PrefabPool> _listElementUIPool;

    // Gives back every element UI and works everything out again.
    void ManualRefresh();
    // The owner calls it after its element count changed.
    void OnElementCountChanged();
    // Every element that has a UI, in the order the UIs were stored.
    void ForEachActiveElement(const DElementAction& action) const;

    engine::ScrollRect* _pScrollRect() const { return _scrollRect.Get(); }
    // The first element index that should have a UI, and how many should.
    int32_t _pActiveElementFirst() const { return _activeElementFirst; }
    int32_t _pActiveElementCountTarget() const { return _activeElementCountTarget; }

protected:
    ScrollingPooledListBase() = default;

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    bool IsVertical() const { return _pScrollAxis() == engine::RectTransform::Axis::Vertical; }
    int32_t ElementCount() const;
    float Step() const { return _listElementSize + _listElementSpacing; }

    void FindOwner();
    void BuildUIStructure();
    // A given pool that may hand out an instance still in use is dropped (logged).
    void RefuseSharingPool();
    void BuildElementPool();
    void ShowElementUI(engine::GameObject& elementUI);
    void HideElementUI(engine::GameObject& elementUI);

    // Each answers whether the value changed.
    bool RefreshElementSize();
    bool RefreshViewportSize();
    bool RefreshFirstIndex();
    bool RefreshCountTarget();
    void RefreshContentSize();
    void RefreshAllocation();
    void PlaceElementUI(engine::GameObject& elementUI, int32_t index) const;
    void GiveBack(ActiveElementUI& entry);
    void TakeBackAllElementUIs();

    engine::Ref<IOwner> _ownerInt;
    std::optional<std::vector<ActiveElementUI>> _activeElementUIs;
    float _viewportSize = 0.0f;
    float _listElementSize = 0.0f;
    int32_t _activeElementFirst = 0;
    int32_t _activeElementCountTarget = 0;
};

}  // namespace BraskEngine
