#pragma once

#include <stdexcept>

namespace engine {

// Programming errors: thrown, never caught by the code that raised them. The engine catches them
// at every call it makes into the game, logs them as exceptions and ends only that call.
class InvalidOperationError : public std::logic_error {
    using std::logic_error::logic_error;
};
class ArgumentError : public std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};
class ArgumentOutOfRangeError : public std::out_of_range {
    using std::out_of_range::out_of_range;
};
class NullReferenceError : public std::logic_error {
    using std::logic_error::logic_error;
};
class NotImplementedError : public std::logic_error {
    using std::logic_error::logic_error;
};

}  // namespace engine
