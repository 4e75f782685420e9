#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

// The data files' name of a number type: "int", "uint", "long", "ulong", "float", "double".
template <class T>
constexpr const char* NumberTypeName() {
    if constexpr (std::is_floating_point_v<T>) return sizeof(T) == 4 ? "float" : "double";
    else if constexpr (std::is_signed_v<T>) return sizeof(T) == 8 ? "long" : "int";
    else return sizeof(T) == 8 ? "ulong" : "uint";
}

// A number of a data file read into a field of type T, or std::invalid_argument / std::out_of_range
// naming the value: the value must be a JSON number, finite, whole for an integer type and within T's
// range (a negative number never becomes a huge unsigned one, a fraction is never cut).
//   ReadCheckedNumber<uint64_t>(-100)  throws "-100 is out of range for a field of type ulong"
template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
T ReadCheckedNumber(const nlohmann::json& value) {
    using Limits = std::numeric_limits<T>;
    const auto outOfRange = [&value] {
        return std::out_of_range(value.dump() + " is out of range for a field of type " + NumberTypeName<T>());
    };
    if (!value.is_number()) throw std::invalid_argument("a number is expected, not " + value.dump());
    if constexpr (std::is_floating_point_v<T>) {
        const double number = value.get<double>();
        if (!std::isfinite(number)) throw std::invalid_argument(value.dump() + " is not a finite number");
        if (std::fabs(number) > static_cast<double>(Limits::max())) throw outOfRange();
        return static_cast<T>(number);
    } else {
        if (value.is_number_unsigned()) {
            const auto number = value.get<uint64_t>();
            if (number > static_cast<uint64_t>(Limits::max())) throw outOfRange();
            return static_cast<T>(number);
        }
        if (value.is_number_integer()) {
            const auto number = value.get<int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (number < 0 || static_cast<uint64_t>(number) > static_cast<uint64_t>(Limits::max())) {
                    throw outOfRange();
                }
            } else if (number < static_cast<int64_t>(Limits::min()) || number > static_cast<int64_t>(Limits::max())) {
                throw outOfRange();
            }
            return static_cast<T>(number);
        }
        const double number = value.get<double>();
        if (!std::isfinite(number)) throw std::invalid_argument(value.dump() + " is not a finite number");
        if (number != std::trunc(number)) throw std::invalid_argument(value.dump() + " is not a whole number");
        // T holds [lowest, 2^digits): both bounds are exact as doubles.
        const double above = std::ldexp(1.0, Limits::digits);
        const double lowest = std::is_signed_v<T> ? -above : 0.0;
        if (number < lowest || number >= above) throw outOfRange();
        return static_cast<T>(number);
    }
}

}  // namespace engine
