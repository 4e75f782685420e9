/*
 * Keeps pooled element UIs matched to the scroll position through a chain of stored values.
 * Element size and viewport size give the count target, the content's anchored position gives the
 * first index, and RefreshAllocation turns both into UIs taken from or given back to the pool.
 * OnCreate finds the owner, builds the missing parts and measures; OnFrame then polls viewport and
 * scroll position and reallocates when the result changes. Each link reads what earlier ones
 * stored, so sizes must be refreshed before counts and indices, and allocation comes last.
 */
#include "framework/pooling/ScrollingPooledListBase.h"

#include "framework/pooling/PrefabPool.h"
#include "utilities/collections/ComponentExtensions.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/RectMask2D.h"
#include "engine/ui/widgets/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace BraskEngine {

namespace {

using engine::RectTransform;
using engine::Vector2;

const Vector2 CENTRE{0.5f, 0.5f};
const Vector2 BOTTOM_LEFT{0.0f, 0.0f};
const Vector2 LEFT{0.0f, 0.5f};
const Vector2 TOP_LEFT{0.0f, 1.0f};
const Vector2 TOP{0.5f, 1.0f};
const Vector2 TOP_RIGHT{1.0f, 1.0f};

// Null when the object has a plain transform instead of a rectangle; callers must check.
RectTransform* RectOf(engine::GameObject& object) { return dynamic_cast<RectTransform*>(&object.GetTransform()); }

// A new child with a rectangle at its parent's origin, unrotated and unscaled.
RectTransform& AddRectChild(engine::GameObject& parent, std::string name) {
    engine::GameObject& child = engine::World::Current().CreateChild(parent, std::move(name), true);
    // The unchecked cast relies on CreateChild making a rectangle transform when its last argument
    // is true.
    auto& rect = static_cast<RectTransform&>(child.GetTransform());
    rect.SetLocalPosition(engine::Vector3::ZERO);
    rect.SetLocalRotation(engine::Quaternion::IDENTITY);
    rect.SetLocalScale(engine::Vector3::ONE);
    return rect;
}

// Offsets are measured from the anchors, so they are zeroed last: the rectangle's edges then lie
// exactly on the anchors.
void Anchor(RectTransform& rect, Vector2 pivot, Vector2 anchorMin, Vector2 anchorMax) {
    rect.SetPivot(pivot);
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetOffsetMin(Vector2::ZERO);
    rect.SetOffsetMax(Vector2::ZERO);
}

// A quotient truncated toward zero, kept inside the 32-bit range.
int32_t TruncatedQuotient(float numerator, float denominator) {
    // Truncation makes a small negative scroll give 0: -50 over a step of 110 is -0.45, which
    // becomes 0, not -1.
    const double quotient = std::trunc(static_cast<double>(numerator) / static_cast<double>(denominator));
    // Must come before the clamp, which would let NaN through to an integer cast that is undefined
    // for it.
    if (std::isnan(quotient)) return 0;
    return static_cast<int32_t>(std::clamp(quotient, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                           static_cast<double>(std::numeric_limits<int32_t>::max())));
}

}  // namespace

// Lists the editor values alone; the owner interface, measured sizes and active entries are worked
// out at run time. A new editor value must be added here too.
void ScrollingPooledListBase::Describe(engine::TypeBuilder<ScrollingPooledListBase>& type) {
    ENGINE_FIELD(type, _owner);
    ENGINE_FIELD(type, _listElementUIPrefab);
    ENGINE_FIELD(type, _listElementUIPoolSize);
    ENGINE_FIELD(type, _listPadding);
    ENGINE_FIELD(type, _listElementSpacing);
    ENGINE_FIELD(type, _listElementAllocPadding);
    ENGINE_FIELD(type, _scrollRectTrans);
    ENGINE_FIELD(type, _contentTrans);
    ENGINE_FIELD(type, _scrollRect);
    ENGINE_FIELD(type, _listElementUIPool);
}

ENGINE_REGISTER_TYPE(ScrollingPooledListBase)

