#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The named data assets of one kind (pictures, audio clips, animation clips, mixers, animator
// controllers), shared by reference and compared by identity. A kind's table is one resource data
// file holding a list of entries, read on first use:
//   resources/Assets/Sprites.json   [ {"name": "icon_coin", "size": [64, 64]}, ... ]
// The entry format is the kind's (T::FromData). Entries that do not parse are logged and skipped; a
// later entry of the same name replaces an earlier one. Assets added in code (tests, generated assets)
// replace file entries of the same name. A missing file is an empty table.
template <class T>
class AssetTable {
public:
    AssetTable(Resources& resources, std::string path) : _resources(resources), _path(std::move(path)) {}
    AssetTable(const AssetTable&) = delete;
    AssetTable& operator=(const AssetTable&) = delete;

    // The asset of that name, or null.
    std::shared_ptr<T> Find(std::string_view name) {
        Load();
        const auto found = _assets.find(name);
        return found != _assets.end() ? found->second : nullptr;
    }

    void Add(std::shared_ptr<T> asset) {
        Load();
        std::string name = asset->Name();
        _assets[std::move(name)] = std::move(asset);
    }

private:
    void Load() {
        if (_loaded) return;
        _loaded = true;
        const nlohmann::json* data = _resources.LoadData(_path);
        if (data == nullptr) return;
        if (!data->is_array()) {
            Log::Error("[Assets] '" + _path + "' is not a list of " + T::KIND + " entries");
            return;
        }
        for (size_t i = 0; i < data->size(); ++i) {
            try {
                std::shared_ptr<T> asset = T::FromData(data->at(i));
                std::string name = asset->Name();
                _assets[std::move(name)] = std::move(asset);
            } catch (const std::exception& error) {
                Log::Error("[Assets] '" + _path + "' entry " + std::to_string(i) + ": " + error.what());
            }
        }
    }

    Resources& _resources;
    std::string _path;
    bool _loaded = false;
    std::map<std::string, std::shared_ptr<T>, std::less<>> _assets;
};

// An asset kind that data files reference by a text: T::KIND names the kind in messages, T::Find
// answers the running engine's asset for a reference (null when there is none) and Reference() gives
// an asset's reference back.
template <class T>
concept NamedAsset = requires(std::string_view reference, const T& asset) {
    { T::KIND } -> std::convertible_to<std::string_view>;
    { T::Find(reference) } -> std::same_as<std::shared_ptr<T>>;
    { asset.Reference() } -> std::convertible_to<std::string>;
};

// Asset handles in data files: the asset's reference text, or null. An unknown reference is logged
// and leaves the handle empty. Copies share the asset.
template <NamedAsset T>
struct FieldCodec<std::shared_ptr<T>> {
    static std::string TypeName() { return std::string(T::KIND); }
    static void Read(std::shared_ptr<T>& field, const nlohmann::json& value, ReadContext&) {
        if (value.is_null()) {
            field.reset();
            return;
        }
        const std::string reference = value.get<std::string>();
        field = T::Find(reference);
        if (!field) Log::Error("[Data] No " + std::string(T::KIND) + " named '" + reference + "'");
    }
    static nlohmann::json Write(const std::shared_ptr<T>& field) {
        return field ? nlohmann::json(field->Reference()) : nlohmann::json(nullptr);
    }
    static void Copy(const std::shared_ptr<T>& from, std::shared_ptr<T>& to, const CopyContext&) { to = from; }
};

}  // namespace engine
