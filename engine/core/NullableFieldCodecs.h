#pragma once

#include "engine/core/TypeBuilder.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace engine {

// Fields that may hold nothing, written as null in data: std::optional<T> of a field type, and a record
// held through std::shared_ptr (a record that may be absent). Include this header where such a field is
// registered.

template <HasFieldCodec T>
struct FieldCodec<std::optional<T>> {
    static std::string TypeName() { return "optional<" + FieldCodec<T>::TypeName() + ">"; }
    static void Read(std::optional<T>& field, const nlohmann::json& value, ReadContext& context) {
        if (value.is_null()) {
            field.reset();
            return;
        }
        T item = field.value_or(T{});
        FieldCodec<T>::Read(item, value, context);
        field = std::move(item);
    }
    static nlohmann::json Write(const std::optional<T>& field) {
        return field ? FieldCodec<T>::Write(*field) : nlohmann::json(nullptr);
    }
    static void Copy(const std::optional<T>& from, std::optional<T>& to, const CopyContext& context) {
        if (!from) {
            to.reset();
            return;
        }
        T item{};
        FieldCodec<T>::Copy(*from, item, context);
        to = std::move(item);
    }
};

// Reading gives the field a record of its own (one another holder shares is never changed).
template <Record S>
struct FieldCodec<std::shared_ptr<S>> {
    static std::string TypeName() { return "optional<" + FieldCodec<S>::TypeName() + ">"; }
    static void Read(std::shared_ptr<S>& field, const nlohmann::json& value, ReadContext& context) {
        if (value.is_null()) {
            field.reset();
            return;
        }
        auto record = field ? std::make_shared<S>(*field) : std::make_shared<S>();
        FieldCodec<S>::Read(*record, value, context);
        field = std::move(record);
    }
    static nlohmann::json Write(const std::shared_ptr<S>& field) {
        return field ? FieldCodec<S>::Write(*field) : nlohmann::json(nullptr);
    }
    static void Copy(const std::shared_ptr<S>& from, std::shared_ptr<S>& to, const CopyContext& context) {
        if (!from) {
            to.reset();
            return;
        }
        auto record = std::make_shared<S>();
        FieldCodec<S>::Copy(*from, *record, context);
        to = std::move(record);
    }
};

namespace detail {
// Whether every member `given` holds stands in `taken` with the same value (objects member by member).
inline bool Holds(const nlohmann::json& taken, const nlohmann::json& given) {
    if (!given.is_object()) return taken == given;
    if (!taken.is_object()) return false;
    for (const auto& [name, value] : given.items()) {
        const auto found = taken.find(name);
        if (found == taken.end() || !Holds(*found, value)) return false;
    }
    return true;
}
}  // namespace detail

// Reads an entry of outside data whole or not at all: the record, or none when the data gives a member
// that the read did not take as given (of another kind, out of range, or one T does not have). For records
// of texts, flags and whole numbers, whose values read back exactly.
template <class T>
std::optional<T> ReadExactly(const nlohmann::json& value, ReadContext& context) {
    T item{};
    try {
        FieldCodec<T>::Read(item, value, context);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!detail::Holds(FieldCodec<T>::Write(item), value)) return std::nullopt;
    return item;
}

}  // namespace engine