void ScrollingPooledListBase::OnCreate() {
    // The order matters: BuildElementPool throws without the content rectangle, and
    // RefuseSharingPool must have cleared an unsuitable pool before the check for a missing one.
    FindOwner();
    BuildUIStructure();
    RefuseSharingPool();
    if (!_listElementUIPool) BuildElementPool();
    if (PrefabPool* pool = _listElementUIPool.Get(); pool != nullptr && !pool->_pIsInitialised()) pool->Initialize();
    if (RefreshElementSize()) {
        RefreshContentSize();
        RefreshCountTarget();
    }
    // Until this vector exists, RefreshAllocation, ForEachActiveElement and TakeBackAllElementUIs
    // return at once, so no UI is handed out during setup.
    _activeElementUIs.emplace();
}

// UIs still held from before go back first, so the owner initialises every element in range
// afresh.
void ScrollingPooledListBase::OnEnable() { ManualRefresh(); }

void ScrollingPooledListBase::OnFrame() {
    // The count target is recomputed only after the viewport changed size, and a resize too small
    // to change the count causes no reallocation.
    if (RefreshViewportSize() && RefreshCountTarget()) RefreshAllocation();
    if (RefreshFirstIndex()) RefreshAllocation();
}

// Giving everything back first makes the owner fill each UI again. This is the call for changed
// element data, since OnElementCountChanged leaves elements that stay in range as they are.
void ScrollingPooledListBase::ManualRefresh() {
    TakeBackAllElementUIs();
    RefreshElementSize();
    RefreshViewportSize();
    RefreshContentSize();
    RefreshCountTarget();
    RefreshFirstIndex();
    RefreshAllocation();
}

// Allocation runs even when the first index is unchanged, because the last index also depends on
// the count: with first 0 and target 8, growing from 5 to 7 elements adds indices 5 and 6.
void ScrollingPooledListBase::OnElementCountChanged() {
    RefreshContentSize();
    RefreshFirstIndex();
    RefreshAllocation();
}

void ScrollingPooledListBase::ForEachActiveElement(const DElementAction& action) const {
    if (!_activeElementUIs || !action) return;
    // Iterates over a copy, so an action that makes the list reallocate cannot invalidate the
    // loop; a UI that no longer exists is skipped.
    const std::vector<ActiveElementUI> entries = *_activeElementUIs;
    for (const ActiveElementUI& entry : entries) {
        if (engine::GameObject* ui = entry._go.Get()) action(*ui, entry._idx);
    }
}

// A missing owner or a negative answer counts as an empty list, so callers can rely on a value of
// at least 0.
int32_t ScrollingPooledListBase::ElementCount() const {
    const IOwner* owner = _ownerInt.Get();
    return owner != nullptr ? std::max(owner->_pElementCount(), 0) : 0;
}

// An object is searched for a component that implements IOwner; anything else must implement it
// itself. If neither holds, _ownerInt stays empty and the content, index and allocation refreshes
// do nothing.
void ScrollingPooledListBase::FindOwner() {
    engine::Object* owner = _owner.Get();
    if (auto* object = dynamic_cast<engine::GameObject*>(owner)) {
        _ownerInt = object->GetComponent<IOwner>();
    } else {
        _ownerInt = dynamic_cast<IOwner*>(owner);
    }
}

void ScrollingPooledListBase::BuildUIStructure() {
    if (!_scrollRectTrans) {
        RectTransform& view = AddRectChild(GetGameObject(), "ScrollRect");
        Anchor(view, CENTRE, BOTTOM_LEFT, TOP_RIGHT);
        _scrollRectTrans = &view;
    }
    if (!_contentTrans) {
        RectTransform& content = AddRectChild(_scrollRectTrans->GetGameObject(), "Content");
        if (IsVertical()) {
            // Pinned to the view's top edge and stretched across its width, the content grows
            // downward as its height is set; the horizontal case is pinned left and grows to the
            // right.
            Anchor(content, TOP, TOP_LEFT, TOP_RIGHT);
        } else {
            Anchor(content, LEFT, BOTTOM_LEFT, TOP_LEFT);
        }
        content.GetGameObject().AddComponent<engine::Image>()->SetColor(engine::Color::CLEAR);
        _contentTrans = &content;
    }
    if (!_scrollRect) {
        _scrollRect = _scrollRectTrans->GetGameObject().AddComponent<engine::ScrollRect>();
        // Only a scroll component built here gets its directions set; a given one keeps its own,
        // though its viewport and content are assigned below either way.
        _scrollRect->SetVertical(IsVertical());
        _scrollRect->SetHorizontal(!IsVertical());
    }
    _scrollRect->SetViewport(_scrollRectTrans.Get());
    _scrollRect->SetContent(_contentTrans.Get());
    // Elements kept as allocation padding can lie outside the view, and the mask clips them.
    Extensions::EnsureComponent<engine::RectMask2D>(_scrollRectTrans->GetGameObject());
}

