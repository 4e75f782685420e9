#pragma once

#include "engine/core/CheckedNumber.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

#include <nlohmann/json.hpp>

#include <array>
#include <concepts>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class GameObject;

template <class T>
class RecordBuilder;

// How a field type is read from data, written to data and copied with references remapped.
// Specialise it for further field types; every specialisation provides TypeName, Read, Write, Copy.
template <class T>
struct FieldCodec;

template <class T>
concept HasFieldCodec = requires {
    FieldCodec<T>::TypeName();
};

// A plain struct with `static void Describe(engine::RecordBuilder<T>&)`, held by value in fields.
template <class T>
concept Record = requires(RecordBuilder<T>& builder) {
    T::Describe(builder);
};

template <class T>
concept PlainValue = std::is_arithmetic_v<T> || std::is_same_v<T, std::string>;

template <PlainValue T>
struct FieldCodec<T> {
    static std::string TypeName() {
        if constexpr (std::is_same_v<T, bool>) return "bool";
        else if constexpr (std::is_same_v<T, std::string>) return "string";
        else return NumberTypeName<T>();
    }
    // A number is range-checked against T (ReadCheckedNumber); a refused value leaves the field as it was.
    static void Read(T& field, const nlohmann::json& value, ReadContext&) {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
            field = value.get<T>();
        } else {
            field = ReadCheckedNumber<T>(value);
        }
    }
    static nlohmann::json Write(const T& field) { return field; }
    static void Copy(const T& from, T& to, const CopyContext&) { to = from; }
};

template <class T>
    requires std::is_enum_v<T>
struct FieldCodec<T> {
    static std::string TypeName() { return "enum"; }
    static void Read(T& field, const nlohmann::json& value, ReadContext&) {
        if constexpr (NamedEnum<T>) {
            if (value.is_string()) {
                const auto parsed = EnumFromName<T>(value.get<std::string>());
                if (!parsed) throw std::invalid_argument("unknown enumerator \"" + value.get<std::string>() + "\"");
                field = *parsed;
                return;
            }
            // A number must be a member's, exactly: data names a member, never a bare value.
            std::underlying_type_t<T> number{};
            try {
                number = ReadCheckedNumber<std::underlying_type_t<T>>(value);
            } catch (const std::out_of_range&) {
                throw std::invalid_argument("no enumerator has the number " + value.dump());
            } catch (const std::invalid_argument&) {
                if (value.is_number()) throw std::invalid_argument("no enumerator has the number " + value.dump());
                throw;
            }
            if (!EnumIsDefined(static_cast<T>(number))) {
                throw std::invalid_argument("no enumerator has the number " + value.dump());
            }
            field = static_cast<T>(number);
            return;
        }
        field = static_cast<T>(ReadCheckedNumber<std::underlying_type_t<T>>(value));
    }
    static nlohmann::json Write(const T& field) {
        if constexpr (NamedEnum<T>) {
            const auto name = EnumName(field);
            if (!name.empty()) return std::string(name);
        }
        return ToUnderlying(field);
    }
    static void Copy(const T& from, T& to, const CopyContext&) { to = from; }
};

// Value types with nlohmann conversions (the math types).
template <class T>
    requires(!PlainValue<T> && !std::is_enum_v<T> && !Record<T> && requires(nlohmann::json & j, const T& v, T& out) {
        to_json(j, v);
        from_json(j, out);
    })
struct FieldCodec<T> {
    static std::string TypeName() { return "value"; }
    static void Read(T& field, const nlohmann::json& value, ReadContext&) { from_json(value, field); }
    static nlohmann::json Write(const T& field) {
        nlohmann::json j;
        to_json(j, field);
        return j;
    }
    static void Copy(const T& from, T& to, const CopyContext&) { to = from; }
};

template <HasFieldCodec T>
struct FieldCodec<std::vector<T>> {
    static std::string TypeName() { return "list<" + FieldCodec<T>::TypeName() + ">"; }
    static void Read(std::vector<T>& field, const nlohmann::json& value, ReadContext& context) {
        std::vector<T> items(value.size());
        for (size_t i = 0; i < value.size(); ++i) FieldCodec<T>::Read(items[i], value.at(i), context);
        field = std::move(items);
    }
    static nlohmann::json Write(const std::vector<T>& field) {
        nlohmann::json items = nlohmann::json::array();
        for (const auto& item : field) items.push_back(FieldCodec<T>::Write(item));
        return items;
    }
    static void Copy(const std::vector<T>& from, std::vector<T>& to, const CopyContext& context) {
        std::vector<T> items(from.size());
        for (size_t i = 0; i < from.size(); ++i) FieldCodec<T>::Copy(from[i], items[i], context);
        to = std::move(items);
    }
};

