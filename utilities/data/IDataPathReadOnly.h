#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace BraskEngine {

class DataPath;

// The read-only view of a data path: a sequence of steps, each an element text with an optional
// index. A step with an index addresses a collection element, one without a member by name.
class IDataPathReadOnly {
public:
    virtual ~IDataPathReadOnly() = default;

    virtual const std::vector<std::string>& _pElements() const = 0;
    // Parallel to _pElements.
    virtual const std::vector<std::optional<int32_t>>& _pIndices() const = 0;
    // The canonical text, as in a.b[2].c.
    virtual const std::string& _pFullPath() const = 0;
    // A new path of the steps from `startIndex`: `length` of them, or all that remain when `length` is
    // negative, never past the end. A start at or past the end gives the empty path; a negative start
    // with a range that is not empty throws ArgumentOutOfRangeError. Defined in DataPath.cpp (include
    // "utilities/data/DataPath.h" to call it).
    virtual DataPath Subpath(int startIndex, int length = -1) const;
};

}  // namespace BraskEngine