void ScrollingPooledListBase::RefuseSharingPool() {
    const PrefabPool* given = _listElementUIPool.Get();
    if (given == nullptr || !given->_pCanReuseInstances()) return;
    // Such a pool hands out a UI that is still out, and two rows would share it.
    engine::Log::Error("[ScrollingPooledListBase] " + GetGameObject().GetName() + ": the given pool '" +
                       given->GetGameObject().GetName() +
                       "' reuses instances that are still out; the list builds a pool of its own");
    // The cleared reference is what makes OnCreate go on to build a pool.
    _listElementUIPool = nullptr;
}

void ScrollingPooledListBase::BuildElementPool() {
    engine::GameObject& object = engine::World::Current().CreateChild(GetGameObject(), "ElementPool", false);
    object.GetTransform().SetLocalPosition(engine::Vector3::ZERO);
    object.GetTransform().SetLocalRotation(engine::Quaternion::IDENTITY);
    object.GetTransform().SetLocalScale(engine::Vector3::ONE);
    PrefabPool& pool = *object.AddComponent<PrefabPool>();
    // Manual initialisation keeps the pool from starting before the settings below are in place;
    // Initialize is called at the end.
    pool._initType = EInitializeType::MANUAL;
    pool._prefabs = {{_listElementUIPrefab, _listElementUIPoolSize}};
    pool._instanceName = "Element";
    if (!_contentTrans) throw engine::InvalidOperationError("Must create UI structure first");
    // Instances must sit under the content, because PlaceElementUI positions them by their inset
    // from the parent's edge.
    pool._instanceContainerOverride = _contentTrans.Get();
    // The pool's own showing and hiding is switched off in favour of the two handlers subscribed
    // below.
    pool._isEnableDefaultInstanceStateSetting = false;
    pool.OnSetInstanceStateAllocated().Subscribe({this, &ScrollingPooledListBase::ShowElementUI});
    pool.OnSetInstanceStateFree().Subscribe({this, &ScrollingPooledListBase::HideElementUI});
    pool._isShuffleInstances = false;
    pool._isCreateOffline = false;
    // RefreshAllocation counts on a failed allocation giving null, at which it stops filling the
    // range.
    pool._onInstantiateFailed = PrefabPool::EInstantiateFailedPolicy::FAIL;
    _listElementUIPool = &pool;
    if (!pool._pIsInitialised()) pool.Initialize();
}

// Element UIs are born inactive. One with a canvas on its root is shown and hidden by its canvas (and made
// active the first time it is shown); any other by its active flag.
void ScrollingPooledListBase::ShowElementUI(engine::GameObject& elementUI) {
    if (auto* canvas = elementUI.GetComponent<engine::Canvas>()) {
        canvas->SetEnabled(true);
        if (!elementUI.IsActiveSelf()) elementUI.SetActive(true);
    } else {
        elementUI.SetActive(true);
    }
}

// A UI with a canvas stays active while it waits in the pool, so its components are not switched
// off with it.
void ScrollingPooledListBase::HideElementUI(engine::GameObject& elementUI) {
    if (auto* canvas = elementUI.GetComponent<engine::Canvas>()) {
        canvas->SetEnabled(false);
    } else {
        elementUI.SetActive(false);
    }
}

