#pragma once

#include "engine/core/FieldCodec.h"

#include <vector>

// Lists of flags in data: std::vector<bool> packs its elements, so it cannot use the element-wise list
// codec, which reads into element references.
template <>
struct engine::FieldCodec<std::vector<bool>> {
    static std::string TypeName() { return "list<bool>"; }
    static void Read(std::vector<bool>& field, const nlohmann::json& value, ReadContext&) {
        std::vector<bool> items;
        for (const nlohmann::json& item : value) items.push_back(item.get<bool>());
        field = std::move(items);
    }
    static nlohmann::json Write(const std::vector<bool>& field) { return nlohmann::json(field); }
    static void Copy(const std::vector<bool>& from, std::vector<bool>& to, const CopyContext&) { to = from; }
};
