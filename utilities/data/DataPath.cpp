/*
 * Builds, cuts and joins data paths, keeping each path's element texts, optional indices and
 * canonical text in step. Text enters through Parse, which hands each piece to AddStep, and
 * AddStep extends all three members together. The static builders copy their input through
 * Subpath, then add or remove steps on that copy alone.
 */
#include "utilities/data/DataPath.h"

#include "engine/core/Errors.h"
#include "engine/text/InvariantText.h"

#include <algorithm>

namespace BraskEngine {

namespace {

// An index step prints its number and ignores the element text; `first` matters only for names.
// Starting from an empty path, the steps a, 2, b add "a", "[2]" and ".b".
std::string StepText(bool first, const std::string& element, const std::optional<int32_t>& index) {
    if (index) return "[" + engine::text::FormatInt(*index) + "]";
    return first ? element : "." + element;
}

}  // namespace

DataPath IDataPathReadOnly::Subpath(int startIndex, int length) const {
    const std::vector<std::string>& elements = _pElements();
    const std::vector<std::optional<int32_t>>& indices = _pIndices();
    const int count = static_cast<int>(elements.size());
    // A negative length means up to the last step. The sum is made in 64 bits so that a large
    // start plus length cannot overflow before it is clamped. With 3 steps, Subpath(1, 5) wants 6,
    // ends at 3 and copies steps 1 and 2.
    const int64_t wanted = length < 0 ? count : static_cast<int64_t>(startIndex) + length;
    const int end = static_cast<int>(std::min<int64_t>(wanted, count));
    DataPath result;
    // A negative start throws only when there would be a step to copy; an empty range gives the
    // empty path, as does a start at or past the count.
    if (startIndex < 0 && startIndex < end) {
        throw engine::ArgumentOutOfRangeError("Index was out of range: subpath from step " +
                                              engine::text::FormatInt(startIndex));
    }
    for (int i = startIndex; i < end; ++i) {
        result.AddStep(elements[static_cast<size_t>(i)], indices[static_cast<size_t>(i)]);
    }
    return result;
}

DataPath::DataPath(std::string_view pathStr) { Parse(pathStr); }

DataPath::DataPath(int32_t idx) { AddStep(engine::text::FormatInt(idx), idx); }

DataPath DataPath::Combine(const IDataPathReadOnly& path, std::string_view newElements) {
    DataPath result = CopyOf(path);
    result.Parse(newElements);
    return result;
}

DataPath DataPath::Combine(const IDataPathReadOnly& path, int32_t newIndex) {
    DataPath result = CopyOf(path);
    result.AddStep(engine::text::FormatInt(newIndex), newIndex);
    return result;
}

DataPath DataPath::Combine(const IDataPathReadOnly& path, const IDataPathReadOnly* otherPath) {
    DataPath result = CopyOf(path);
    if (otherPath == nullptr) return result;
    const DataPath other = CopyOf(*otherPath);  // the same path may be given twice
    for (size_t i = 0; i < other._elements.size(); ++i) result.AddStep(other._elements[i], other._indices[i]);
    return result;
}

DataPath DataPath::GetParent(const IDataPathReadOnly& path) {
    DataPath result = CopyOf(path);
    result.RemoveLastStep();
    return result;
}

DataPath DataPath::CopyOf(const IDataPathReadOnly& path) { return path.Subpath(0); }

void DataPath::Parse(std::string_view text) {
    std::string compact(text);
    compact.erase(std::remove(compact.begin(), compact.end(), ' '), compact.end());
    size_t start = 0;
    // The equal case arises after a trailing separator: start is then the size, substr gives an
    // empty piece, and the missing cut ends the loop.
    while (start <= compact.size()) {
        const size_t cut = compact.find_first_of(".[", start);
        const size_t end = cut == std::string::npos ? compact.size() : cut;
        std::string piece = compact.substr(start, end - start);
        if (!piece.empty()) {
            if (piece.back() == ']') piece.pop_back();
            // Read before the call below, which moves the piece away. In "b[2]" the second piece
            // is "2]", which becomes "2" and so index 2.
            const std::optional<int32_t> index = engine::text::ParseInt32(piece);
            AddStep(std::move(piece), index);
        }
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
}

void DataPath::AddStep(std::string element, std::optional<int32_t> index) {
    // The text must be extended first, since the next line moves the element out.
    _fullPath += StepText(_fullPath.empty(), element, index);
    _elements.push_back(std::move(element));
    _indices.push_back(index);
}

void DataPath::RemoveLastStep() {
    // Calling pop_back on an empty vector is undefined.
    if (_elements.empty()) return;
    _elements.pop_back();
    _indices.pop_back();
    // The text of the steps that remain: cutting at the last separator would also cut a name that holds
    // a "]" (a piece "a]]" gives the name "a]").
    _fullPath.clear();
    for (size_t i = 0; i < _elements.size(); ++i) _fullPath += StepText(_fullPath.empty(), _elements[i], _indices[i]);
}

}  // namespace BraskEngine
