/*
 * Checks reading, writing and describing members by name through ValueRef and type descriptors.
 * Most tests go through _object, a reference to the fixture's ReflectHolder, and then look at the
 * holder's C++ members directly to see what really changed. A name is looked up among fields and
 * then properties; a found field is reached in place, while a property is read as a copy and
 * written through its setter. Values that do not fit throw, whereas unknown members and
 * collections aimed at plain members are skipped and logged on request.
 */
#include "utilities/reflection/ReflectionExtensions.h"

#include "tests/utilities/ReflectionTypes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using engine::DescriptorOf;
using engine::ValueRef;
using reflection_testing::LooseList;
using reflection_testing::ReflectHolder;
using reflection_testing::ReflectPoint;
namespace Ext = BraskEngine::Extensions;

namespace {

// Gives each test a fresh engine and one holder component on its own game object.
class ReflectionExtensionsTests : public ::testing::Test {
protected:
    ReflectionExtensionsTests()
        : _holder(*engine::GameObject::Create("Holder").AddComponent<ReflectHolder>()),
          _object(ValueRef::Of(_holder)) {}

    // Must stay the first member: members are constructed in declaration order, and the
    // initializer of _holder already creates a game object. For the same reason the engine is
    // destroyed last.
    engine::Engine _engine;
    ReflectHolder& _holder;
    // Built from _holder, so it has to follow it. It refers to the component itself, which is why
    // writes through it show up in _holder.
    ValueRef _object;
};

}  // namespace

TEST_F(ReflectionExtensionsTests, AMemberOfAnAncestorWinsOverTheDescendantsOfTheSameName) {
    // Two fields answer to "_count": the base's private one, now 7, and the derived one, now 2.
    // The read below must give 7.
    _holder.SetBaseCount(7);
    _holder._count = 2;
    EXPECT_EQ(*Ext::GetFieldOrProperty(_object, "_count").As<int>(), 7);  // the base's private field

    // Writing has to pick the same member as reading, so 9 lands in the base and the derived field
    // keeps its 2.
    Ext::SetFieldOrProperty(_object, "_count", ValueRef::Copy(9));
    EXPECT_EQ(_holder.BaseCount(), 9);
    EXPECT_EQ(_holder._count, 2);
}

TEST_F(ReflectionExtensionsTests, FieldsAndPropertiesAreReadAndWrittenByName) {
    _holder._number = 21;
    ValueRef number = Ext::GetFieldOrProperty(_object, "_number");
    ASSERT_NE(number.As<int>(), nullptr);
    // Comparing addresses and not values proves that no copy was made.
    EXPECT_EQ(number.As<int>(), &_holder._number);  // the field itself
    // Computed by the getter from the field set above: 21 * 2.
    EXPECT_EQ(*Ext::GetFieldOrProperty(_object, "_pDoubled").As<int>(), 42);

    Ext::SetFieldOrProperty(_object, "_text", ValueRef::Copy(std::string("hello")));
    // The property is registered as private, yet lookup by name reaches its setter.
    Ext::SetFieldOrProperty(_object, "_pLabel", ValueRef::Copy(std::string("private setter")));
    EXPECT_EQ(_holder._text, "hello");
    EXPECT_EQ(_holder._label, "private setter");

    // A property's value is a copy: changing it changes nothing else.
    ValueRef label = Ext::GetFieldOrProperty(_object, "_pLabel");
    EXPECT_TRUE(label.IsCopy());
    *label.As<std::string>() = "changed";
    EXPECT_EQ(_holder._label, "private setter");

    // This property has no setter, so the write is an error even though the value has the right
    // type.
    EXPECT_THROW(Ext::SetFieldOrProperty(_object, "_pDoubled", ValueRef::Copy(1)), engine::InvalidOperationError);
    // A float is not converted to an int; the type mismatch throws.
    EXPECT_THROW(Ext::SetFieldOrProperty(_object, "_number", ValueRef::Copy(1.5f)), engine::ArgumentError);
    Ext::SetFieldOrProperty(_object, "_number", ValueRef());  // null stores the default
    EXPECT_EQ(_holder._number, 0);
}

