#pragma once

#include <cstdint>
#include <string_view>

// The daily-bonus popup as the map claims into it: the map books the claim with the daily-bonus controller,
// hands the amounts to the popup and shows it. The popup is registered under its name and implements the
// interface beside its screen base.
namespace DailyBonusPopup {

inline constexpr std::string_view NAME = "ScreenPopupDailyBonus";

class IDailyBonusPopup {
public:
    virtual ~IDailyBonusPopup() = default;
    // The amounts of the claim just booked; the popup pays them as they land.
    virtual void Initialise(uint64_t amountCoins, uint64_t amountGems) = 0;
};

}  // namespace DailyBonusPopup
