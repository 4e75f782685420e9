#pragma once

#include "utilities/math/FloatMatrix.h"

#include <cstddef>
#include <vector>

namespace BraskEngine::MathHelper {

// Solves n linear equations in n unknowns by Gauss-Jordan elimination with complete pivoting. The
// matrix holds one row per equation, one column per unknown and, last, the right-hand side. Row and
// column swaps only change index maps. The solver keeps its arrays between solves of one size.
//   SimEqSolver solver;  const std::vector<float>* x = solver.Solve({{0, 2, 4}, {3, 0, 6}});  // (2, 2)
class SimEqSolver {
public:
    SimEqSolver() = default;
    SimEqSolver(int numEqs, int numUnknowns) { SetSize(numEqs, numUnknowns); }

    // numEqs equations in numUnknowns unknowns, as many as equations when numUnknowns is negative;
    // a negative numEqs throws engine::ArgumentOutOfRangeError.
    void SetSize(int numEqs, int numUnknowns);

    // The solution, one value per unknown in column order, or null when the system is singular (an
    // exactly zero pivot). The same array serves every solve: the next solve overwrites it. A matrix
    // with fewer than rows + 1 columns throws engine::ArgumentError.
    const std::vector<float>* Solve(const FloatMatrix& m);

private:
    void SetNumRowsColumns(int nr, int nc);
    void Initialise(const FloatMatrix& m);
    void FindPivot(int sr);
    // Element (i, j) through the row and column maps.
    float& At(int i, int j) { return _lm(_rm[static_cast<size_t>(i)], _cm[static_cast<size_t>(j)]); }

    FloatMatrix _lm;
    int _nr = 0;
    int _nc = 0;
    std::vector<int> _rm;
    std::vector<int> _cm;
    std::vector<int> _cmi;
    int _pr = -1;
    int _pc = -1;
    float _pv = 0.0f;
    std::vector<float> _sv;
};

}  // namespace BraskEngine::MathHelper