bool ScrollingPooledListBase::RefreshElementSize() {
    engine::GameObject* prefab = _listElementUIPrefab.Get();
    const RectTransform* rect = prefab != nullptr ? RectOf(*prefab) : nullptr;
    // A missing prefab or rectangle gives size 0, which makes the content, index and count
    // refreshes return early.
    const float size = rect == nullptr ? 0.0f : IsVertical() ? rect->GetRect().height : rect->GetRect().width;
    if (size == _listElementSize) return false;
    _listElementSize = size;
    // Negative spacing may overlap elements (size 100, spacing -20, step 80), but at -100 the step
    // is 0 and no index can be derived from a position, so the index and count refreshes stop.
    if (_listElementSize > 0.0f && Step() <= 0.0f) {
        engine::Log::Warning("[ScrollingPooledListBase] The element size and spacing leave no room per element: " +
                             GetGameObject().GetName());
    }
    return true;
}

bool ScrollingPooledListBase::RefreshViewportSize() {
    const RectTransform* view = _scrollRectTrans.Get();
    if (view == nullptr) return false;
    const float size = IsVertical() ? view->GetRect().height : view->GetRect().width;
    if (size == _viewportSize) return false;
    _viewportSize = size;
    return true;
}

void ScrollingPooledListBase::RefreshContentSize() {
    RectTransform* content = _contentTrans.Get();
    if (!_ownerInt || content == nullptr || _listElementSize <= 0.0f) return;
    const float start = static_cast<float>(IsVertical() ? _listPadding.top : _listPadding.left);
    const float end = static_cast<float>(IsVertical() ? _listPadding.bottom : _listPadding.right);
    // Each step includes a spacing, but the last element has none after it, so one is subtracted.
    // Ten elements of 100 with spacing 10 and padding 20 and 30 give 1100 + 20 - 10 + 30 = 1140.
    const float extent = Step() * static_cast<float>(ElementCount()) + start - _listElementSpacing + end;
    content->SetSizeWithCurrentAnchors(_pScrollAxis(), extent);
}

bool ScrollingPooledListBase::RefreshFirstIndex() {
    const RectTransform* content = _contentTrans.Get();
    if (!_ownerInt || content == nullptr || _listElementSize <= 0.0f || Step() <= 0.0f) return false;
    const Vector2 anchored = content->GetAnchoredPosition();
    // Scrolling forward moves the content up (positive y) or left (negative x), so x is negated to
    // make both positions grow with the index.
    const float position = IsVertical() ? anchored.y : -anchored.x;
    const int64_t padded = static_cast<int64_t>(TruncatedQuotient(position, Step())) - _listElementAllocPadding;
    // The upper bound is applied last, so an empty list gives -1. Otherwise, position 450 with
    // step 110 and padding 1 gives 4 - 1 = 3.
    const int64_t first = std::min<int64_t>(std::max<int64_t>(padded, 0), static_cast<int64_t>(ElementCount()) - 1);
    if (first == _activeElementFirst) return false;
    _activeElementFirst = static_cast<int32_t>(first);
    return true;
}

bool ScrollingPooledListBase::RefreshCountTarget() {
    if (_listElementSize <= 0.0f || _viewportSize <= 0.0f || Step() <= 0.0f) return false;
    const int64_t target =
        2 * static_cast<int64_t>(_listElementAllocPadding) + TruncatedQuotient(_viewportSize, Step()) + 1;
    const auto clamped = static_cast<int32_t>(std::clamp<int64_t>(target, 0, std::numeric_limits<int32_t>::max()));
    if (clamped == _activeElementCountTarget) return false;
    _activeElementCountTarget = clamped;
    return true;
}

void ScrollingPooledListBase::GiveBack(ActiveElementUI& entry) {
    // The entry is emptied before the owner is called and not touched afterwards, so a callback
    // that reaches the list finds the slot already free.
    const ActiveElementUI taken = std::exchange(entry, ActiveElementUI{});
    engine::GameObject* ui = taken._go.Get();
    if (ui == nullptr) return;
    // The owner clears the UI while it is still out, before the pool hides it and may hand it out
    // again.
    if (IOwner* owner = _ownerInt.Get()) owner->UninitialiseElementUI(*ui, taken._idx);
    if (PrefabPool* pool = _listElementUIPool.Get()) pool->ReturnToPool(ui);
}

