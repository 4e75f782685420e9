#pragma once

#include "utilities/collections/CollectionExtensions.h"
#include "utilities/collections/TextConversion.h"

#include "engine/core/Delegate.h"
#include "engine/math/Random.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The list and dictionary members of Extensions.
namespace BraskEngine::Extensions {

// Appends every given element.
template <class T, class... Elements>
void Add(std::vector<T>& list, Elements&&... elements) {
    (list.push_back(std::forward<Elements>(elements)), ...);
}

// Calls the action with every entry in the dictionary's own order; it must not change the dictionary.
template <class Dictionary, class Action>
void EnumerateDictionary(const Dictionary& dict, const Action& action) {
    for (const auto& [key, value] : dict) action(key, value);
}

// Reorders the list into one random cycle through all positions: from the last position down to 1,
// each swaps with a position drawn from those before it (never itself), so with two or more elements
// none stays in place.
template <class T>
void Shuffle(std::vector<T>& list) {
    for (size_t i = list.size(); i-- > 1;) std::swap(list[i], list[CollectionExtensions::RandomIndex(i)]);
}

// The text conversions of the elements with `separator` between neighbours.
template <class List>
std::string StringJoin(const List& list, std::string_view separator) {
    std::string joined;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) joined += separator;
        joined += ToText(list[i]);
    }
    return joined;
}

}  // namespace BraskEngine::Extensions