TEST_F(ReflectionExtensionsTests, AFieldRejectedByItsTypeLetsThePropertyOfTheSameNameAnswer) {
    struct Case {
        const char* name;
        const engine::TypeDescriptor* type;
        bool expected;
    };
    const Case cases[] = {
        {"shared", &DescriptorOf<float>(), true},    // the field is an int, the property a float
        {"shared", &DescriptorOf<int>(), true},      // the field
        {"shared", &DescriptorOf<double>(), false},  // neither
        {"shared", nullptr, true},
        {"_list", &DescriptorOf<std::vector<int>>(), true},
        {"_list", &DescriptorOf<std::vector<long>>(), false},
        {"_pLabel", &DescriptorOf<std::string>(), true},  // non-public members are found too
        {"_count", &DescriptorOf<int>(), true},
        {"missing", nullptr, false},
    };
    // Both overloads are asked, one with an object and one with just its type, and must agree. A
    // null type accepts a member of any type.
    for (const Case& c : cases) {
        EXPECT_EQ(Ext::HasFieldOrProperty(_object, c.name, c.type), c.expected) << c.name;
        EXPECT_EQ(Ext::HasFieldOrProperty(&ReflectHolder::StaticType().Descriptor(), c.name, c.type), c.expected)
            << c.name;
    }

    // The same fallback with predicates in place of a type. The field test runs once although the
    // holder has many fields, so the name is matched first; its refusal then passes the question
    // on to the property.
    int fieldTests = 0;
    const bool found = Ext::HasFieldOrProperty(
        _object, "shared",
        [&fieldTests](const BraskEngine::ReflectedField&) {
            ++fieldTests;
            return false;
        },
        [](const BraskEngine::ReflectedProperty& property) { return property.Name() == "shared"; });
    EXPECT_TRUE(found);
    EXPECT_EQ(fieldTests, 1);
}

TEST_F(ReflectionExtensionsTests, ArraysAndListsAreWrittenIntoMembersWithTheirConversions) {
    // A list member keeps its identity and takes the array's elements.
    _holder._list = {9, 9, 9};
    // Remembered to show that the vector object stays the same one. The three old elements must be
    // gone afterwards, so the list is refilled and not overwritten from the front.
    const std::vector<int>* list = &_holder._list;
    Ext::SetFieldOrProperty(_object, "_list", ValueRef::Copy(std::array<int, 2>{1, 2}));
    EXPECT_EQ(&_holder._list, list);
    EXPECT_EQ(_holder._list, (std::vector<int>{1, 2}));

    // An array member is replaced by a new array of the list's elements.
    Ext::SetFieldOrProperty(_object, "_triple", ValueRef::Copy(std::vector<int>{4, 5, 6}));
    // The list must supply exactly three elements; a shorter one is refused, as a later test
    // shows.
    EXPECT_EQ(_holder._triple, (std::array<int, 3>{4, 5, 6}));
    Ext::SetFieldOrProperty(_object, "_triple", ValueRef::Copy(std::array<int, 3>{7, 8, 9}));
    EXPECT_EQ(_holder._triple, (std::array<int, 3>{7, 8, 9}));

    // A list from another list, and from itself.
    Ext::SetFieldOrProperty(_object, "_list", ValueRef::Copy(std::vector<int>{3}));
    EXPECT_EQ(_holder._list, (std::vector<int>{3}));
    // Source and target are the same vector here. Clearing the target before reading the source
    // would leave it empty, so the elements have to be taken first.
    Ext::SetFieldOrProperty(_object, "_list", ValueRef::Place(_holder._list));
    EXPECT_EQ(_holder._list, (std::vector<int>{3}));

    // A list property: the refilled copy goes back through the setter.
    Ext::SetFieldOrProperty(_object, "_pItems", ValueRef::Copy(std::array<int, 2>{5, 6}));
    EXPECT_EQ(_holder._items, (std::vector<int>{5, 6}));
    // The getter returns a copy, so filling that copy alone would change nothing in the holder.
    // One setter call with the finished list is expected, not one per element.
    EXPECT_EQ(_holder._itemsSet, 1);
}

