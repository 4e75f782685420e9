/*
 * Gives read access to a std::vector held elsewhere, without copying it. Reads resolve the list
 * anew through WrappedList, from the stored pointer or else from the callback, and throw when
 * neither gives one. The writing members all end in Refuse and change nothing.
 */
#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Errors.h"

#include <algorithm>
#include <span>
#include <vector>

namespace BraskEngine {

// A list seen through a pointer, or through a callback asked on every access.
template <class T>
class ReadOnlyListWrapperBase {
public:
    using DGetWrappedList = engine::Delegate<const std::vector<T>*()>;

    // Keeps only the address: the list must outlive the wrapper, and later changes to it show
    // through.
    explicit ReadOnlyListWrapperBase(const std::vector<T>& list) : _wrappedList(&list) {}
    // An empty callback is accepted here; it makes _pWrappedList give null, and the reads throw.
    explicit ReadOnlyListWrapperBase(DGetWrappedList getWrappedList) : _getWrappedList(std::move(getWrappedList)) {}
    virtual ~ReadOnlyListWrapperBase() = default;

    // The wrapped list, else the callback's list, else null.
    const std::vector<T>* _pWrappedList() const {
        if (_wrappedList != nullptr) return _wrappedList;
        return _getWrappedList ? _getWrappedList() : nullptr;
    }

protected:
    // Leaves both sources unset, so reads throw.
    ReadOnlyListWrapperBase() = default;

    const std::vector<T>& WrappedList() const {
        const std::vector<T>* list = _pWrappedList();
        if (list == nullptr) throw engine::NullReferenceError("[ReadOnlyListWrapper] No list is wrapped");
        return *list;
    }

private:
    const std::vector<T>* _wrappedList = nullptr;
    DGetWrappedList _getWrappedList;
};

// The list interface over a wrapped list: reads pass through, writes throw engine::NotImplementedError.
template <class T>
class ReadOnlyListWrapper : public ReadOnlyListWrapperBase<T> {
public:
    using ReadOnlyListWrapperBase<T>::ReadOnlyListWrapperBase;

    // The at() call checks the index and throws std::out_of_range beyond the end.
    const T& operator[](size_t index) const { return this->WrappedList().at(index); }
    size_t Count() const { return this->WrappedList().size(); }
    size_t size() const { return Count(); }
    bool IsReadOnly() const { return true; }
    bool Contains(const T& item) const { return IndexOf(item) != -1; }
    int IndexOf(const T& item) const {
        // Resolved once, because the search and the subtraction below need iterators of the same
        // vector and a callback may give another one next time. With duplicates the first position
        // counts.
        const std::vector<T>& list = this->WrappedList();
        const auto found = std::find(list.begin(), list.end(), item);
        return found == list.end() ? -1 : static_cast<int>(found - list.begin());
    }
    void CopyTo(std::span<T> array, size_t arrayIndex) const {
        const std::vector<T>& list = this->WrappedList();
        // The first test keeps the subtraction from wrapping below zero, and subtracting avoids an
        // overflowing sum. An array of 5 with arrayIndex 3 has room for 2, so a list of 3 is
        // refused before anything is copied.
        if (arrayIndex > array.size() || list.size() > array.size() - arrayIndex) {
            throw engine::ArgumentError("[ReadOnlyListWrapper] The array is too short");
        }
        std::copy(list.begin(), list.end(), array.begin() + static_cast<std::ptrdiff_t>(arrayIndex));
    }
    // begin and end each resolve the list on their own, so a loop is valid only while the callback
    // keeps giving the same, unmodified vector.
    auto begin() const { return this->WrappedList().begin(); }
    auto end() const { return this->WrappedList().end(); }

    void SetItem(size_t, const T&) { Refuse("Cannot set item in readonly list"); }
    void Add(const T&) { Refuse("Cannot add item in readonly list"); }
    void Clear() { Refuse("Cannot clear items in readonly list"); }
    void Insert(size_t, const T&) { Refuse("Cannot insert item in readonly list"); }
    bool Remove(const T&) { Refuse("Cannot remove item in readonly list"); }
    void RemoveAt(size_t) { Refuse("Cannot remove item in readonly list"); }

private:
    // Being noreturn lets Remove promise a bool without a return statement.
    [[noreturn]] static void Refuse(const char* message) { throw engine::NotImplementedError(message); }
};

}  // namespace BraskEngine
