/*
 * Finds registered members by name and moves values in and out of them, and gives arrays and lists
 * one indexed interface. Object-based calls first follow references to the real object, then work
 * with its descriptor. Member lookups walk the class chain from the root down, fields before
 * properties. A write gathers the member's type, current value and a setter, then SetMember picks
 * the conversion from the kinds of value and member. Descriptors are compared by address, so a
 * type matches only itself.
 */
#include "utilities/reflection/ReflectionExtensions.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"

namespace BraskEngine::Extensions {

namespace {

const engine::TypeDescriptor& CheckedType(const engine::TypeDescriptor* type) {
    if (type == nullptr) throw engine::NullReferenceError("[Extensions] A type is required");
    return *type;
}

// A reference reads as the object it refers to; anything else stays as it is.
engine::ValueRef Dereferenced(const engine::ValueRef& obj) {
    // Tested before the loop so that a null handle gets its own message; the test after the loop
    // is for a reference that leads to nothing.
    if (obj.IsNull()) throw engine::NullReferenceError("[Extensions] An object is required");
    engine::ValueRef value = obj;
    // Loops because reading one reference may yield another. Type() is asked only after the null
    // test, and the result has a descriptor that is not a reference type.
    while (!value.IsNull() && value.Type()->IsReference()) {
        value = value.Type()->Read(value.Address());
    }
    if (value.IsNull()) throw engine::NullReferenceError("[Extensions] The object refers to nothing");
    return value;
}

// Instance is required, so Default or Public alone finds nothing. Any access other than Public
// counts as NonPublic: Instance | Public is 4 + 16 = 20, and 20 & 32 is 0, so a protected or
// private member is passed over.
bool Matches(engine::FieldAccess access, BindingFlags flags) {
    if (!HasFlag(flags, BindingFlags::Instance)) return false;
    return access == engine::FieldAccess::Public ? HasFlag(flags, BindingFlags::Public)
                                                 : HasFlag(flags, BindingFlags::NonPublic);
}

// The base-first lookup: the base's member of that name, else this class's own.
template <class Record, class Members, class Found>
Record FindBaseFirst(const engine::TypeInfo* type, std::string_view name, BindingFlags flags, Members members,
                     Found found) {
    // Reached with null when the type has no registered class, such as a plain value; the lookup
    // then finds nothing instead of failing.
    if (type == nullptr) return {};
    if (!HasFlag(flags, BindingFlags::DeclaredOnly) && type->Base() != nullptr) {
        // Recursing before looking at this class gives the root the first say: for A, its child B
        // and B's child C, the order is A, B, C. A base member that the flags reject does not end
        // the search, so a descendant's member of that name can still be found.
        Record inBase = FindBaseFirst<Record>(type->Base(), name, flags, members, found);
        if (inBase) return inBase;
    }
    for (const auto& member : members(*type)) {
        if (member->Name() == name && Matches(member->Access(), flags)) return found(*member, *type);
    }
    return {};
}

ReflectedField GetFieldInfo(const engine::TypeDescriptor* type, std::string_view name, BindingFlags flags) {
    // The explicit `const auto&` keeps the lambda's result a reference; plain deduction would drop
    // it and try to copy the member list on each visit.
    return FindBaseFirst<ReflectedField>(
        CheckedType(type).Class(), name, flags, [](const engine::TypeInfo& t) -> const auto& { return t.OwnFields(); },
        [](const engine::FieldInfo& field, const engine::TypeInfo& t) { return ReflectedField(field, t); });
}

// The text says Property for fields too, as it is used only once both lookups have failed.
std::string NotFoundText(std::string_view name, const std::string& where) {
    return "Property \"" + std::string(name) + "\" not found on " + where + "!";
}

// Refills the list at `memberCurr` with the elements of `value` (an array or list), keeping its identity.
void Refill(const engine::ValueRef& memberCurr, const engine::ValueRef& value) {
    if (memberCurr.IsNull()) throw engine::NullReferenceError("[Extensions] The list member is null");
    // Must come before anything is cleared or written, since source and target are then the same
    // storage.
    if (memberCurr == value) return;  // a list refilled with itself keeps its elements
    const engine::TypeDescriptor& listType = *memberCurr.Type();
    const engine::TypeDescriptor& valueType = *value.Type();
    const int count = valueType.Count(value.Address());
    const engine::ValueRef filled = listType.MakeDefault();
    // No separate list of this type can be made to build in, so the elements go straight into the
    // member's own list.
    if (filled.IsNull()) {
        listType.Clear(memberCurr.Address());
        for (int i = 0; i < count; ++i) {
            listType.Append(memberCurr.Address(), value.Inner(valueType.ElementAt(value.Address(), i)));
        }
        return;
    }
    // The new content first, so that an element that does not fit leaves the member as it was.
    for (int i = 0; i < count; ++i) {
        listType.Append(filled.Address(), value.Inner(valueType.ElementAt(value.Address(), i)));
    }
    // Written into the address the list already has, so whoever else refers to this list sees the
    // new elements.
    listType.Write(memberCurr.Address(), filled);
}

// A new array of the member's type holding the elements of the list `value`.
engine::ValueRef ArrayFromList(const engine::TypeDescriptor& arrayType, const engine::ValueRef& value) {
    const engine::TypeDescriptor& valueType = *value.Type();
    const int count = valueType.Count(value.Address());
    engine::ValueRef array = arrayType.MakeDefault();
    if (array.IsNull()) throw engine::ArgumentError("Arrays of type '" + arrayType.Name() + "' cannot be made");
    // The length comes from the type's default, not from the list: a type whose default holds 3
    // elements takes a list of 3 and refuses one of 2 or 4. Checked before the loop, so no element
    // is set in a mismatched array.
    if (arrayType.Count(array.Address()) != count) {
        throw engine::ArgumentError("A list of " + std::to_string(count) + " elements does not fit an array of type '" +
                                    arrayType.Name() + "'");
    }
    for (int i = 0; i < count; ++i) {
        arrayType.SetElementAt(array.Address(), i, value.Inner(valueType.ElementAt(value.Address(), i)));
    }
    return array;
}

// A shallow copy of an array: the same elements in a new array.
engine::ValueRef CopyOfArray(const engine::ValueRef& value) {
    const engine::TypeDescriptor& type = *value.Type();
    // The copy has the value's own type, not the member's; whether it fits the member is left to
    // the setter that receives it.
    engine::ValueRef copy = type.MakeDefault();
    if (copy.IsNull()) throw engine::ArgumentError("Arrays of type '" + type.Name() + "' cannot be made");
    type.Write(copy.Address(), value);
    return copy;
}

}  // namespace

bool IsArrayOrList(const engine::TypeDescriptor* type) { return CheckedType(type).IsList(); }

bool IsArrayOrList(const engine::ValueRef& obj) { return IsArrayOrList(Dereferenced(obj).Type()); }

int GetArrayOrListSize(const engine::TypeDescriptor* type, const engine::ValueRef& obj) {
    // The type is judged first, so with a type that is no list the object is not looked at and may
    // even be null.
    if (!IsArrayOrList(type)) return 0;
    const engine::ValueRef list = Dereferenced(obj);
    // The size is read through `type`, so the object must have exactly that descriptor; another
    // list type would have its storage misread.
    if (list.Type() != type) throw engine::ArgumentError("[Extensions] The object is not a " + type->Name());
    return type->Count(list.Address());
}

int GetArrayOrListSize(const engine::ValueRef& obj) {
    // Dereferenced here because the type must be that of the list itself, not of a reference to
    // it. The second pass inside the overload then changes nothing.
    const engine::ValueRef list = Dereferenced(obj);
    return GetArrayOrListSize(list.Type(), list);
}

engine::ValueRef GetArrayOrListElement(const engine::TypeDescriptor* type, const engine::ValueRef& obj, int index) {
    if (!IsArrayOrList(type)) return {};
    const engine::ValueRef list = Dereferenced(obj);
    if (list.Type() != type) throw engine::ArgumentError("[Extensions] The object is not a " + type->Name());
    // Gives the element's place in the list rather than a value of its own, so use it before the
    // list changes; GetArrayOrListElementCopy serves longer holding.
    return list.Inner(type->ElementAt(list.Address(), index));
}

engine::ValueRef GetArrayOrListElement(const engine::ValueRef& obj, int index) {
    const engine::ValueRef list = Dereferenced(obj);
    return GetArrayOrListElement(list.Type(), list, index);
}

engine::ValueRef GetArrayOrListElementCopy(const engine::ValueRef& obj, int index) {
    engine::ValueRef element = GetArrayOrListElement(obj, index);
    // An engine object or a shared object lives outside the list's storage.
    if (element.IsNull() || element.GetObject() != nullptr) return element;
    // Both tests are needed: a handle that is itself a copy goes on to be copied again, even when
    // it has a keeper.
    if (element.Keeper() && !element.IsCopy()) return element;
    const engine::TypeDescriptor* type = element.Type();
    engine::ValueRef copy = type != nullptr ? type->MakeDefault() : engine::ValueRef();
    // A type without a default cannot be copied. Null is returned rather than the element's place,
    // so the caller is not left holding a handle into the list.
    if (copy.IsNull()) return {};
    type->Write(copy.Address(), element);
    return copy;
}

void SetArrayOrListElement(const engine::TypeDescriptor* type, const engine::ValueRef& obj, int index,
                           const engine::ValueRef& value) {
    // Returns quietly before the object is examined, so a null object throws only when the type is
    // an array or list.
    if (!IsArrayOrList(type)) return;
    const engine::ValueRef list = Dereferenced(obj);
    if (list.Type() != type) throw engine::ArgumentError("[Extensions] The object is not a " + type->Name());
    type->SetElementAt(list.Address(), index, value);
}

void SetArrayOrListElement(const engine::ValueRef& obj, int index, const engine::ValueRef& value) {
    const engine::ValueRef list = Dereferenced(obj);
    SetArrayOrListElement(list.Type(), list, index, value);
}

const engine::TypeDescriptor* GetArrayOrListElementType(const engine::TypeDescriptor* type) {
    const engine::TypeDescriptor& checked = CheckedType(type);
    // Arrays are asked first because they also count as lists; an array without an element type
    // gives null and does not fall back to generic arguments.
    if (checked.IsArray()) return checked.Element();
    if (!checked.IsList()) return nullptr;
    if (const engine::TypeDescriptor* element = checked.Element()) return element;
    const std::vector<const engine::TypeDescriptor*> arguments = checked.GenericArguments();
    return arguments.empty() ? nullptr : arguments.front();
}

bool HasFieldOrProperty(const engine::TypeDescriptor* type, std::string_view name, const FieldMatch& isMatchField,
                        const PropertyMatch& isMatchProperty) {
    const ReflectedField field = GetFieldInfo(type, name, ALL_INSTANCE_MEMBERS);
    // Only the base-most field of that name is tried. If a base declares `x` as int and a derived
    // class as string, asking for a string field rejects the base's and moves on to properties,
    // without trying the derived one.
    if (field && (!isMatchField || isMatchField(field))) return true;
    const ReflectedProperty property = GetPropertyInfo(type, name, ALL_INSTANCE_MEMBERS);
    return property && (!isMatchProperty || isMatchProperty(property));
}

bool HasFieldOrProperty(const engine::ValueRef& obj, std::string_view name, const FieldMatch& isMatchField,
                        const PropertyMatch& isMatchProperty) {
    return HasFieldOrProperty(Dereferenced(obj).Type(), name, isMatchField, isMatchProperty);
}

bool HasFieldOrProperty(const engine::TypeDescriptor* type, std::string_view name,
                        const engine::TypeDescriptor* memberType) {
    // The typed empty predicates select the overload that takes matchers. A call with just type
    // and name would choose this function again and recurse without end.
    if (memberType == nullptr) return HasFieldOrProperty(type, name, FieldMatch{}, PropertyMatch{});
    // Descriptor addresses are compared, so a member declared with a base class or a convertible
    // type does not match.
    return HasFieldOrProperty(
        type, name, [memberType](const ReflectedField& field) { return &field.FieldType() == memberType; },
        [memberType](const ReflectedProperty& property) { return &property.PropertyType() == memberType; });
}

bool HasFieldOrProperty(const engine::ValueRef& obj, std::string_view name, const engine::TypeDescriptor* memberType) {
    return HasFieldOrProperty(Dereferenced(obj).Type(), name, memberType);
}

ReflectedProperty GetPropertyInfo(const engine::TypeDescriptor* type, std::string_view name, BindingFlags flags) {
    return FindBaseFirst<ReflectedProperty>(
        CheckedType(type).Class(), name, flags,
        [](const engine::TypeInfo& t) -> const auto& { return t.OwnProperties(); },
        [](const engine::PropertyInfo& property, const engine::TypeInfo& t) { return ReflectedProperty(property, t); });
}

engine::ValueRef GetFieldOrProperty(const engine::ValueRef& obj, std::string_view name, bool logErrorIfNotFound) {
    const engine::ValueRef object = Dereferenced(obj);
    // A field that exists ends the search even when its value is null, with no log entry. A null
    // result therefore does not prove the member is missing; HasFieldOrProperty tells the two
    // apart.
    if (const ReflectedField field = GetFieldInfo(object.Type(), name, ALL_INSTANCE_MEMBERS)) {
        return field.GetValue(object);
    }
    if (const ReflectedProperty property = GetPropertyInfo(object.Type(), name, ALL_INSTANCE_MEMBERS)) {
        return property.GetValue(object);
    }
    if (logErrorIfNotFound) engine::Log::Error(NotFoundText(name, object.ToString()));
    return {};
}

void SetFieldOrProperty(const engine::ValueRef& obj, std::string_view name, const engine::ValueRef& value,
                        bool logErrorIfNotFound) {
    const engine::ValueRef object = Dereferenced(obj);
    const engine::TypeDescriptor* memberType = nullptr;
    engine::ValueRef memberCurr;
    MemberSetter setter;
    if (const ReflectedField field = GetFieldInfo(object.Type(), name, ALL_INSTANCE_MEMBERS)) {
        memberType = &field.FieldType();
        memberCurr = field.GetValue(object);
        setter = [field, object](const engine::ValueRef& newValue) { field.SetValue(object, newValue); };
    } else if (const ReflectedProperty property = GetPropertyInfo(object.Type(), name, ALL_INSTANCE_MEMBERS)) {
        memberType = &property.PropertyType();
        // The getter runs on every write, even when SetMember will not need the current value, so
        // any side effects of the getter happen as well.
        memberCurr = property.GetValue(object);
        setter = [property, object](const engine::ValueRef& newValue) { property.SetValue(object, newValue); };
    } else {
        if (logErrorIfNotFound) engine::Log::Error(NotFoundText(name, object.ToString()));
        return;
    }
    // Holds `object` by reference and `name` as a view, which works because SetMember calls the
    // reporter before it returns and does not keep it.
    const MemberErrorReporter onError = [logErrorIfNotFound, name, &object](const std::string& error) {
        if (logErrorIfNotFound) {
            engine::Log::Error(error + ", Field=" + std::string(name) + ", Target=" + object.ToString());
        }
    };
    SetMember(memberType, memberCurr, setter, value, onError);
}

void SetMember(const engine::TypeDescriptor* memberType, const engine::ValueRef& memberCurr,
               const MemberSetter& setMember, const engine::ValueRef& value, const MemberErrorReporter& onError) {
    const engine::TypeDescriptor& member = CheckedType(memberType);
    const engine::TypeDescriptor* valueType = value.Type();
    const auto reportNotList = [&onError] {
        if (onError) onError("Member is not array/list!");
    };
    // Null has no descriptor and goes to the setter like any plain value. The array tests below
    // precede the list test since every array is also a list; the other way round, arrays would be
    // refilled in place.
    if (valueType == nullptr || !valueType->IsList()) {
        setMember(value);
    } else if (valueType->IsArray() && member.IsArray()) {
        // Copied so that later element writes to the caller's array do not show in the member;
        // elements that are references still lead to the same objects.
        setMember(CopyOfArray(value));
    } else if (member.IsArray()) {
        setMember(ArrayFromList(member, value));
    } else if (member.IsList()) {
        Refill(memberCurr, value);
        // A handle that is not a copy already is the member's list, so the refill alone completes
        // the write and a property without a setter can be filled this way.
        if (memberCurr.IsCopy()) setMember(memberCurr);  // a property's copy: the refilled list goes back
    } else {
        // The member stays unchanged, and without a reporter the value is dropped silently.
        reportNotList();
    }
}

const engine::TypeDescriptor* GetFieldOrPropertyType(const engine::TypeDescriptor* type, std::string_view name,
                                                     bool logErrorIfNotFound) {
    if (const ReflectedField field = GetFieldInfo(type, name, ALL_INSTANCE_MEMBERS)) return &field.FieldType();
    if (const ReflectedProperty property = GetPropertyInfo(type, name, ALL_INSTANCE_MEMBERS)) {
        return &property.PropertyType();
    }
    // `type` can be dereferenced here because a null one has already thrown inside GetFieldInfo.
    if (logErrorIfNotFound) engine::Log::Error(NotFoundText(name, "type " + type->Name()));
    return nullptr;
}

const engine::TypeDescriptor* GetFieldOrPropertyType(const engine::ValueRef& obj, std::string_view name,
                                                     bool logErrorIfNotFound) {
    return GetFieldOrPropertyType(Dereferenced(obj).Type(), name, logErrorIfNotFound);
}

}  // namespace BraskEngine::Extensions
