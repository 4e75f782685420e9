/*
 * Checks how the type registry handles name clashes and how described fields get their names.
 * Small component and record types are declared here, and the tests read them back through
 * StaticType, OwnFields, FindMethod and DescribeRecord. The clash test needs the shared trace
 * component to hold its name already, so that the local class of the same name comes second.
 */
#include "engine/core/Errors.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/TraceComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace type_registry_tests {

// Another class under the name the shared trace component registers.
class TraceComponent final : public engine::Component {
    // This class is not expected to hold the name by itself: the clash test hands its type to
    // Register explicitly, and lookup must still find the shared one.
    ENGINE_TYPE_INLINE(TraceComponent, engine::Component, "TraceComponent")
};

// Fields named by the member (the game's data names) and by the member without its underscore (the
// engine's data names).
class Named final : public engine::Component {
    ENGINE_TYPE_INLINE(Named, engine::Component, "Named")
public:
    static void Describe(engine::TypeBuilder<Named>& type) {
        ENGINE_FIELD(type, _speed);
        ENGINE_FIELD(type, _target, engine::FieldAccess::Private);
        ENGINE_FIELD_UNPREFIXED(type, _playOnAwake);
        // The field macro's result can be chained, so a method is described in the same statement.
        // It adds no entry to the field list, which stays at four.
        ENGINE_FIELD_UNPREFIXED(type, _sizes, engine::FieldAccess::Protected).Method("Go", &Named::Go);
    }
    float _speed = 0;
    std::string _target;
    bool _playOnAwake = false;
    std::vector<int> _sizes;
    int _went = 0;
    void Go() { ++_went; }
};

// A plain struct, not a component: it is described through a RecordBuilder and has no type macro
// of its own.
struct Span {
    int from = 0;
    int to = 0;
    static void Describe(engine::RecordBuilder<Span>& record) {
        ENGINE_FIELD(record, from);
        ENGINE_FIELD(record, to);
    }
};

}  // namespace type_registry_tests

namespace {

// The message names the type already registered first and the refused one second, so the order of
// registration shows in the text.
TEST(TypeRegistryTests, TwoTypesRegisteringOneNameIsAnErrorNamingBoth) {
    const engine::TypeInfo& impostor = type_registry_tests::TraceComponent::StaticType();
    try {
        engine::TypeRegistry::Register(impostor);
        FAIL() << "no error";
    } catch (const engine::InvalidOperationError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "[TypeRegistry] Types testing_support::TraceComponent and type_registry_tests::TraceComponent both "
                  "register the name 'TraceComponent'");
    }
    // The refused registration must leave the earlier entry in place.
    EXPECT_EQ(engine::TypeRegistry::Find("TraceComponent"), &testing_support::TraceComponent::StaticType());
    // The same type registered again is no clash.
    EXPECT_NO_THROW(engine::TypeRegistry::Register(testing_support::TraceComponent::StaticType()));
}

TEST(TypeRegistryTests, FieldsNamedOnceTakeTheMemberNameWithOrWithoutItsUnderscore) {
    struct Expected {
        const char* name;
        engine::FieldAccess access;
    };
    const Expected expected[] = {{"_speed", engine::FieldAccess::Public},
                                 {"_target", engine::FieldAccess::Private},
                                 {"playOnAwake", engine::FieldAccess::Public},
                                 {"sizes", engine::FieldAccess::Protected}};
    const auto& fields = type_registry_tests::Named::StaticType().OwnFields();
    // This has to stop the test on a mismatch, because the loop uses the same index into both
    // lists. It also fixes the order: fields come back as they were described.
    ASSERT_EQ(fields.size(), std::size(expected));
    for (size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i]->Name(), expected[i].name);
        EXPECT_EQ(fields[i]->Access(), expected[i].access);
    }
    EXPECT_NE(type_registry_tests::Named::StaticType().FindMethod("Go"), nullptr);

    // A record is described under a name given by the caller, here "Span", and its fields keep
    // their plain names.
    const auto& record = engine::TypeRegistry::DescribeRecord<type_registry_tests::Span>("Span").OwnFields();
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(record[0]->Name(), "from");
    EXPECT_EQ(record[1]->Name(), "to");
}

}  // namespace
