/*
 * Evaluates a polynomial term by term and writes it out as text. The whole-function Run adds up
 * what each segment's Run returns, while the description builder works on its own list of optional
 * segments, so nothing here refreshes the cached text when terms change.
 */
#include "round/data/FunctionOfX.h"

#include "engine/text/InvariantText.h"

#include <algorithm>
#include <cmath>

float FunctionOfX::FunctionSegment::Run(float x) const {
    float power = 1;
    if (_doUsePowerFloat) {
        if (_powerFloat == 1) {
            // Powers 1 and 0 skip std::pow: the first is x itself, the second leaves the initial
            // 1.
            power = x;
        } else if (_powerFloat != 0) {
            power = std::pow(x, _powerFloat);
        }
    } else if (_powerInt > 0) {
        // The power function, not a loop: design data may give a power of any size.
        power = static_cast<float>(std::pow(static_cast<double>(x), _powerInt));
    }
    return _multiplier * power;
}

std::string FunctionOfX::FunctionSegment::PowerText() const {
    return _doUsePowerFloat ? engine::text::FormatFloat(_powerFloat) : engine::text::FormatInt(_powerInt);
}

float FunctionOfX::Run(float x) const {
    float sum = 0;
    for (const FunctionSegment& segment : _segments) sum += segment.Run(x);
    return sum;
}

std::string FunctionOfX::MakeFunctionDescriptionString(std::vector<std::optional<FunctionSegment>> segments) {
    if (segments.empty()) return "0";
    std::stable_sort(segments.begin(), segments.end(),
                     [](const std::optional<FunctionSegment>& a, const std::optional<FunctionSegment>& b) {
                         // Empty entries sort behind filled ones, and the stable sort keeps equal
                         // powers in their given order.
                         if (!a || !b) return a.has_value() && !b.has_value();
                         return a->Power() > b->Power();
                     });
    std::string text;
    bool first = true;
    for (const std::optional<FunctionSegment>& segment : segments) {
        if (!segment) continue;
        const float power = segment->Power();
        if (!first) {
            text += ' ';
            // A negative multiplier brings its own minus sign: {3, power 0}, {-1, power 1}, {2,
            // power 2} becomes "2x^2 -1x + 3".
            if (segment->_pMultiplier() >= 0) text += "+ ";
        }
        if (segment->_pMultiplier() != 1 || power == 0) text += engine::text::FormatFloat(segment->_pMultiplier());
        if (power != 0) text += 'x';
        if (power != 0 && power != 1) text += "^" + segment->PowerText();
        first = false;
    }
    return text;
}
