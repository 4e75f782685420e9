/*
 * Walks a data path step by step through reflection, over declared types or over live values.
 * GetType follows types only, while GetValue and SetValue share Follow, and all three stop walking
 * at the first null. GetValue follows every step and takes collection elements as copies; SetValue
 * takes them in place, stops one step early and writes that last step itself.
 */
#include "utilities/data/DataPathExtensions.h"

#include "utilities/reflection/ReflectionExtensions.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace BraskEngine::DataPathExtensions {

namespace {

constexpr const char* LOG_TAG = "[DataPathExtensions] ";

// Guards the back() calls of the two getters below, which would be undefined on an empty list.
void CheckNotEmpty(const IDataPathReadOnly& path) {
    if (path._pElements().empty()) throw engine::ArgumentOutOfRangeError("The data path has no steps");
}

// Chooses how Follow reaches an indexed element; name steps are followed the same way in both
// modes.
enum class EElementAs { PLACE, COPY };

// One step of a path: the element or member reached, or null when the step cannot be followed. A value
// handed back to the caller reaches list elements as copies, so that it never points into a list's
// storage; a write follows the places themselves within its one call.
engine::ValueRef Follow(const engine::ValueRef& current, const std::string& element,
                        const std::optional<int32_t>& index, EElementAs elementAs) {
    if (index) {
        // An index on something that is no collection ends the walk with null, whereas an index
        // outside a real collection throws.
        if (!Extensions::IsArrayOrList(current)) return {};
        return elementAs == EElementAs::COPY ? Extensions::GetArrayOrListElementCopy(current, *index)
                                             : Extensions::GetArrayOrListElement(current, *index);
    }
    return Extensions::GetFieldOrProperty(current, element);
}

}  // namespace

const std::string& GetLastElement(const IDataPathReadOnly& path) {
    CheckNotEmpty(path);
    return path._pElements().back();
}

std::optional<int32_t> GetLastIndex(const IDataPathReadOnly& path) {
    CheckNotEmpty(path);
    return path._pIndices().back();
}

const engine::TypeDescriptor* GetType(const IDataPathReadOnly& path, const engine::TypeDescriptor* rootType) {
    const engine::TypeDescriptor* current = rootType;
    const std::vector<std::string>& elements = path._pElements();
    const std::vector<std::optional<int32_t>>& indices = path._pIndices();
    for (size_t i = 0; i < elements.size() && current != nullptr; ++i) {
        if (indices[i]) {
            // Only the element type counts here, not the index value, so levels[2] and levels[99]
            // give the same type.
            current = Extensions::IsArrayOrList(current) ? Extensions::GetArrayOrListElementType(current) : nullptr;
        } else {
            current = Extensions::HasFieldOrProperty(current, elements[i])
                          ? Extensions::GetFieldOrPropertyType(current, elements[i])
                          : nullptr;
        }
    }
    return current;
}

engine::ValueRef GetValue(const IDataPathReadOnly& path, const engine::ValueRef& rootObject) {
    engine::ValueRef current = rootObject;
    const std::vector<std::string>& elements = path._pElements();
    const std::vector<std::optional<int32_t>>& indices = path._pIndices();
    // A null met on the way becomes the result, so a caller cannot tell a path that breaks off
    // from one whose end holds null.
    for (size_t i = 0; i < elements.size() && !current.IsNull(); ++i)
        current = Follow(current, elements[i], indices[i], EElementAs::COPY);
    return current;
}

bool SetValue(const IDataPathReadOnly& path, const engine::ValueRef& rootObject, const engine::ValueRef& newValue) {
    const std::vector<std::string>& elements = path._pElements();
    const std::vector<std::optional<int32_t>>& indices = path._pIndices();
    // Handled first because size() - 1 below would wrap around for an empty path. A null root
    // answers false even then; any other root throws.
    if (elements.empty()) {
        if (rootObject.IsNull()) return false;
        throw engine::ArgumentOutOfRangeError("The data path has no steps");
    }
    engine::ValueRef current = rootObject;
    const size_t last = elements.size() - 1;
    // Stops before the last step: for stats.levels[2].score it follows stats, levels and [2],
    // leaving `current` at the element whose score is to be written.
    for (size_t i = 0; i < last && !current.IsNull(); ++i)
        current = Follow(current, elements[i], indices[i], EElementAs::PLACE);
    if (current.IsNull()) return false;
    const bool canWrite =
        indices[last] ? Extensions::IsArrayOrList(current) : Extensions::HasFieldOrProperty(current, elements[last]);
    // Decided before the copy test, so a path whose last step does not exist returns false without
    // logging a warning.
    if (!canWrite) return false;
    // A copy made on the way (a property's value) would take the write and drop it.
    const bool madeOnTheWay = !(rootObject.IsCopy() && current.Keeper() == rootObject.Keeper());
    // A copy is still writable when the root was itself a copy and `current` has the same keeper:
    // the write then lands in the value the caller passed in.
    if (current.IsCopy() && madeOnTheWay) {
        engine::Log::Warning(std::string(LOG_TAG) + "\"" + path._pFullPath() +
                             "\" is not written: the path passes through a copy of a value");
        return false;
    }
    // Only the kind of `current` has been checked by now, not the range, so an index outside the
    // collection throws from this call instead of returning false.
    if (indices[last]) {
        Extensions::SetArrayOrListElement(current, *indices[last], newValue);
    } else {
        Extensions::SetFieldOrProperty(current, elements[last], newValue);
    }
    return true;
}

}  // namespace BraskEngine::DataPathExtensions
