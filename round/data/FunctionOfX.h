#pragma once

#include "engine/core/TypeBuilder.h"

#include <optional>
#include <string>
#include <vector>

// A polynomial in x made of terms multiplier * x^power, set in design data, with a cached description
// text for the editor. The game has no caller.
//   FunctionOfX::Run with {2, power 2} and {3, power 0} is 2x^2 + 3, described as "2x^2 + 3"
class FunctionOfX {
public:
    // One term: an integer power, or a real one when _doUsePowerFloat is set.
    class FunctionSegment {
    public:
        FunctionSegment() = default;
        FunctionSegment(float multiplier, int powerInt) : _multiplier(multiplier), _powerInt(powerInt) {}
        FunctionSegment(float multiplier, float powerFloat)
            : _multiplier(multiplier), _doUsePowerFloat(true), _powerFloat(powerFloat) {}

        float _pMultiplier() const { return _multiplier; }
        // The power in force: the real one when used, else the integer one.
        float Power() const { return _doUsePowerFloat ? _powerFloat : static_cast<float>(_powerInt); }
        // multiplier * x^power; an integer power below 1 gives multiplier * 1.
        float Run(float x) const;
        // The power as the description writes it.
        std::string PowerText() const;

        static void Describe(engine::RecordBuilder<FunctionSegment>& r) {
            ENGINE_FIELD(r, _multiplier);
            ENGINE_FIELD(r, _powerInt);
            ENGINE_FIELD(r, _doUsePowerFloat);
            ENGINE_FIELD(r, _powerFloat);
        }

    private:
        float _multiplier = 0;
        int _powerInt = 0;
        bool _doUsePowerFloat = false;
        float _powerFloat = 0;
    };

    // Marks the description field for the editor.
    class FunctionOfXDescriptionAttribute {};

    FunctionOfX() = default;
    explicit FunctionOfX(std::vector<FunctionSegment> segments) : _segments(std::move(segments)) {}

    const std::vector<FunctionSegment>& _pSegments() const { return _segments; }

    // The sum of the terms at x; 0 without terms.
    float Run(float x) const;

    // "0" without segments; otherwise the terms by power, highest first, empty entries last and
    // unwritten: "+ " before each term but the first whose multiplier is not negative, the multiplier
    // unless it is exactly 1 with a power, "x" with a power, "^" and the power unless it is 0 or 1, and
    // a blank between terms.
    static std::string MakeFunctionDescriptionString(std::vector<std::optional<FunctionSegment>> segments);

    static void Describe(engine::RecordBuilder<FunctionOfX>& r) {
        ENGINE_FIELD(r, _segments);
        ENGINE_FIELD(r, _functionDescriptionString);
    }

private:
    std::vector<FunctionSegment> _segments;
    std::string _functionDescriptionString;  // FunctionOfXDescriptionAttribute
};