// Fixed-length arrays: data gives exactly N items.
template <HasFieldCodec T, size_t N>
struct FieldCodec<std::array<T, N>> {
    static std::string TypeName() { return "array<" + FieldCodec<T>::TypeName() + ">"; }
    static void Read(std::array<T, N>& field, const nlohmann::json& value, ReadContext& context) {
        if (!value.is_array() || value.size() != N) {
            throw std::invalid_argument("an array of " + std::to_string(N) + " items is expected");
        }
        std::array<T, N> items{};
        for (size_t i = 0; i < N; ++i) FieldCodec<T>::Read(items[i], value.at(i), context);
        field = std::move(items);
    }
    static nlohmann::json Write(const std::array<T, N>& field) {
        nlohmann::json items = nlohmann::json::array();
        for (const auto& item : field) items.push_back(FieldCodec<T>::Write(item));
        return items;
    }
    static void Copy(const std::array<T, N>& from, std::array<T, N>& to, const CopyContext& context) {
        for (size_t i = 0; i < N; ++i) FieldCodec<T>::Copy(from[i], to[i], context);
    }
};

// Lists of flags: std::vector<bool> packs its elements, so the element-wise list form cannot read into them.
template <>
struct FieldCodec<std::vector<bool>> {
    static std::string TypeName() { return "list<bool>"; }
    static void Read(std::vector<bool>& field, const nlohmann::json& value, ReadContext&) {
        std::vector<bool> items;
        for (const nlohmann::json& item : value) items.push_back(item.get<bool>());
        field = std::move(items);
    }
    static nlohmann::json Write(const std::vector<bool>& field) { return nlohmann::json(field); }
    static void Copy(const std::vector<bool>& from, std::vector<bool>& to, const CopyContext&) { to = from; }
};

namespace detail {
// Implemented in FieldCodec.cpp, so that this header needs GameObject only by name.
// `pick` chooses the object or component of the referenced object; `named` is the component type the
// reference names, if it names one.
Object* ResolveReference(const nlohmann::json& value, ReadContext& context,
                         const std::function<Object*(GameObject&, const TypeInfo* named)>& pick);
nlohmann::json WriteReference(const Object* object);
// The same, with a component written as {"object": path, "component": "TypeName"}: the form that reads
// back as that very component where the field's type does not tell which one it is.
nlohmann::json WriteNamedReference(const Object* object);
// The object's first component after its transform, else its transform.
Object* FirstComponentAfterTransform(GameObject& object);
}  // namespace detail

// References to scene objects and components. In data: "Root/Child/Leaf" (a path from a root of the
// same file; a component reference takes the first component of its type on that object, one typed
// as any component the object's first component after its transform, and one typed as any engine object
// (`Ref<Object>`) the object itself), null,
// {"template": "path"} for a loaded template, or {"object": <reference>, "component": "TypeName"} for the
// first component of that registered type on the object. A reference typed as any component or any engine
// object is written in that last form when it holds a component, so that it reads back as the same one.
template <class T>
struct FieldCodec<Ref<T>> {
    static std::string TypeName() { return "ref"; }
    static void Read(Ref<T>& field, const nlohmann::json& value, ReadContext& context) {
        Object* object = detail::ResolveReference(value, context, [](auto& target, const TypeInfo* named) -> Object* {
            if constexpr (std::is_same_v<T, GameObject>) {
                return &target;
            } else {
                if (named != nullptr) {
                    auto* component = target.GetComponent(*named);
                    return dynamic_cast<T*>(component) != nullptr ? component : nullptr;
                }
                if constexpr (std::is_same_v<T, Object>) {
                    return &target;
                } else if constexpr (std::is_same_v<T, Component>) {
                    return detail::FirstComponentAfterTransform(target);
                } else {
                    return dynamic_cast<Object*>(target.template GetComponent<T>());
                }
            }
        });
        field.Reset(object != nullptr ? dynamic_cast<T*>(object) : nullptr);
    }
    static nlohmann::json Write(const Ref<T>& field) {
        const auto* object = dynamic_cast<const Object*>(field.Get());
        if constexpr (std::is_same_v<T, Object> || std::is_same_v<T, Component>) {
            return detail::WriteNamedReference(object);
        } else {
            return detail::WriteReference(object);
        }
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, const CopyContext& context) {
        Object* source = dynamic_cast<Object*>(from.Get());
        to.Reset(source != nullptr ? dynamic_cast<T*>(context.Map(source)) : nullptr);
    }
};

}  // namespace engine
