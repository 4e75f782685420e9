#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Resources.h"

#include <memory>
#include <string>
#include <utility>

// A reference to a read-only data asset: a data file of the resources, read into the registered
// fields of T. In data it is the file's resource path, or null for none.
//   DataAsset<HandScoreData> _handScoreData;   // "_handScoreData": "Data/HandScoreData"
template <class T>
class DataAsset {
public:
    DataAsset() = default;
    DataAsset(std::string path, std::shared_ptr<const T> asset) : _path(std::move(path)), _asset(std::move(asset)) {}

    const T* Get() const { return _asset.get(); }
    explicit operator bool() const { return _asset != nullptr; }
    const T* operator->() const { return _asset.get(); }
    const T& operator*() const { return *_asset; }
    const std::string& Path() const { return _path; }

    // Reads the data file at the resource path; an asset without a file is none (logged).
    static DataAsset Load(std::string path, engine::ReadContext& context) {
        const nlohmann::json* data = engine::Resources::Current().LoadData(path);
        if (data == nullptr) {
            engine::Log::Error("[DataAsset] No data file for the asset '" + path + "'");
            return DataAsset(std::move(path), nullptr);
        }
        auto asset = std::make_shared<T>();
        engine::NestedFileContext file(context, path);
        engine::FieldCodec<T>::Read(*asset, *data, file);
        if constexpr (requires { asset->OnAfterLoad(); }) asset->OnAfterLoad();
        return DataAsset(std::move(path), std::move(asset));
    }

private:
    std::string _path;
    std::shared_ptr<const T> _asset;
};

template <class T>
struct engine::FieldCodec<DataAsset<T>> {
    static std::string TypeName() { return "asset<" + FieldCodec<T>::TypeName() + ">"; }
    static void Read(DataAsset<T>& field, const nlohmann::json& value, ReadContext& context) {
        field = value.is_null() ? DataAsset<T>() : DataAsset<T>::Load(value.get<std::string>(), context);
    }
    static nlohmann::json Write(const DataAsset<T>& field) {
        return field.Path().empty() ? nlohmann::json(nullptr) : nlohmann::json(field.Path());
    }
    static void Copy(const DataAsset<T>& from, DataAsset<T>& to, const CopyContext&) { to = from; }
};
