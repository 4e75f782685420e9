/*
 * Exercises run-time type descriptions: how C++ types map to descriptors, and how fields,
 * properties, lists, references and methods are reached through them without knowing the static
 * type. Pair and Described register members in their Describe functions, and the tests read those
 * registrations back. Values travel in ValueRef, which either refers to an existing object or
 * holds a copy. Descriptors are compared by address, since a type has one descriptor. Wrong value
 * types and operations that a type does not support are expected to throw different errors.
 */
#include "engine/core/Delegate.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/ValueRef.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "tests/support/TraceComponent.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace type_descriptor_tests {

struct Pair {
    int first = 0;
    std::string second;
    static void Describe(engine::RecordBuilder<Pair>& r) {
        ENGINE_FIELD(r, first);
        // Registered with a getter alone, which makes the property read-only.
        ENGINE_FIELD(r, second).Property("_pLength", &Pair::_pLength);
    }
    int _pLength() const { return static_cast<int>(second.size()); }
};

// Has one field, one writable property and one registered method. Other is deliberately not
// registered, so that a failed lookup can be tested.
class Described final : public engine::Component {
    ENGINE_TYPE_INLINE(Described, engine::Component, "DescriptorTestsDescribed")
public:
    std::array<float, 2> _range{};
    int _pScore() const { return _score; }
    void _pScore(int score) { _score = score; }
    void Reset() { _score = 0; }
    void Other() {}

    static void Describe(engine::TypeBuilder<Described>& t) {
        // The getter and setter are overloads with one name; the parameter types of Property
        // select the right one for each position.
        ENGINE_FIELD(t, _range).Property("_pScore", &Described::_pScore, &Described::_pScore);
        t.Method("Reset", &Described::Reset);
    }

private:
    int _score = 0;
};

}  // namespace type_descriptor_tests

using engine::DescriptorOf;
using engine::TypeDescriptor;
using engine::ValueRef;
using type_descriptor_tests::Described;
using type_descriptor_tests::Pair;
using Kind = TypeDescriptor::Kind;
using Range = std::array<float, 2>;

TEST(TypeDescriptorTests, EachFieldTypeHasOneDescriptorOfItsKind) {
    struct Case {
        const TypeDescriptor& type;
        Kind kind;
        std::string name;
        // Null for types whose descriptor has no element, which here is everything but the list
        // and the array.
        const TypeDescriptor* element;
    };
    const Case cases[] = {
        {DescriptorOf<int>(), Kind::Plain, "int", nullptr},
        {DescriptorOf<std::string>(), Kind::Plain, "string", nullptr},
        {DescriptorOf<engine::RenderMode>(), Kind::Enum, "RenderMode", nullptr},
        {DescriptorOf<engine::Vector3>(), Kind::Value, "Vector3", nullptr},
        {DescriptorOf<Pair>(), Kind::Record, "Pair", nullptr},
        {DescriptorOf<engine::Canvas>(), Kind::Object, "Canvas", nullptr},
        {DescriptorOf<std::vector<int>>(), Kind::List, "list<int>", &DescriptorOf<int>()},
        {DescriptorOf<std::array<float, 2>>(), Kind::Array, "float[2]", &DescriptorOf<float>()},
        {DescriptorOf<engine::Ref<engine::Canvas>>(), Kind::Reference, "ref<Canvas>", nullptr},
        {DescriptorOf<std::shared_ptr<Pair>>(), Kind::Reference, "shared<Pair>", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.type.GetKind(), c.kind) << c.name;
        EXPECT_EQ(c.type.Name(), c.name);
        EXPECT_EQ(c.type.Element(), c.element) << c.name;
    }
    // Const is dropped, so a const field and a plain one share a descriptor.
    EXPECT_EQ(&DescriptorOf<const int>(), &DescriptorOf<int>());
    EXPECT_TRUE(DescriptorOf<Range>().IsList());
    EXPECT_EQ(DescriptorOf<std::vector<int>>().GenericArguments(),
              std::vector<const TypeDescriptor*>{&DescriptorOf<int>()});
    // A fixed array counts as a list and has an element type, yet it has no generic arguments,
    // unlike a vector.
    EXPECT_TRUE(DescriptorOf<Range>().GenericArguments().empty());
    // The class of a reference is the class it points to, not the handle type.
    EXPECT_EQ(DescriptorOf<engine::Ref<engine::Canvas>>().Class(), &engine::Canvas::StaticType());
    EXPECT_EQ(DescriptorOf<engine::Canvas>().Base(), &engine::Component::StaticType().Descriptor());
    EXPECT_EQ(&engine::Canvas::StaticType().Descriptor(), &DescriptorOf<engine::Canvas>());
}

