/*
 * Runs vertical and horizontal lists that show a few pooled UIs for a long run of elements and
 * pass those UIs on as the content scrolls. MakeList configures a list on an inactive object and
 * then activates it; the list builds its view, content, scroller and, if need be, its pool, and
 * asks its owner for the element count. ListOwner records the UIs handed over and taken back, and
 * the tests compare that record with the indices the list reports. Scrolling takes effect at the
 * next engine step, whereas a changed element count has to be announced to the list.
 */
#include "framework/pooling/HorizontalScrollingPooledList.h"
#include "framework/pooling/PrefabPool.h"
#include "framework/pooling/VerticalScrollingPooledList.h"

#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/InputModule.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/RectMask2D.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "tests/support/BootedEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

using BraskEngine::HorizontalScrollingPooledList;
using BraskEngine::PrefabPool;
using BraskEngine::ScrollingPooledListBase;
using BraskEngine::VerticalScrollingPooledList;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using Indices = std::vector<int>;
using Strings = std::vector<std::string>;

namespace {

// The cast is unchecked. It holds for objects created with true as their last argument and for the
// pool's copies of such objects; an object with a plain transform must not be passed.
RectTransform& RectOf(GameObject& object) { return static_cast<RectTransform&>(object.GetTransform()); }

// The element data: a count, and a record of which UI shows which element.
class ListOwner final : public engine::Component, public ScrollingPooledListBase::IOwner {
    ENGINE_TYPE_INLINE(ListOwner, engine::Component, "ListOwner")
public:
    int32_t _count = 0;
    Strings _calls;
    std::map<int, GameObject*> _shown;

    int32_t _pElementCount() const override { return _count; }
    // The check sits in the callback, so a test that only looks at indices also fails if an
    // element gets a second UI before the first is taken back. Calls are logged as "+7" or "-0",
    // in the order they arrive.
    void InitialiseElementUI(GameObject& elementUI, int elementIdx) override {
        _calls.push_back("+" + std::to_string(elementIdx));
        EXPECT_EQ(_shown.count(elementIdx), 0u) << "element " << elementIdx << " got a second UI";
        _shown[elementIdx] = &elementUI;
    }
    void UninitialiseElementUI(GameObject& elementUI, int elementIdx) override {
        _calls.push_back("-" + std::to_string(elementIdx));
        EXPECT_EQ(_shown[elementIdx], &elementUI);
        _shown.erase(elementIdx);
    }
    Strings TakeCalls() { return std::exchange(_calls, {}); }
};

// The defaults give the numbers used by many tests: an element takes 100 + 10 = 110 pixels, so the
// 500 high view needs 2 x 1 + 4 + 1 = 7 UIs, and the pool of 12 leaves five spare.
struct ListSetup {
    int32_t count = 20;
    float elementSize = 100;
    float spacing = 10;
    int32_t allocPadding = 1;
    engine::RectOffset padding;
    Vector2 viewSize{400, 500};
    int32_t poolSize = 12;
};

class ScrollingPooledListTests : public ::testing::Test {
protected:
    ScrollingPooledListTests() {
        _canvas = &GameObject::Create("Canvas", true);
        _canvas->AddComponent<engine::Canvas>();
        GameObject& events = GameObject::Create("EventSystem");
        events.AddComponent<engine::EventSystem>();
        events.AddComponent<engine::InputModule>();
        _owner = GameObject::Create("Owner").AddComponent<ListOwner>();
    }

    // A list under the canvas, centred on the screen, of elements whose template is an inactive scene object.
    template <class List>
    List& MakeList(const ListSetup& setup) {
        return MakeList<List>(setup, _owner);
    }

    // The same with another owner: a component, a scene object or anything else.
    template <class List>
    List& MakeList(const ListSetup& setup, engine::Object* owner) {
        GameObject& prefab = GameObject::Create("ElementTemplate", true);
        prefab.SetActive(false);
        RectOf(prefab).SetSizeDelta({setup.elementSize, setup.elementSize});
        _owner->_count = setup.count;
        GameObject& object = engine::World::Current().CreateChild(*_canvas, "List", true);
        RectOf(object).SetSizeDelta(setup.viewSize);
        // The list reads its fields when the object becomes active, so they are all assigned
        // first. A field set after the activation would come too late for the building of the view
        // and the pool.
        object.SetActive(false);
        List& list = *object.AddComponent<List>();
        list._owner = owner;
        list._listElementUIPrefab = &prefab;
        list._listElementUIPoolSize = setup.poolSize;
        list._listElementSpacing = setup.spacing;
        list._listElementAllocPadding = setup.allocPadding;
        list._listPadding = setup.padding;
        list._listElementUIPool = _givenPool;
        object.SetActive(true);
        return list;
    }