TEST_F(ReflectionExtensionsTests, AValueThatDoesNotFitLeavesTheMemberAsItWas) {
    _holder._list = {1, 2};
    // The element type does not match. The old contents must survive, so a failure may not come
    // after the list has been cleared.
    EXPECT_THROW(Ext::SetFieldOrProperty(_object, "_list", ValueRef::Copy(std::vector<std::string>{"a"})),
                 engine::ArgumentError);
    EXPECT_EQ(_holder._list, (std::vector<int>{1, 2}));

    _holder._triple = {1, 2, 3};
    // Two elements cannot fill an array of three, and the array is not partly overwritten.
    EXPECT_THROW(Ext::SetFieldOrProperty(_object, "_triple", ValueRef::Copy(std::vector<int>{1, 2})),
                 engine::ArgumentError);
    EXPECT_EQ(_holder._triple, (std::array<int, 3>{1, 2, 3}));
}

TEST_F(ReflectionExtensionsTests, AnArrayIntoAMemberThatIsNoListIsReportedOnlyWithTheFlag) {
    _holder._number = 5;
    engine::LogCapture log;
    // Without the flag the mismatch is skipped in silence, with neither an exception nor a log
    // entry.
    Ext::SetFieldOrProperty(_object, "_number", ValueRef::Copy(std::array<int, 2>{1, 2}));
    EXPECT_TRUE(log.Messages().empty());
    Ext::SetFieldOrProperty(_object, "_number", ValueRef::Copy(std::array<int, 2>{1, 2}), true);
    Ext::SetFieldOrProperty(_object, "_number", ValueRef::Copy(std::vector<int>{1}), true);
    // Two messages, one for the array and one for the list; the first, unflagged call added none.
    EXPECT_EQ(
        log.Count(engine::LogType::Error, "Member is not array/list!, Field=_number, Target=" + _holder.ToString()),
        2u);
    EXPECT_EQ(_holder._number, 5);

    int reported = 0;
    // Calls the lower-level function directly. The setter must not run, and the error callback
    // gets the bare message, without the field and target that SetFieldOrProperty adds to its log
    // entry.
    Ext::SetMember(
        &DescriptorOf<int>(), ValueRef::Place(_holder._number), [](const ValueRef&) { FAIL() << "no write expected"; },
        ValueRef::Copy(std::vector<int>{1}),
        [&reported](const std::string& error) {
            EXPECT_EQ(error, "Member is not array/list!");
            ++reported;
        });
    EXPECT_EQ(reported, 1);
}

TEST_F(ReflectionExtensionsTests, UnknownMembersAreLoggedOnlyWithTheFlag) {
    engine::LogCapture log;
    // A missing member reads as null, which by itself looks the same as a member whose value is
    // null.
    EXPECT_TRUE(Ext::GetFieldOrProperty(_object, "missing").IsNull());
    Ext::SetFieldOrProperty(_object, "missing", ValueRef::Copy(1));
    EXPECT_EQ(Ext::GetFieldOrPropertyType(_object, "missing"), nullptr);
    EXPECT_TRUE(log.Messages().empty());

    EXPECT_TRUE(Ext::GetFieldOrProperty(_object, "missing", true).IsNull());
    Ext::SetFieldOrProperty(_object, "missing", ValueRef::Copy(1), true);
    // The flagged read and the flagged write log the same text, hence two entries.
    EXPECT_EQ(log.Count(engine::LogType::Error, "Property \"missing\" not found on " + _holder.ToString() + "!"), 2u);
    EXPECT_EQ(Ext::GetFieldOrPropertyType(&ReflectHolder::StaticType().Descriptor(), "missing", true), nullptr);
    // With just a type at hand, the message names the type and not an object.
    EXPECT_EQ(log.Count(engine::LogType::Error, "Property \"missing\" not found on type ReflectHolder!"), 1u);
}