TEST(TypeDescriptorTests, RegisteredFieldsAndPropertiesDescribeTheirTypes) {
    const engine::TypeInfo& type = Described::StaticType();
    ASSERT_EQ(type.OwnFields().size(), 1u);
    EXPECT_EQ(&type.OwnFields()[0]->Type(), &DescriptorOf<Range>());
    ASSERT_EQ(type.OwnProperties().size(), 1u);
    const engine::PropertyInfo& score = *type.OwnProperties()[0];
    EXPECT_EQ(score.Name(), "_pScore");
    EXPECT_EQ(&score.Type(), &DescriptorOf<int>());
    EXPECT_TRUE(score.CanWrite());

    engine::Engine engine;
    Described& described = *engine::GameObject::Create("D").AddComponent<Described>();
    // OwnerOf turns the component into the owner argument that Set, Get and Place work on.
    score.Set(type.OwnerOf(described), ValueRef::Copy(4));
    EXPECT_EQ(described._pScore(), 4);
    EXPECT_EQ(*score.Get(type.OwnerOf(described)).As<int>(), 4);
    // The text "4" is not converted to a number: a value of another type is refused.
    EXPECT_THROW(score.Set(type.OwnerOf(described), ValueRef::Copy(std::string("4"))), engine::ArgumentError);
    // Place gives the address of the member itself, so writing there changes the component.
    EXPECT_EQ(type.OwnFields()[0]->Place(type.OwnerOf(described)), &described._range);

    // A record has no component around it, so its own address serves as the owner in the calls
    // below.
    const engine::TypeInfo& pair = *DescriptorOf<Pair>().Class();
    Pair record{1, "abc"};
    EXPECT_EQ(*pair.OwnProperties()[0]->Get(&record).As<int>(), 3);
    // The value has the right type; the missing setter is the reason, hence a different error from
    // the one for a wrong argument.
    EXPECT_THROW(pair.OwnProperties()[0]->Set(&record, ValueRef::Copy(1)), engine::InvalidOperationError);
}

TEST(TypeDescriptorTests, ListsAreWalkedAndCountedThroughTheirDescriptor) {
    std::vector<int> list{1, 2};
    const TypeDescriptor& type = DescriptorOf<std::vector<int>>();
    EXPECT_EQ(type.Count(&list), 2);
    // The element is referred to in place, not copied, so the address matches the vector's own
    // storage.
    EXPECT_EQ(type.ElementAt(&list, 1).As<int>(), &list[1]);
    type.Append(&list, ValueRef::Copy(3));
    type.SetElementAt(&list, 0, ValueRef::Copy(9));
    // Appending gives {1, 2, 3}, then the write to index 0 gives {9, 2, 3}.
    EXPECT_EQ(list, (std::vector<int>{9, 2, 3}));
    // The list now has three elements, so index 3 is the first one out of range.
    EXPECT_THROW(type.ElementAt(&list, 3), engine::ArgumentOutOfRangeError);
    // A double is not narrowed to fit a list of int.
    EXPECT_THROW(type.Append(&list, ValueRef::Copy(1.0)), engine::ArgumentError);
    ASSERT_NE(type.Class(), nullptr);
    EXPECT_EQ(*type.Class()->OwnProperties()[0]->Get(&list).As<int>(), 3);
    EXPECT_EQ(type.Class()->OwnProperties()[0]->Name(), "Count");

    std::array<float, 2> array{1, 2};
    const TypeDescriptor& arrayType = DescriptorOf<std::array<float, 2>>();
    EXPECT_EQ(arrayType.Class()->OwnProperties()[0]->Name(), "Length");
    // The value would fit, but an array cannot grow, so the operation itself is refused.
    EXPECT_THROW(arrayType.Append(&array, ValueRef::Copy(1.0f)), engine::InvalidOperationError);
    // Clearing an array resets its elements to zero and keeps its length, since it cannot shrink.
    arrayType.Clear(&array);
    EXPECT_EQ(array, (std::array<float, 2>{0, 0}));
    EXPECT_THROW(DescriptorOf<int>().Count(&array), engine::InvalidOperationError);
}

