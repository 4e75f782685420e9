#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Errors.h"
#include "engine/math/Random.h"

#include <algorithm>
#include <concepts>
#include <span>
#include <string>
#include <utility>
#include <vector>

// Helpers over lists and arrays (std::vector; read-only operations take any list that can be counted
// and indexed, such as std::span or ReadOnlyListWrapper). Random draws use the application's shared
// random stream (engine::Random).
namespace BraskEngine::CollectionExtensions {

template <class T>
using DElementMatch = engine::Delegate<bool(const T&)>;
template <class T>
using DElementAction = engine::Delegate<void(const T&)>;
using DIndexAction = engine::Delegate<void(int)>;

template <class List>
using ElementOf = std::remove_cvref_t<decltype(std::declval<const List&>()[0])>;

// A uniform index from 0 up to but excluding count (count > 0), from the shared random stream.
inline size_t RandomIndex(size_t count) {
    return static_cast<size_t>(engine::Random::Range(0, static_cast<int>(count)));
}

template <class T>
void SafeClear(std::vector<T>& list) {
    if (!list.empty()) list.clear();
}

// Element 0, or T's default when the list is empty.
template <class List>
ElementOf<List> First(const List& list) {
    return list.size() == 0 ? ElementOf<List>{} : list[0];
}

// The last element, or T's default when the list is empty.
template <class List>
ElementOf<List> Last(const List& list) {
    return list.size() == 0 ? ElementOf<List>{} : list[list.size() - 1];
}

// A new array one longer: the old elements, then `item`.
template <class T>
std::vector<T> Push(const std::vector<T>& array, const T& item) {
    std::vector<T> result;
    result.reserve(array.size() + 1);
    result.insert(result.end(), array.begin(), array.end());
    result.push_back(item);
    return result;
}

// A new array: the elements of `list`, then those of `other`.
template <class T>
std::vector<T> Concat(const std::vector<T>& list, const std::vector<T>& other) {
    std::vector<T> result;
    result.reserve(list.size() + other.size());
    result.insert(result.end(), list.begin(), list.end());
    result.insert(result.end(), other.begin(), other.end());
    return result;
}

// The same as Concat.
template <class T>
std::vector<T> Add(const std::vector<T>& list, const std::vector<T>& others) {
    return Concat(list, others);
}

// Index of the first element equal to `item`, or -1.
template <class List>
int IndexOf(const List& list, const ElementOf<List>& item) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == item) return static_cast<int>(i);
    }
    return -1;
}

template <class List>
bool Contains(const List& list, const ElementOf<List>& item) {
    return IndexOf(list, item) != -1;
}

// Removes the first occurrence of each entry of `items`, in order; absent entries are skipped.
template <class T>
void Remove(std::vector<T>& list, const std::vector<T>& items) {
    for (const T& item : items) {
        const auto found = std::find(list.begin(), list.end(), item);
        if (found != list.end()) list.erase(found);
    }
}

// Calls the action for each element by index, reading the count again at every step.
template <class List>
void ForEach(const List& list, const DElementAction<ElementOf<List>>& elementAction) {
    if (!elementAction) return;
    for (size_t i = 0; i < list.size(); ++i) elementAction(list[i]);
}

// A new list of the elements the predicate accepts, in order; every element without a predicate.
template <class List>
std::vector<ElementOf<List>> FindAll(const List& list, const DElementMatch<ElementOf<List>>& elementMatch) {
    std::vector<ElementOf<List>> found;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!elementMatch || elementMatch(list[i])) found.push_back(list[i]);
    }
    return found;
}

// An element at a uniform random index; T's default, without a draw, when the list is empty.
template <class List>
ElementOf<List> GetRandom(const List& list) {
    return list.size() == 0 ? ElementOf<List>{} : list[RandomIndex(list.size())];
}

// As GetRandom, and removes the chosen element when doRemove is set. (Only a bool selects this form,
// so that a text literal meant as `excluding` never reads as doRemove.)
template <class T, std::same_as<bool> B>
T GetRandom(std::vector<T>& list, B doRemove) {
    if (list.empty()) return T{};
    const size_t index = RandomIndex(list.size());
    T chosen = list[index];
    if (doRemove) list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return chosen;
}

// GetRandom over the elements the predicate accepts.
template <class List>
ElementOf<List> GetRandom(const List& list, const DElementMatch<ElementOf<List>>& predicate) {
    return GetRandom(FindAll(list, predicate));
}