    // The element indices that have a UI, in the list's order.
    static Indices InListOrder(const ScrollingPooledListBase& list) {
        // The list's order is that of its internal entries, not of the indices; after scrolling it
        // can be 7, 8, 2, 3, 4, 5, 6, so range checks go through Sorted.
        Indices indices;
        list.ForEachActiveElement([&indices](GameObject&, int index) { indices.push_back(index); });
        return indices;
    }
    static Indices Sorted(Indices indices) {
        std::sort(indices.begin(), indices.end());
        return indices;
    }
    static Indices Range(int first, int last) {
        Indices indices;
        for (int i = first; i <= last; ++i) indices.push_back(i);
        return indices;
    }

    // Moves the content directly instead of going through the ScrollRect; the list takes notice at
    // the next Step. A vertical list scrolls forward with a positive y, a horizontal one with a
    // negative x.
    static void ScrollTo(ScrollingPooledListBase& list, Vector2 anchored) {
        list._contentTrans->SetAnchoredPosition(anchored);
    }

    engine::LogCapture _log;
    testing_support::BootedEngine _engine;
    GameObject* _canvas = nullptr;
    ListOwner* _owner = nullptr;
    // A pool the next list is given.
    PrefabPool* _givenPool = nullptr;
};

TEST_F(ScrollingPooledListTests, TheListBuildsItsViewContentScrollerAndPoolWhenNoneIsGiven) {
    VerticalScrollingPooledList& list = MakeList<VerticalScrollingPooledList>({});
    GameObject& view = list._scrollRectTrans->GetGameObject();
    EXPECT_EQ(view.GetName(), "ScrollRect");
    EXPECT_EQ(view.GetParent(), &list.GetGameObject());
    EXPECT_EQ(list._scrollRectTrans->GetAnchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(list._scrollRectTrans->GetAnchorMax(), (Vector2{1, 1}));
    EXPECT_EQ(list._scrollRectTrans->GetRect().height, 500.0f) << "the view fills the list";
    EXPECT_NE(view.GetComponent<engine::RectMask2D>(), nullptr);

    RectTransform& content = *list._contentTrans;
    EXPECT_EQ(content.GetGameObject().GetName(), "Content");
    EXPECT_EQ(content.GetGameObject().GetParent(), &view);
    EXPECT_EQ(content.GetPivot(), (Vector2{0.5f, 1}));
    EXPECT_EQ(content.GetAnchorMin(), (Vector2{0, 1}));
    EXPECT_EQ(content.GetAnchorMax(), (Vector2{1, 1}));
    ASSERT_NE(content.GetComponent<engine::Image>(), nullptr);
    EXPECT_EQ(content.GetComponent<engine::Image>()->GetColor().a, 0.0f);

    engine::ScrollRect* scroll = list._pScrollRect();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(&scroll->GetGameObject(), &view);
    EXPECT_TRUE(scroll->GetVertical());
    EXPECT_FALSE(scroll->GetHorizontal());
    EXPECT_EQ(scroll->GetViewport(), list._scrollRectTrans.Get());
    EXPECT_EQ(scroll->GetContent(), &content);

    PrefabPool& pool = *list._listElementUIPool;
    EXPECT_EQ(pool.GetGameObject().GetName(), "ElementPool");
    EXPECT_EQ(pool.GetGameObject().GetParent(), &list.GetGameObject());
    EXPECT_TRUE(pool._pIsInitialised());
    EXPECT_EQ(pool._pPoolSize(), 12);
    EXPECT_EQ(&pool._pInstanceContainerTransform(), &content);
    EXPECT_FALSE(pool._isEnableDefaultInstanceStateSetting);
    EXPECT_EQ(pool._onInstantiateFailed, PrefabPool::EInstantiateFailedPolicy::FAIL);
    // The element UIs live in the content; those in use are shown, the rest hidden.
    ASSERT_EQ(content.GetGameObject().GetChildCount(), 12u);
    // Seven UIs are in use for the default setup, taken from the pool in child order, so children
    // 0 to 6 are active and 7 to 11 are not.
    for (size_t i = 0; i < 12; ++i) {
        GameObject& ui = content.GetGameObject().GetChild(i);
        EXPECT_EQ(ui.GetName(), "Element");
        EXPECT_EQ(ui.IsActiveSelf(), i < 7) << i;
    }
}

TEST_F(ScrollingPooledListTests, AGivenPoolIsUsedUnlessItReusesInstancesThatAreOut) {
    struct Case {
        PrefabPool::EInstantiateFailedPolicy policy;
        bool used;
    };
    // Three UIs for seven wanted elements separate the policies. FAIL leaves three rows,
    // GROW_BY_ONE enlarges the given pool until all seven have a UI, and USE_OLDEST would take UIs
    // away from visible rows, so the list logs a message and builds its own pool of twelve.
    for (const Case& c : {Case{PrefabPool::EInstantiateFailedPolicy::FAIL, true},
                          Case{PrefabPool::EInstantiateFailedPolicy::GROW_BY_ONE, true},
                          Case{PrefabPool::EInstantiateFailedPolicy::USE_OLDEST, false}}) {
        SCOPED_TRACE(std::string(engine::EnumName(c.policy)));
        _log.Clear();
        GameObject& element = GameObject::Create("GivenTemplate", true);
        element.SetActive(false);
        RectOf(element).SetSizeDelta({100, 100});
        GameObject& poolObject = GameObject::Create("GivenPool", true);
        poolObject.SetActive(false);
        PrefabPool& given = *poolObject.AddComponent<PrefabPool>();
        given._prefabs = {{&element, 3}};
        given._onInstantiateFailed = c.policy;
        poolObject.SetActive(true);
        _givenPool = &given;
        _owner->_shown.clear();
        VerticalScrollingPooledList& list = MakeList<VerticalScrollingPooledList>({});
        EXPECT_EQ(list._listElementUIPool.Get() == &given, c.used);
        EXPECT_EQ(_log.CountContaining("reuses instances that are still out"), c.used ? 0u : 1u);
        if (c.used) {
            EXPECT_TRUE(given._pIsInitialised()) << "the list initialises a given pool";
        }
        std::vector<GameObject*> uis;
        for (const auto& [index, ui] : _owner->_shown) uis.push_back(ui);
        std::sort(uis.begin(), uis.end());
        EXPECT_EQ(std::unique(uis.begin(), uis.end()), uis.end()) << "no two rows share a UI";
        EXPECT_EQ(uis.size(), c.policy == PrefabPool::EInstantiateFailedPolicy::FAIL ? 3u : 7u);
        engine::Destroy(&list.GetGameObject());
        _engine->Step();
    }
}

TEST_F(ScrollingPooledListTests, ScrollingPastElementsHandsTheirUIsToTheIncomingOnes) {
    VerticalScrollingPooledList& list = MakeList<VerticalScrollingPooledList>({});
    EXPECT_EQ(list._pActiveElementCountTarget(), 7) << "2 x 1 + 500 / 110 + 1";
    EXPECT_EQ(list._pActiveElementFirst(), 0) << "clamped from -1";
    EXPECT_EQ(Sorted(InListOrder(list)), Range(0, 6));
    EXPECT_EQ(RectOf(*_owner->_shown[0]).GetSizeDelta().y, 100.0f);
    _owner->TakeCalls();

    // The first element becomes 330 / 110 = 3 minus the allocation padding of 1, so 2, and seven
    // UIs then cover 2 to 8. Elements 0 and 1 are taken down before 7 and 8 are set up, so the
    // freed UIs are back in the pool in time.
    ScrollTo(list, {0, 330});
    _engine->Step();
    EXPECT_EQ(list._pActiveElementFirst(), 2);
    EXPECT_EQ(Sorted(InListOrder(list)), Range(2, 8));
    EXPECT_EQ(_owner->TakeCalls(), (Strings{"-0", "-1", "+7", "+8"}));
    EXPECT_EQ(InListOrder(list), (Indices{7, 8, 2, 3, 4, 5, 6})) << "new UIs fill the emptied entries";

    _engine->Step();
    EXPECT_TRUE(_owner->TakeCalls().empty()) << "an unchanged range hands nothing over";
}

TEST_F(ScrollingPooledListTests, ElementsArePlacedDownTheContentAndItsHeightFitsThemAll) {
    ListSetup setup;
    setup.count = 5;
    setup.padding.top = 20;
    setup.padding.bottom = 20;
    setup.padding.left = 5;
    setup.padding.right = 7;
    VerticalScrollingPooledList& list = MakeList<VerticalScrollingPooledList>(setup);
    EXPECT_EQ(list._contentTrans->GetRect().height, 580.0f) << "110 x 5 + 20 - 10 + 20";
    EXPECT_EQ(Sorted(InListOrder(list)), Range(0, 4));
    for (int i = 0; i < 5; ++i) {
        // Anchored to the content's top edge, y runs downwards in negative values. Element 0 has
        // its top at 20 and element 4 at 4 x 110 + 20 = 460; that one ends at 560, and the bottom
        // padding of 20 completes the height of 580.
        RectTransform& ui = RectOf(*_owner->_shown[i]);
        EXPECT_EQ(ui.GetAnchorMin(), (Vector2{0, 1}));
        EXPECT_EQ(ui.GetAnchorMax(), (Vector2{1, 1}));
        EXPECT_EQ(ui.GetOffsetMin().x, 5.0f);
        EXPECT_EQ(ui.GetOffsetMax().x, 7.0f);
        // The element's top edge, measured down from the content's top.
        EXPECT_FLOAT_EQ(-(ui.GetAnchoredPosition().y + ui.GetSizeDelta().y * (1 - ui.GetPivot().y)),
                        110.0f * static_cast<float>(i) + 20.0f);
    }
}

TEST_F(ScrollingPooledListTests, AnEmptyListShowsNothing) {
    ListSetup setup;
    setup.count = 0;
    setup.padding.top = 20;
    setup.padding.bottom = 20;
    VerticalScrollingPooledList& list = MakeList<VerticalScrollingPooledList>(setup);
    // -1 stands for no first element. The height formula still runs for zero elements, so one
    // spacing is subtracted and 30 is left of the 40 of padding.
    EXPECT_EQ(list._pActiveElementFirst(), -1);
    EXPECT_TRUE(InListOrder(list).empty());
    EXPECT_TRUE(_owner->_calls.empty());
    EXPECT_EQ(list._contentTrans->GetRect().height, 30.0f) << "20 - 10 + 20";
    _engine->StepFrames(2);
    EXPECT_TRUE(_owner->_calls.empty());

    _owner->_count = 3;
    // The owner's count is read anew when the list is told of the change; the update happens
    // within the call, so no frame is stepped. With one element the height is 110 + 20 - 10 + 20 =
    // 140.
    list.OnElementCountChanged();
    EXPECT_EQ(Sorted(InListOrder(list)), Range(0, 2));
    _owner->_count = 1;
    list.OnElementCountChanged();
    EXPECT_EQ(InListOrder(list), (Indices{0}));
    EXPECT_EQ(list._contentTrans->GetRect().height, 140.0f);
}

TEST_F(ScrollingPooledListTests, ScrollingBackReusesTheUIsGivenBackInThePoolsFreeOrder) {
    ListSetup exact;
    exact.poolSize = 7;  // no spare UIs: every UI handed over was given back just before
    VerticalScrollingPooledList& list = MakeList<VerticalScrollingPooledList>(exact);
    GameObject* zero = _owner->_shown[0];
    GameObject* one = _owner->_shown[1];
    ScrollTo(list, {0, 330});
    _engine->Step();
    // UIs go back in the order 0, 1 and come out in that same order, so 7 gets the UI of 0 and 8
    // that of 1; a pool that handed out the latest return first would swap them.
    EXPECT_EQ(_owner->_shown[7], zero);
    EXPECT_EQ(_owner->_shown[8], one);
    ScrollTo(list, {0, 0});
    _engine->Step();
    EXPECT_EQ(Sorted(InListOrder(list)), Range(0, 6));
    EXPECT_EQ(_owner->_shown[0], zero);
    EXPECT_EQ(_owner->_shown[1], one);
    EXPECT_EQ(list._listElementUIPool->_pPoolSize(), 7) << "scrolling makes no objects";
}

TEST_F(ScrollingPooledListTests, AnExhaustedPoolLeavesElementsWithoutAUISilently) {
    ListSetup small;
    small.poolSize = 4;
    VerticalScrollingPooledList& list = MakeList<VerticalScrollingPooledList>(small);
    // Seven UIs are wanted and four exist: the first four elements get them, the others go
    // without, and running dry counts as neither a warning nor an error.
    EXPECT_EQ(Sorted(InListOrder(list)), Range(0, 3));
    EXPECT_EQ(_log.CountOfType(engine::LogType::Warning) + _log.CountOfType(engine::LogType::Error), 0u);
}

TEST_F(ScrollingPooledListTests, AnAllocationPaddingFromDataBeyondTheListStopsAtThePoolsSize) {
    ListSetup padded;
    padded.count = 1'000'000;
    padded.allocPadding = std::numeric_limits<int32_t>::max();
    VerticalScrollingPooledList& list = MakeList<VerticalScrollingPooledList>(padded);
    // Twice the maximum plus 4 + 1 does not fit an int32_t, so the target stops at the maximum
    // instead of wrapping round.
    EXPECT_EQ(list._pActiveElementCountTarget(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Sorted(InListOrder(list)), Range(0, 11)) << "the twelve UIs of the pool";
    // Element 500 is at the top of the view here, but minus the huge padding the first index falls
    // far below zero and is clamped to 0, so the twelve UIs stay with 0 to 11.
    ScrollTo(list, {0, 55'000});
    _engine->Step();
    EXPECT_EQ(Sorted(InListOrder(list)), Range(0, 11));

    ListSetup negative;
    negative.allocPadding = -5;
    VerticalScrollingPooledList& none = MakeList<VerticalScrollingPooledList>(negative);
    // 2 x -5 + 4 + 1 = -5, and a negative target is clamped to 0.
    EXPECT_EQ(none._pActiveElementCountTarget(), 0);
    EXPECT_TRUE(InListOrder(none).empty());
}

TEST_F(ScrollingPooledListTests, ASpacingThatLeavesNoRoomPerElementShowsNothing) {
    ListSetup overlapping;
    overlapping.spacing = -100;  // the element size back again: every element would stand at one place
    VerticalScrollingPooledList& list = MakeList<VerticalScrollingPooledList>(overlapping);
    // 100 - 100 leaves 0 pixels per element, and the first index and the UI count both come from a
    // division by that size. The list warns and shows nothing, after scrolling as well.
    EXPECT_EQ(_log.Count(engine::LogType::Warning,
                         "[ScrollingPooledListBase] The element size and spacing leave no room per element: List"),
              1u);
    EXPECT_TRUE(InListOrder(list).empty());
    ScrollTo(list, {0, 330});
    _engine->Step();
    EXPECT_TRUE(InListOrder(list).empty());
}

TEST_F(ScrollingPooledListTests, TheOwnerIsAComponentOrTheSceneObjectCarryingOneElseTheListIsInert) {
    GameObject& carrier = GameObject::Create("Carrier");
    ListOwner& carried = *carrier.AddComponent<ListOwner>();
    // MakeList sets the count of the fixture's own owner even when another is passed, so this one
    // needs its own. All four rounds read this owner's record, which is therefore cleared at the
    // start of each.
    carried._count = 20;
    GameObject& stranger = GameObject::Create("Stranger");
    struct Case {
        const char* name;
        engine::Object* owner;
        size_t shown;
    };
    for (const Case& ownership : {Case{"the component", &carried, 7}, Case{"its scene object", &carrier, 7},
                                  Case{"an object without one", &stranger, 0}, Case{"none", nullptr, 0}}) {
        SCOPED_TRACE(ownership.name);
        carried._shown.clear();
        carried._calls.clear();
        VerticalScrollingPooledList& list = MakeList<VerticalScrollingPooledList>({}, ownership.owner);
        EXPECT_EQ(InListOrder(list).size(), ownership.shown);
        EXPECT_EQ(carried._shown.size(), ownership.shown);
        ScrollTo(list, {0, 330});
        _engine->Step();
        list.ManualRefresh();
        EXPECT_EQ(InListOrder(list).size(), ownership.shown) << "after scrolling and a full refresh";
        if (ownership.shown == 0) {
            EXPECT_TRUE(carried._calls.empty());
        }
        engine::Destroy(&list.GetGameObject());
        _engine->Step();
    }
}

TEST_F(ScrollingPooledListTests, AHorizontalListScrollsAlongItsWidth) {
    ListSetup setup;
    setup.viewSize = {500, 200};
    HorizontalScrollingPooledList& list = MakeList<HorizontalScrollingPooledList>(setup);
    RectTransform& content = *list._contentTrans;
    EXPECT_EQ(content.GetPivot(), (Vector2{0, 0.5f}));
    EXPECT_EQ(content.GetAnchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(content.GetAnchorMax(), (Vector2{0, 1}));
    EXPECT_TRUE(list._pScrollRect()->GetHorizontal());
    EXPECT_FALSE(list._pScrollRect()->GetVertical());
    EXPECT_EQ(content.GetRect().width, 2190.0f);
    EXPECT_EQ(Sorted(InListOrder(list)), Range(0, 6));
    RectTransform& third = RectOf(*_owner->_shown[2]);
    EXPECT_EQ(third.GetAnchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(third.GetAnchorMax(), (Vector2{0, 1}));
    EXPECT_FLOAT_EQ(third.GetAnchoredPosition().x - third.GetSizeDelta().x * third.GetPivot().x, 220.0f);

    ScrollTo(list, {-330, 0});
    _engine->Step();
    EXPECT_EQ(Sorted(InListOrder(list)), Range(2, 8));
}

TEST_F(ScrollingPooledListTests, DraggingTheViewScrollsTheList) {
    VerticalScrollingPooledList& list = MakeList<VerticalScrollingPooledList>({});
    _engine->GetInput().SetTouch(0, {540, 960});
    // The press needs a frame of its own before the finger moves; only then is the change of
    // position a drag.
    _engine->Step();
    _engine->GetInput().SetTouch(0, {540, 1290});  // the finger goes up 330 pixels: the content follows
    _engine->Step();
    _engine->GetInput().ReleaseTouch(0);
    _engine->Step();
    EXPECT_FLOAT_EQ(list._contentTrans->GetAnchoredPosition().y, 330.0f);
    EXPECT_EQ(Sorted(InListOrder(list)), Range(2, 8));
}

TEST_F(ScrollingPooledListTests, ScrollingTenThousandElementsEndToEndShowsExactlyTheElementsInView) {
    // Without spacing or padding the sums are plain: 5 + 1 = 6 UIs are wanted, the pool holds 8,
    // and 10,000 x 100 - 500 = 999,500 is the furthest offset. A float holds whole numbers of this
    // size exactly, so the offset can be compared for equality.
    ListSetup setup;
    setup.count = 10'000;
    setup.spacing = 0;
    setup.allocPadding = 0;
    setup.poolSize = 8;
    VerticalScrollingPooledList& list = MakeList<VerticalScrollingPooledList>(setup);
    const float end = list._contentTrans->GetRect().height - 500.0f;
    ASSERT_EQ(end, 999'500.0f);
    const size_t objects = list._contentTrans->GetGameObject().GetChildCount();

    // Every element that the view overlaps or touches, and no other, has a UI placed where it belongs.
    auto check = [&](float y) {
        // At y = 173 the view spans 173 to 673, so rows 1 to 6. At y = 0 row 5 touches the lower
        // edge at 500 and counts as well. At the far end the division gives row 10,000, which min
        // brings back to 9,999.
        const int first = static_cast<int>(y / 100.0f);
        const int last = std::min(static_cast<int>((y + 500.0f) / 100.0f), 9'999);
        ASSERT_EQ(Sorted(InListOrder(list)), Range(first, last)) << "at " << y;
        for (int index = first; index <= last; ++index) {
            const RectTransform& ui = RectOf(*_owner->_shown.at(index));
            ASSERT_FLOAT_EQ(-(ui.GetAnchoredPosition().y + 50.0f), 100.0f * static_cast<float>(index)) << index;
        }
    };
    auto scroll = [&](float from, float to, float step) {
        // The sign of step decides which end test applies. The steps need not land on the end
        // itself, so the target is visited separately after the loop: steps of 173 stop at
        // 999,421, short of 999,500.
        for (float y = from; step > 0 ? y <= to : y >= to; y += step) {
            ScrollTo(list, {0, y});
            _engine->Step();
            check(y);
            // An ASSERT inside check leaves only check, so the loop has to look for the failure
            // itself, or it would go on through the remaining positions.
            if (testing::Test::HasFatalFailure()) return;
        }
        ScrollTo(list, {0, to});
        _engine->Step();
        check(to);
    };
    scroll(0, end, 173);
    // Going back by 997 passes nine or ten rows a step, more than the six shown, so no row
    // survives a step and all UIs change hands; going forward by 173 replaces only one or two rows
    // at a time.
    scroll(end, 0, -997);
    EXPECT_EQ(list._contentTrans->GetGameObject().GetChildCount(), objects) << "scrolling makes no objects";
    EXPECT_EQ(_owner->_shown.size(), 6u);
}

}  // namespace
