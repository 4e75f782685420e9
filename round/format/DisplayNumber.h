#pragma once

#include <string>

// Number texts for the screen, in the game's one culture ("." decimal point, "," thousands). Stored and
// parsed numbers use engine/text/InvariantText.h instead.
class DisplayNumber {
public:
    // "N0": rounded to a whole number (halves away from zero), thousands grouped: 1234.5 -> "1,235".
    static std::string Grouped(double value);

    // "0.##": at most two decimals (halves away from zero), trailing zeros dropped, no grouping:
    // 1.5 -> "1.5", 999.999 -> "1000".
    static std::string UpToTwoDecimals(double value);
};
