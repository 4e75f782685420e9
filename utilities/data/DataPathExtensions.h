#pragma once

#include "utilities/data/IDataPathReadOnly.h"

#include "engine/core/TypeDescriptor.h"
#include "engine/core/ValueRef.h"

#include <cstdint>
#include <optional>
#include <string>

// Data paths resolved through the reflection helpers (utilities/reflection/ReflectionExtensions.h):
// against a type, to learn the type at the path's end, or against an object, to read or write the value
// there. A name step follows a field or property of that name (on a list also its "Count", on an array
// its "Length"), an index step an element of an array or list. Unresolvable paths give null and write
// nothing; nothing is logged, except a write that would only change a copy (see SetValue).
//   engine::ValueRef score = DataPathExtensions::GetValue(DataPath("stats.levels[2].score"), root);
namespace BraskEngine::DataPathExtensions {

// The element text of the last step (of an index step, the index's text); ArgumentOutOfRangeError for
// the empty path.
const std::string& GetLastElement(const IDataPathReadOnly& path);
// The index of the last step, none for a name step; ArgumentOutOfRangeError for the empty path.
std::optional<int32_t> GetLastIndex(const IDataPathReadOnly& path);

// The declared type reached from `rootType`, or null; the empty path gives `rootType`.
const engine::TypeDescriptor* GetType(const IDataPathReadOnly& path, const engine::TypeDescriptor* rootType);

// The value reached from `rootObject`, or null; the empty path gives `rootObject`. An index outside a
// collection throws ArgumentOutOfRangeError. List elements on the way are reached as copies
// (Extensions::GetArrayOrListElementCopy), so the answer never points into a list's storage.
engine::ValueRef GetValue(const IDataPathReadOnly& path, const engine::ValueRef& rootObject);

// Writes `newValue` at the end of the path when every step can be followed (a name through
// SetFieldOrProperty with its array and list conversions, an index through SetArrayOrListElement), and
// answers whether it wrote. A path that passes through a value a property hands out as a copy would
// change only that copy: it is not written, and logs a warning. The empty path with an object throws
// ArgumentOutOfRangeError; an index outside a collection too.
bool SetValue(const IDataPathReadOnly& path, const engine::ValueRef& rootObject, const engine::ValueRef& newValue);

}  // namespace BraskEngine::DataPathExtensions
