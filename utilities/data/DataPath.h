#pragma once

#include "utilities/data/IDataPathReadOnly.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BraskEngine {

// A data path: a value inside an object graph named by a short text such as stats.levels[2].score, a
// sequence of steps, each a member name or a collection index. It keeps its canonical text, in which a
// name step follows a "." (none at the start) and an index step is "[" index "]":
//   DataPath("a . b [ 2 ].c")._pFullPath() == "a.b[2].c"
// Parsing drops every blank, cuts the text at each "." and "[", skips empty pieces, drops a piece's
// closing "]", and takes a piece that reads as a 32-bit signed decimal integer as an index step (so a.2 is
// a[2], and a[x] is a.x). Paths are values: the static builders copy and never change their inputs.
class DataPath final : public IDataPathReadOnly {
public:
    DataPath() = default;
    explicit DataPath(std::string_view pathStr);
    // One index step, whose element text is the index in decimal.
    explicit DataPath(int32_t idx);

    bool _pIsEmpty() const { return _elements.empty(); }
    const std::vector<std::string>& _pElements() const override { return _elements; }
    const std::vector<std::optional<int32_t>>& _pIndices() const override { return _indices; }
    const std::string& _pFullPath() const override { return _fullPath; }
    const std::string& ToString() const { return _fullPath; }

    // A copy of `path` followed by the steps parsed from `newElements`.
    static DataPath Combine(const IDataPathReadOnly& path, std::string_view newElements);
    // A copy of `path` followed by one index step.
    static DataPath Combine(const IDataPathReadOnly& path, int32_t newIndex);
    // A copy of `path` followed by every step of `otherPath` (none when it is null).
    static DataPath Combine(const IDataPathReadOnly& path, const IDataPathReadOnly* otherPath);
    // A copy of `path` without its last step; the empty path stays empty.
    static DataPath GetParent(const IDataPathReadOnly& path);

private:
    friend class IDataPathReadOnly;

    static DataPath CopyOf(const IDataPathReadOnly& path);
    void Parse(std::string_view text);
    void AddStep(std::string element, std::optional<int32_t> index);
    void RemoveLastStep();

    std::vector<std::string> _elements;
    std::vector<std::optional<int32_t>> _indices;
    std::string _fullPath;
};

}  // namespace BraskEngine