TEST_F(ReflectionExtensionsTests, DeclaredTypesOfMembers) {
    EXPECT_EQ(Ext::GetFieldOrPropertyType(_object, "_list"), &DescriptorOf<std::vector<int>>());
    EXPECT_EQ(Ext::GetFieldOrPropertyType(_object, "_pLabel"), &DescriptorOf<std::string>());
    // The declared type is the handle, although reading the member yields the object it refers to.
    EXPECT_EQ(Ext::GetFieldOrPropertyType(_object, "_peer"), &DescriptorOf<engine::Ref<ReflectHolder>>());
    EXPECT_EQ(Ext::GetFieldOrPropertyType(_object, "shared"), &DescriptorOf<int>());  // fields first
    const BraskEngine::ReflectedProperty property =
        Ext::GetPropertyInfo(_object.Type(), "_pLabel", BraskEngine::ALL_INSTANCE_MEMBERS);
    ASSERT_TRUE(property);
    EXPECT_TRUE(property.CanWrite());
    // The property is registered as private, so a search limited to public members misses it.
    EXPECT_FALSE(Ext::GetPropertyInfo(_object.Type(), "_pLabel",
                                      BraskEngine::BindingFlags::Instance | BraskEngine::BindingFlags::Public));
    // NonPublic alone would match, but the property belongs to instances and the search asks for
    // static members.
    EXPECT_FALSE(Ext::GetPropertyInfo(_object.Type(), "_pLabel",
                                      BraskEngine::BindingFlags::Static | BraskEngine::BindingFlags::NonPublic));
}