// A random element other than the first occurrence of `excluding` (every other position equally likely;
// a second occurrence of `excluding` can be chosen); T's default when there is no other.
template <class List>
ElementOf<List> GetRandom(const List& list, const ElementOf<List>& excluding) {
    const int excluded = IndexOf(list, excluding);
    if (excluded == -1) return GetRandom(list);
    const int count = static_cast<int>(list.size());
    if (count == 1) return ElementOf<List>{};
    const size_t offset = RandomIndex(static_cast<size_t>(count - 1));
    return list[(static_cast<size_t>(excluded) + 1 + offset) % static_cast<size_t>(count)];
}

// Makes `toList` hold the same elements as `list`, overwriting in place, appending, then trimming.
template <class T>
void CloneTo(const std::vector<T>& list, std::vector<T>& toList) {
    const size_t common = std::min(list.size(), toList.size());
    std::copy_n(list.begin(), common, toList.begin());
    toList.insert(toList.end(), list.begin() + static_cast<std::ptrdiff_t>(common), list.end());
    while (toList.size() > list.size()) toList.pop_back();
}

// Copies up to `count` elements from position thisStartIdx of the list to position toStartIdx of the
// array, never out of bounds; nothing for a negative or outside start or a count below 1.
template <class List, class T>
void SafeCopyTo(const List& list, int thisStartIdx, std::span<T> toArray, int toStartIdx, int count) {
    if (thisStartIdx < 0 || toStartIdx < 0 || count <= 0) return;
    const auto from = static_cast<size_t>(thisStartIdx);
    const auto to = static_cast<size_t>(toStartIdx);
    if (from >= list.size() || to >= toArray.size()) return;
    for (size_t k = 0; k < static_cast<size_t>(count) && from + k < list.size() && to + k < toArray.size(); ++k) {
        toArray[to + k] = list[from + k];
    }
}

// Appends `value` until the list has at least `countAtLeast` elements; onPreAdd gets the index about
// to be filled, onAdded the index just filled.
template <class T>
void SetCountAtLeast(std::vector<T>& list, int countAtLeast, const T& value = T{}, const DIndexAction& onPreAdd = {},
                     const DIndexAction& onAdded = {}) {
    while (static_cast<int>(list.size()) < countAtLeast) {
        if (onPreAdd) onPreAdd(static_cast<int>(list.size()));
        list.push_back(value);
        if (onAdded) onAdded(static_cast<int>(list.size()) - 1);
    }
}

// Removes from the end until the list has at most `countAtMost` elements; onPreRemove gets the index
// about to be removed, onRemoved the index just removed. A negative count throws
// engine::ArgumentOutOfRangeError.
template <class T>
void SetCountAtMost(std::vector<T>& list, int countAtMost, const DIndexAction& onPreRemove = {},
                    const DIndexAction& onRemoved = {}) {
    if (countAtMost < 0) {
        throw engine::ArgumentOutOfRangeError("countAtMost: expected non-negative value (actual value " +
                                              std::to_string(countAtMost) + ")");
    }
    while (static_cast<int>(list.size()) > countAtMost) {
        if (onPreRemove) onPreRemove(static_cast<int>(list.size()) - 1);
        list.pop_back();
        if (onRemoved) onRemoved(static_cast<int>(list.size()));
    }
}

// SetCountAtLeast, then SetCountAtMost, with the same count.
template <class T>
void SetCount(std::vector<T>& list, int count, const T& defaultValue = T{}, const DIndexAction& onPreAdd = {},
              const DIndexAction& onAdded = {}, const DIndexAction& onPreRemove = {},
              const DIndexAction& onRemoved = {}) {
    if (count < 0) {
        throw engine::ArgumentOutOfRangeError("count: expected non-negative value (actual value " +
                                              std::to_string(count) + ")");
    }
    SetCountAtLeast(list, count, defaultValue, onPreAdd, onAdded);
    SetCountAtMost(list, count, onPreRemove, onRemoved);
}

// Resizes the array: the first elements stay, new slots hold `value`.
template <class T>
void SetLength(std::vector<T>& array, int length, const T& value = T{}) {
    if (length < 0) {
        throw engine::ArgumentOutOfRangeError("length: expected non-negative value (actual value " +
                                              std::to_string(length) + ")");
    }
    array.resize(static_cast<size_t>(length), value);
}

}  // namespace BraskEngine::CollectionExtensions
