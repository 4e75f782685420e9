#pragma once

#include "utilities/reflection/BindingFlags.h"
#include "utilities/reflection/ReflectedField.h"
#include "utilities/reflection/ReflectedProperty.h"

#include "engine/core/TypeDescriptor.h"
#include "engine/core/ValueRef.h"

#include <functional>
#include <string>
#include <string_view>

// The reflection members of Extensions: an object's registered fields and properties read and written
// by name, and arrays and lists treated alike as indexable collections. They work over the engine's type
// registration (the fields and properties each class registers in its Describe, with the descriptors of
// their types): a type is a `const engine::TypeDescriptor*`, an object an `engine::ValueRef`.
//   engine::ValueRef score = Extensions::GetFieldOrProperty(engine::ValueRef::Of(component), "_score");
//   Extensions::SetFieldOrProperty(engine::ValueRef::Of(component), "_score", engine::ValueRef::Copy(3));
// Members are found base first: a member declared on an ancestor wins over one of the same name declared
// on a descendant; fields before properties; public and non-public alike. These helpers are for code
// (tools, the debug object browser): never hand them names that come from outside input.
// An object that is null, and a type that is null, are caller errors (NullReferenceError).
namespace BraskEngine::Extensions {

using FieldMatch = std::function<bool(const ReflectedField&)>;
using PropertyMatch = std::function<bool(const ReflectedProperty&)>;
using MemberSetter = std::function<void(const engine::ValueRef&)>;
using MemberErrorReporter = std::function<void(const std::string&)>;

// True when the type is an array type or a list type (every array type is also a list type).
bool IsArrayOrList(const engine::TypeDescriptor* type);
bool IsArrayOrList(const engine::ValueRef& obj);

// An array's length, a list's count; 0 for anything else.
int GetArrayOrListSize(const engine::TypeDescriptor* type, const engine::ValueRef& obj);
int GetArrayOrListSize(const engine::ValueRef& obj);

// The element at the index of an array or list (ArgumentOutOfRangeError outside it); null for anything else.
engine::ValueRef GetArrayOrListElement(const engine::TypeDescriptor* type, const engine::ValueRef& obj, int index);
engine::ValueRef GetArrayOrListElement(const engine::ValueRef& obj, int index);
// The element as a value of its own: a copy held by the handle (an engine object or a shared object as
// itself), which stays valid when the list grows, shrinks or goes; null for an element that cannot be
// copied. What holds an element beyond the current call holds this.
engine::ValueRef GetArrayOrListElementCopy(const engine::ValueRef& obj, int index);

// Writes the element at the index of an array or list; does nothing for anything else.
void SetArrayOrListElement(const engine::TypeDescriptor* type, const engine::ValueRef& obj, int index,
                           const engine::ValueRef& value);
void SetArrayOrListElement(const engine::ValueRef& obj, int index, const engine::ValueRef& value);

// An array's element type; a list's own element type, else its first generic argument; null for a list
// of values of any type and for every other type.
const engine::TypeDescriptor* GetArrayOrListElementType(const engine::TypeDescriptor* type);

// True when a field of that name passes `isMatchField` (none: any), or else a property of that name
// passes `isMatchProperty` (none: any). A field that is rejected does not hide a property.
bool HasFieldOrProperty(const engine::TypeDescriptor* type, std::string_view name, const FieldMatch& isMatchField,
                        const PropertyMatch& isMatchProperty = {});
bool HasFieldOrProperty(const engine::ValueRef& obj, std::string_view name, const FieldMatch& isMatchField,
                        const PropertyMatch& isMatchProperty = {});
// True when a field or property of that name exists and, when `memberType` is given, is declared with
// exactly that type.
bool HasFieldOrProperty(const engine::TypeDescriptor* type, std::string_view name,
                        const engine::TypeDescriptor* memberType = nullptr);
bool HasFieldOrProperty(const engine::ValueRef& obj, std::string_view name,
                        const engine::TypeDescriptor* memberType = nullptr);

// The property found by the base-first lookup with these flags, or none.
ReflectedProperty GetPropertyInfo(const engine::TypeDescriptor* type, std::string_view name, BindingFlags flags);

// The member's current value (the field's, else the property's), or null; with the flag, a name that
// matches no member logs "Property \"<name>\" not found on <object>!".
engine::ValueRef GetFieldOrProperty(const engine::ValueRef& obj, std::string_view name,
                                    bool logErrorIfNotFound = false);

// Writes the member (the field, else the property) through SetMember, with its array and list conversions;
// with the flag, a name that matches no member logs "Property \"<name>\" not found on <object>!" and a
// conversion error logs its text followed by ", Field=<name>, Target=<object>".
void SetFieldOrProperty(const engine::ValueRef& obj, std::string_view name, const engine::ValueRef& value,
                        bool logErrorIfNotFound = false);

// Writes `value` into a member of type `memberType` whose current value is `memberCurr`:
//   an array into an array member:          `setMember` gets a shallow copy of the array;
//   an array or list into a list member:    the current list is refilled with the value's elements in
//                                           order and keeps its identity (`setMember` is called only
//                                           when the current list is a copy, as a property gives it);
//   a list into an array member:            `setMember` gets a new array of the list's elements;
//   an array or list into any other member: `onError("Member is not array/list!")`;
//   null or any other value:                `setMember` gets the value unchanged.
// A refill builds the new content first: a value whose elements do not fit leaves the member as it was
// (ArgumentError), and refilling a list with itself keeps it. Writing into a list member whose current
// value is null throws NullReferenceError.
void SetMember(const engine::TypeDescriptor* memberType, const engine::ValueRef& memberCurr,
               const MemberSetter& setMember, const engine::ValueRef& value, const MemberErrorReporter& onError = {});

// The member's declared type (the field's, else the property's), or null; with the flag, a name that
// matches no member logs "Property \"<name>\" not found on type <type name>!".
const engine::TypeDescriptor* GetFieldOrPropertyType(const engine::TypeDescriptor* type, std::string_view name,
                                                     bool logErrorIfNotFound = false);
const engine::TypeDescriptor* GetFieldOrPropertyType(const engine::ValueRef& obj, std::string_view name,
                                                     bool logErrorIfNotFound = false);

}  // namespace BraskEngine::Extensions
