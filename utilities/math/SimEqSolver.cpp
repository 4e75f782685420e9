/*
 * Reduces a copy of the matrix in two passes and reads the solution from its last column. Solve
 * fills the arrays through Initialise, lets FindPivot choose each pivot and scales it to 1,
 * clearing below it on the way down and above it on the way back up. Elements are reached through
 * At, so a swap exchanges two map entries and moves no floats; the caller's matrix stays
 * untouched.
 */
#include "utilities/math/SimEqSolver.h"

#include "engine/core/Errors.h"

#include <cmath>
#include <numeric>
#include <string>
#include <utility>

namespace BraskEngine::MathHelper {

void SimEqSolver::SetSize(int numEqs, int numUnknowns) {
    if (numEqs < 0) throw engine::ArgumentOutOfRangeError("A solver of " + std::to_string(numEqs) + " equations");
    SetNumRowsColumns(numEqs, (numUnknowns < 0 ? numEqs : numUnknowns) + 1);
}

void SimEqSolver::SetNumRowsColumns(int nr, int nc) {
    if (nr == _nr && nc == _nc) return;
    _nr = nr;
    _nc = nc;
    _lm = FloatMatrix(nr, nc);
    _rm.assign(static_cast<size_t>(nr), 0);
    _cm.assign(static_cast<size_t>(nc), 0);
    _cmi.assign(static_cast<size_t>(nc), 0);
    _sv.assign(static_cast<size_t>(nr), 0.0f);
}

void SimEqSolver::Initialise(const FloatMatrix& m) {
    SetNumRowsColumns(m.Rows(), m.Columns());
    for (int i = 0; i < _nr; ++i) {
        for (int j = 0; j < _nc; ++j) _lm(i, j) = m(i, j);
    }
    std::iota(_rm.begin(), _rm.end(), 0);
    std::iota(_cm.begin(), _cm.end(), 0);
    _pr = -1;
    _pc = -1;
    _pv = 0.0f;
}

void SimEqSolver::FindPivot(int sr) {
    _pr = -1;
    _pc = -1;
    _pv = 0.0f;
    float best = 0.0f;
    for (int i = sr; i < _nr; ++i) {
        // Columns stop at _nr, not _nc, so the right-hand side is never picked or swapped.
        for (int j = sr; j < _nr; ++j) {
            const float value = At(i, j);
            if (std::fabs(value) > std::fabs(best)) {
                _pr = i;
                _pc = j;
                _pv = value;
                best = value;
            }
        }
    }
}

const std::vector<float>* SimEqSolver::Solve(const FloatMatrix& m) {
    if (m.Columns() < m.Rows() + 1) {
        throw engine::ArgumentError("A system of " + std::to_string(m.Rows()) + " equations needs " +
                                    std::to_string(m.Rows() + 1) + " columns, not " + std::to_string(m.Columns()));
    }
    Initialise(m);
    for (int sr = 0; sr < _nr; ++sr) {
        FindPivot(sr);
        if (_pv == 0.0f) return nullptr;
        if (_pr != sr) std::swap(_rm[static_cast<size_t>(sr)], _rm[static_cast<size_t>(_pr)]);
        if (_pc != sr) std::swap(_cm[static_cast<size_t>(sr)], _cm[static_cast<size_t>(_pc)]);
        // _pv still holds the pivot, so the rest of the row can be divided after this overwrite.
        At(sr, sr) = 1.0f;
        for (int j = sr + 1; j < _nc; ++j) At(sr, j) /= _pv;
        for (int i = sr + 1; i < _nr; ++i) {
            const float b = At(i, sr);
            if (b == 0.0f) continue;
            At(i, sr) = 0.0f;
            for (int j = sr + 1; j < _nc; ++j) At(i, j) -= b * At(sr, j);
        }
    }
    const int rhs = _nc - 1;
    for (int i = _nr - 1; i >= 0; --i) {
        for (int k = 0; k < i; ++k) {
            const float a = At(k, i);
            if (a == 0.0f) continue;
            At(k, i) = 0.0f;
            At(k, rhs) -= a * At(i, rhs);
        }
    }
    // Column swaps reorder the unknowns, and _cmi undoes that: for {{0, 2, 4}, {1, 0, 6}} the
    // first pivot is the 2, _cm becomes (1, 0, 2), the reduced right-hand side (2, 6) and the
    // answer (6, 2).
    for (int j = 0; j < _nc; ++j) _cmi[static_cast<size_t>(_cm[static_cast<size_t>(j)])] = j;
    for (int u = 0; u < _nr; ++u) _sv[static_cast<size_t>(u)] = At(_cmi[static_cast<size_t>(u)], rhs);
    return &_sv;
}

}  // namespace BraskEngine::MathHelper
