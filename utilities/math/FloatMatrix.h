#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace BraskEngine {

// A rectangular table of floats, rows by columns, all zero when made with a size. Indices outside the
// table throw engine::ArgumentOutOfRangeError, and so does a negative size or rows of unequal length.
//   FloatMatrix m{{0, 2, 4}, {3, 0, 6}};  m(1, 0) == 3
class FloatMatrix {
public:
    FloatMatrix() = default;
    FloatMatrix(int rows, int columns);
    FloatMatrix(std::initializer_list<std::initializer_list<float>> rows);

    int Rows() const { return _rows; }
    int Columns() const { return _columns; }

    float operator()(int row, int column) const { return _values[Index(row, column)]; }
    float& operator()(int row, int column) { return _values[Index(row, column)]; }

private:
    size_t Index(int row, int column) const;

    int _rows = 0;
    int _columns = 0;
    std::vector<float> _values;
};

}  // namespace BraskEngine