TEST(TypeDescriptorTests, ReferencesReadAsTheirObjectsAndTakeObjectsOfTheirClass) {
    engine::Engine engine;
    engine::GameObject& object = engine::GameObject::Create("Target");
    testing_support::TraceComponent& trace = *object.AddComponent<testing_support::TraceComponent>();
    engine::Ref<testing_support::TraceComponent> handle;
    const TypeDescriptor& type = DescriptorOf<engine::Ref<testing_support::TraceComponent>>();
    EXPECT_TRUE(type.Read(&handle).IsNull());
    type.Write(&handle, ValueRef::Of(trace));
    EXPECT_EQ(handle.Get(), &trace);
    EXPECT_EQ(type.Read(&handle).GetObject(), &trace);
    EXPECT_EQ(type.Text(&handle), trace.ToString());
    // The object owns the component but is not one itself, and it is not searched for a match.
    EXPECT_THROW(type.Write(&handle, ValueRef::Of(object)), engine::ArgumentError);
    EXPECT_THROW(type.Write(&handle, ValueRef::Copy(1)), engine::ArgumentError);
    // An empty ValueRef stands for null and clears the handle.
    type.Write(&handle, ValueRef());
    EXPECT_FALSE(handle);

    std::shared_ptr<Pair> shared;
    const TypeDescriptor& sharedType = DescriptorOf<std::shared_ptr<Pair>>();
    const ValueRef made = ValueRef::Copy(Pair{2, "x"});
    sharedType.Write(&shared, made);  // shares the copy the handle holds
    ASSERT_TRUE(shared);
    // Equal addresses show that the pointer shares ownership of the value inside made instead of
    // duplicating it.
    EXPECT_EQ(shared.get(), made.As<Pair>());
    const ValueRef read = sharedType.Read(&shared);
    EXPECT_EQ(read.As<Pair>(), shared.get());
    // Reading refers to the shared object as well, so changes through either side meet in one
    // place.
    EXPECT_FALSE(read.IsCopy());
}

TEST(TypeDescriptorTests, MethodsAreFoundByTheDelegateOfTheirFunction) {
    engine::Engine engine;
    Described& described = *engine::GameObject::Create("D").AddComponent<Described>();
    // The lookup key is derived from the function bound in the delegate, which lets a callback be
    // traced back to its registered name.
    const engine::MethodInfo* reset =
        Described::StaticType().FindMethod(engine::Delegate<void()>(&described, &Described::Reset).FunctionKey());
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->name, "Reset");
    EXPECT_EQ(Described::StaticType().FindMethod(engine::Delegate<void()>(&described, &Described::Other).FunctionKey()),
              nullptr);
    // A lambda is not a member of the class, so its key matches no registered method.
    EXPECT_EQ(Described::StaticType().FindMethod(engine::Delegate<void()>([] {}).FunctionKey()), nullptr);
}
