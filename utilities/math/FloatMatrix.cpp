/*
 * Builds a table of floats stored row after row in one vector, and turns a checked row and column
 * into a position in it.
 */
#include "utilities/math/FloatMatrix.h"

#include "engine/core/Errors.h"

#include <string>

namespace BraskEngine {

FloatMatrix::FloatMatrix(int rows, int columns) : _rows(rows), _columns(columns) {
    // Tested before the size is worked out, where a negative count cast to size_t would become
    // huge.
    if (rows < 0 || columns < 0) {
        throw engine::ArgumentOutOfRangeError("A matrix of " + std::to_string(rows) + " x " + std::to_string(columns) +
                                              " has a negative size");
    }
    _values.assign(static_cast<size_t>(rows) * static_cast<size_t>(columns), 0.0f);
}

FloatMatrix::FloatMatrix(std::initializer_list<std::initializer_list<float>> rows)
    : _rows(static_cast<int>(rows.size())), _columns(rows.size() > 0 ? static_cast<int>(rows.begin()->size()) : 0) {
    for (const auto& row : rows) {
        if (static_cast<int>(row.size()) != _columns)
            throw engine::ArgumentError("The rows of a matrix differ in length");
        _values.insert(_values.end(), row.begin(), row.end());
    }
}

size_t FloatMatrix::Index(int row, int column) const {
    // The column needs its own check: in a 2 x 3 matrix (0, 3) would otherwise reach the first
    // value of row 1.
    if (row < 0 || row >= _rows || column < 0 || column >= _columns) {
        throw engine::ArgumentOutOfRangeError("No element (" + std::to_string(row) + ", " + std::to_string(column) +
                                              ") in a matrix of " + std::to_string(_rows) + " x " +
                                              std::to_string(_columns));
    }
    // In a 2 x 3 matrix (1, 2) gives 1 * 3 + 2 = 5, the last value.
    return static_cast<size_t>(row) * static_cast<size_t>(_columns) + static_cast<size_t>(column);
}

}  // namespace BraskEngine