TEST_F(ReflectionExtensionsTests, ArraysAndListsAreIndexedAlike) {
    _holder._list = {10, 20, 30};
    _holder._names = {"a", "b"};
    _holder._flags = {true, false};
    // These references are taken once and reused: the writes further down go through them and must
    // arrive in the holder's own collections.
    const ValueRef list = Ext::GetFieldOrProperty(_object, "_list");
    const ValueRef names = Ext::GetFieldOrProperty(_object, "_names");
    const ValueRef flags = Ext::GetFieldOrProperty(_object, "_flags");

    EXPECT_TRUE(Ext::IsArrayOrList(list));
    EXPECT_TRUE(Ext::IsArrayOrList(names));
    EXPECT_FALSE(Ext::IsArrayOrList(Ext::GetFieldOrProperty(_object, "_number")));
    EXPECT_EQ(Ext::GetArrayOrListSize(list), 3);
    EXPECT_EQ(Ext::GetArrayOrListSize(names), 2);
    // Something that is no collection has size 0, whether it is a plain int or a whole object.
    EXPECT_EQ(Ext::GetArrayOrListSize(Ext::GetFieldOrProperty(_object, "_number")), 0);
    EXPECT_EQ(Ext::GetArrayOrListSize(_object), 0);

    EXPECT_EQ(*Ext::GetArrayOrListElement(list, 1).As<int>(), 20);
    Ext::SetArrayOrListElement(list, 1, ValueRef::Copy(25));
    Ext::SetArrayOrListElement(names, 0, ValueRef::Copy(std::string("z")));
    // A vector<bool> packs its elements as bits, so there is no bool to point at. Writing by index
    // still has to reach the packed bit.
    Ext::SetArrayOrListElement(flags, 1, ValueRef::Copy(true));
    EXPECT_EQ(_holder._list, (std::vector<int>{10, 25, 30}));
    EXPECT_EQ(_holder._names[0], "z");
    EXPECT_EQ(_holder._flags, (std::vector<bool>{true, true}));
    EXPECT_TRUE(Ext::GetArrayOrListElement(flags, 0).IsCopy());  // packed flags hand out copies

    EXPECT_TRUE(Ext::GetArrayOrListElement(_object, 0).IsNull());  // no collection
    Ext::SetArrayOrListElement(_object, 0, ValueRef::Copy(1));     // does nothing
    // Index 3 equals the size, so it is the first one out of range. On a real collection a bad
    // index throws, unlike the calls on a non-collection above.
    EXPECT_THROW(Ext::GetArrayOrListElement(list, 3), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(Ext::GetArrayOrListElement(names, -1), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(Ext::SetArrayOrListElement(list, 5, ValueRef::Copy(1)), engine::ArgumentOutOfRangeError);
}

TEST_F(ReflectionExtensionsTests, ElementTypesOfArraysAndLists) {
    struct Case {
        const engine::TypeDescriptor* type;
        const engine::TypeDescriptor* element;
    };
    const Case cases[] = {
        {&DescriptorOf<std::array<std::string, 2>>(), &DescriptorOf<std::string>()},
        {&DescriptorOf<std::vector<int>>(), &DescriptorOf<int>()},
        {&DescriptorOf<std::vector<ReflectPoint>>(), &DescriptorOf<ReflectPoint>()},
        {&DescriptorOf<LooseList>(), nullptr},  // a list without a declared element type
        {&DescriptorOf<int>(), nullptr},
        {&ReflectHolder::StaticType().Descriptor(), nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(Ext::GetArrayOrListElementType(c.type), c.element) << c.type->Name();
    // A null element type therefore does not mean that the type is no list; LooseList answers null
    // above and is still one.
    EXPECT_TRUE(Ext::IsArrayOrList(&DescriptorOf<LooseList>()));
}

TEST_F(ReflectionExtensionsTests, RecordsAreReachedInPlaceAndReferencesAsTheirObjects) {
    // Refers to the record inside the holder and not to a copy, so setting x through it changes
    // _holder._point.
    ValueRef point = Ext::GetFieldOrProperty(_object, "_point");
    Ext::SetFieldOrProperty(point, "x", ValueRef::Copy(5));
    EXPECT_EQ(_holder._point.x, 5);
    EXPECT_FALSE(point.IsCopy());

    ReflectHolder& other = *engine::GameObject::Create("Other").AddComponent<ReflectHolder>();
    EXPECT_TRUE(Ext::GetFieldOrProperty(_object, "_peer").IsNull());
    Ext::SetFieldOrProperty(_object, "_peer", ValueRef::Of(other));
    EXPECT_EQ(_holder._peer.Get(), &other);
    // Reading the handle gives the component it refers to, so As is asked for ReflectHolder and
    // not for the Ref type.
    EXPECT_EQ(Ext::GetFieldOrProperty(_object, "_peer").As<ReflectHolder>(), &other);
    Ext::SetFieldOrProperty(ValueRef::Place(_holder._peer), "_number", ValueRef::Copy(3));  // through the handle
    EXPECT_EQ(other._number, 3);

    // A game object is not a ReflectHolder, even the one the holder sits on, so the handle refuses
    // it.
    EXPECT_THROW(Ext::SetFieldOrProperty(_object, "_peer", ValueRef::Of(_holder.GetGameObject())),
                 engine::ArgumentError);
    // Null empties the handle; the other component is not touched.
    Ext::SetFieldOrProperty(_object, "_peer", ValueRef());
    EXPECT_FALSE(_holder._peer);
}

TEST_F(ReflectionExtensionsTests, NullObjectsAndTypesAreCallerErrors) {
    EXPECT_THROW(Ext::GetFieldOrProperty(ValueRef(), "_number"), engine::NullReferenceError);
    EXPECT_THROW(Ext::SetFieldOrProperty(ValueRef(), "_number", ValueRef::Copy(1)), engine::NullReferenceError);
    // The cast picks the overload that takes a type, which a bare nullptr would not clearly
    // select.
    EXPECT_THROW(Ext::IsArrayOrList(static_cast<const engine::TypeDescriptor*>(nullptr)), engine::NullReferenceError);
    // Refilling needs an existing list. The current value is null here, so the call throws and the
    // setter is not used to create one.
    EXPECT_THROW(
        Ext::SetMember(
            &DescriptorOf<std::vector<int>>(), ValueRef(), [](const ValueRef&) {}, ValueRef::Copy(std::vector<int>{1})),
        engine::NullReferenceError);  // a list member that is null is not made

    ReflectHolder& doomed = *engine::GameObject::Create("Doomed").AddComponent<ReflectHolder>();
    // Both references are taken while the component is alive, so that the checks below see what
    // becomes of them when it is destroyed.
    const ValueRef gone = ValueRef::Of(doomed);
    const ValueRef number = Ext::GetFieldOrProperty(gone, "_number");
    // Destroying the game object takes its component along, and immediately, so the next line may
    // already test for null.
    engine::DestroyImmediate(&doomed.GetGameObject());
    EXPECT_TRUE(gone.IsNull());
    EXPECT_TRUE(number.IsNull());  // a place inside a destroyed object
    EXPECT_THROW(Ext::GetFieldOrProperty(gone, "_number"), engine::NullReferenceError);
}
