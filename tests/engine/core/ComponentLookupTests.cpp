/*
 * Checks that looking up components by class, base class or interface finds the right objects at
 * the right addresses. The small component classes place a common interface at different distances
 * from their Component part, and the language's own dynamic_cast serves as the reference answer.
 * Further tests compare visiting with listing, search up and down an object tree, and check the
 * base classes recorded in the type registry.
 */
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "tests/support/RegisteredTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace component_lookup_tests {

// Has no relation to Component, so getting here from a component pointer means crossing to another
// base of the same object, which shifts the address.
class IWeighed {
public:
    virtual ~IWeighed() = default;
    virtual int Weight() const = 0;
};

// No class here derives from it, so every lookup for it must come back empty, including when it is
// asked a second time.
class INeverImplemented {
public:
    virtual ~INeverImplemented() = default;
    virtual void Nothing() = 0;
};

// Bytes between a component's Component part and its interface, so that a wrong distance reads garbage.
class Padding {
public:
    virtual ~Padding() = default;
    long long _bytes[4]{};
};

// A registered class in the middle of the hierarchy: a lookup for it must find Load, but neither
// Plain nor Counterweight.
class Part : public engine::Component {
    ENGINE_TYPE_INLINE(Part, engine::Component, "LookupPart")
};

// The interface is the last base, after Part and Padding. A component pointer reused as an
// interface pointer without adjustment would not point at the IWeighed part.
class Load final : public Part, public Padding, public IWeighed {
    ENGINE_TYPE_INLINE(Load, Part, "LookupLoad")
public:
    int Weight() const override { return _weight; }
    int _weight = 0;
};

// Implements the interface first: its distance differs from the other class's.
class Counterweight final : public IWeighed, public engine::Component {
    ENGINE_TYPE_INLINE(Counterweight, engine::Component, "LookupCounterweight")
public:
    // A fixed negative value, so this class cannot be mistaken for a Load, whose weights the tests
    // set to positive numbers.
    int Weight() const override { return -1; }
};

class Plain final : public engine::Component {
    ENGINE_TYPE_INLINE(Plain, engine::Component, "LookupPlain")
};

// Goes through a const object and a const interface, so it covers the read-only form of the
// lookup. Order is kept, since the tests compare whole lists.
std::vector<int> Weights(const engine::GameObject& object) {
    std::vector<int> weights;
    for (const IWeighed* weighed : object.GetComponents<const IWeighed>()) weights.push_back(weighed->Weight());
    return weights;
}

class ComponentLookupTests : public ::testing::Test {
protected:
    engine::Engine _engine;
};

TEST_F(ComponentLookupTests, ClassesBasesAndInterfacesAreFoundInComponentOrderAtTheirOwnAddress) {
    auto& object = engine::GameObject::Create("Scale");
    object.AddComponent<Plain>();
    object.AddComponent<Load>()->_weight = 1;
    object.AddComponent<Counterweight>();
    object.AddComponent<Load>()->_weight = 2;
    const engine::GameObject& seen = object;

    // Asked twice: the second answers come from the distances the first found.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(Weights(seen), (std::vector<int>{1, -1, 2}));
        for (const auto& component : seen.GetAllComponents()) {
            // The comparison covers address and absence together: components that lack the
            // interface must give null on both sides.
            EXPECT_EQ(engine::ComponentCast<IWeighed>(component.get()), dynamic_cast<IWeighed*>(component.get()));
            EXPECT_EQ(engine::ComponentCast<Part>(component.get()), dynamic_cast<Part*>(component.get()));
            EXPECT_EQ(engine::ComponentCast<INeverImplemented>(component.get()), nullptr);
        }
        EXPECT_EQ(seen.GetComponent<Part>(), seen.GetComponent<Load>());
        // Index 0 is the transform, which the object has from the start, so the first component
        // added is at index 1.
        EXPECT_EQ(seen.GetComponent<Plain>(), seen.GetAllComponents()[1].get());
        EXPECT_EQ(seen.GetComponent<INeverImplemented>(), nullptr);
        EXPECT_EQ(seen.GetComponents<Load>().size(), 2U);
        EXPECT_EQ(seen.GetComponents<engine::Component>().size(), 5U);  // with the transform
    }
    // A bare nullptr carries no class, so the cast to Component* tells the template what it
    // converts from. Null in must give null out.
    EXPECT_EQ(engine::ComponentCast<IWeighed>(static_cast<engine::Component*>(nullptr)), nullptr);
    EXPECT_EQ(engine::ComponentCast<Part>(static_cast<engine::Component*>(nullptr)), nullptr);
}

TEST_F(ComponentLookupTests, AVisitSeesTheComponentsALookupWouldReturnAndTreeLookupsReachInterfaces) {
    auto& parent = engine::GameObject::Create("Parent");
    auto& child = engine::GameObject::Create("Child");
    child.SetParent(&parent);
    parent.AddComponent<Counterweight>();
    child.AddComponent<Load>()->_weight = 7;
    child.AddComponent<Plain>();

    std::vector<const engine::Component*> visited;
    child.ForEachComponent<engine::Component>(
        [&visited](const engine::Component& component) { visited.push_back(&component); });
    const std::vector<engine::Component*> listed = child.GetComponents<engine::Component>();
    EXPECT_EQ(visited, std::vector<const engine::Component*>(listed.begin(), listed.end()));

    // The upward search starts at the object itself. The child's own Load answers 7 before the
    // parent's Counterweight is reached, and a search begun at the parent gives -1.
    EXPECT_EQ(child.GetComponentInParent<IWeighed>()->Weight(), 7);
    EXPECT_EQ(child.GetParent()->GetComponentInParent<IWeighed>()->Weight(), -1);
    std::vector<int> below;
    for (const IWeighed* weighed : parent.GetComponentsInChildren<IWeighed>()) below.push_back(weighed->Weight());
    // The downward search includes the starting object too and lists it before its children.
    EXPECT_EQ(below, (std::vector<int>{-1, 7}));
}

TEST(ComponentLookupRegistryTests, EveryRegisteredTypeIsTheTypeOfExactlyTheRegisteredClassesItDerivesFrom) {
    // The variable has the same name as the namespace. Before "::" only namespaces, types and
    // templates are looked up, so the qualified names below still resolve.
    engine::Engine engine;
    // Stops the test if this type is not registered, since an empty list of mismatches would say
    // little about a registry that had not been filled.
    ASSERT_NE(engine::TypeRegistry::Find("RectTransform"), nullptr);
    EXPECT_EQ(testing_support::RegisteredBaseMismatches(), std::vector<std::string>{});
}

}  // namespace component_lookup_tests