void ScrollingPooledListBase::RefreshAllocation() {
    if (!_ownerInt || !_activeElementUIs) return;
    const int64_t count = ElementCount();
    const int64_t first = _activeElementFirst;
    // An empty list has no index in range (its first index is -1).
    const int64_t last =
        first < 0 ? first - 1 : first + std::min<int64_t>(_activeElementCountTarget, count - first) - 1;

    std::optional<int64_t> lowestKept;
    std::optional<int64_t> highestKept;
    for (size_t i = 0; i < _activeElementUIs->size(); ++i) {
        ActiveElementUI& entry = (*_activeElementUIs)[i];
        if (!entry._go) continue;
        if (entry._idx < first || entry._idx > last) {
            GiveBack(entry);
            continue;
        }
        lowestKept = std::min(lowestKept.value_or(entry._idx), static_cast<int64_t>(entry._idx));
        highestKept = std::max(highestKept.value_or(entry._idx), static_cast<int64_t>(entry._idx));
    }

    for (int64_t index = first; index <= last; ++index) {
        // Indices from the lowest to the highest kept already have a UI. Holding 1 to 5 when the
        // range becomes 3 to 7 gives back 1 and 2, keeps 3 to 5 and allocates 6 and 7.
        if (lowestKept && index >= *lowestKept && index <= *highestKept) continue;
        PrefabPool* pool = _listElementUIPool.Get();
        engine::GameObject* ui = pool != nullptr ? pool->AllocateFromPool() : nullptr;
        // An exhausted pool leaves this element and the rest of the range without a UI: nothing is given
        // back meanwhile, so the later allocations would fail too.
        if (ui == nullptr) break;
        const auto elementIdx = static_cast<int32_t>(index);
        PlaceElementUI(*ui, elementIdx);
        if (IOwner* owner = _ownerInt.Get()) owner->InitialiseElementUI(*ui, elementIdx);
        // Slots emptied above are refilled first, so storage order is not index order: 3 to 7
        // moving to 2 to 6 ends as 3, 4, 5, 6, 2.
        const auto empty = std::find_if(_activeElementUIs->begin(), _activeElementUIs->end(),
                                        [](const ActiveElementUI& entry) { return !entry._go; });
        if (empty != _activeElementUIs->end()) {
            *empty = {ui, elementIdx};
        } else {
            _activeElementUIs->push_back({ui, elementIdx});
        }
    }
    std::erase_if(*_activeElementUIs, [](const ActiveElementUI& entry) { return !entry._go; });
}

void ScrollingPooledListBase::PlaceElementUI(engine::GameObject& elementUI, int32_t index) const {
    RectTransform* rect = RectOf(elementUI);
    if (rect == nullptr) return;
    const float inset = Step() * static_cast<float>(index);
    if (IsVertical()) {
        rect->SetAnchorMin(TOP_LEFT);
        rect->SetAnchorMax(TOP_RIGHT);
        rect->SetOffsetMin({static_cast<float>(_listPadding.left), 0.0f});
        rect->SetOffsetMax({static_cast<float>(_listPadding.right), 0.0f});
        // Comes after the anchors and offsets because it fixes position and size along the scroll
        // axis, which they also affect. Index 3 with step 110 and top padding 20 is inset by 350.
        rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, inset + static_cast<float>(_listPadding.top),
                                            _listElementSize);
    } else {
        rect->SetAnchorMin(BOTTOM_LEFT);
        rect->SetAnchorMax(TOP_LEFT);
        rect->SetOffsetMin({0.0f, static_cast<float>(_listPadding.bottom)});
        rect->SetOffsetMax({0.0f, static_cast<float>(_listPadding.top)});
        rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, inset + static_cast<float>(_listPadding.left),
                                            _listElementSize);
    }
}

void ScrollingPooledListBase::TakeBackAllElementUIs() {
    if (!_activeElementUIs) return;
    for (ActiveElementUI& entry : *_activeElementUIs) GiveBack(entry);
    std::erase_if(*_activeElementUIs, [](const ActiveElementUI& entry) { return !entry._go; });
}

}  // namespace BraskEngine
