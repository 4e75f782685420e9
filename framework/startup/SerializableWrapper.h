#pragma once

#include "framework/startup/ScriptableObject.h"

#include "engine/core/TypeBuilder.h"

namespace BraskEngine {

// A data asset that holds one value of type T, set where the asset is authored (its data file's
// member "_data"). A concrete asset class derives from it and registers the value in its Describe:
//   class NotificationSettingsAsset : public SerializableWrapper<NotificationSettings> {
//       static void Describe(engine::RecordBuilder<NotificationSettingsAsset>& r) { DescribeData(r); }
template <class T>
class SerializableWrapper : public ScriptableObject {
public:
    const T& _pData() const { return _data; }

protected:
    // Registers the held value as the field "_data" of the concrete asset class.
    template <class Asset>
    static void DescribeData(engine::RecordBuilder<Asset>& r) {
        r.template Field<T>("_data", static_cast<T Asset::*>(&SerializableWrapper::_data));
    }

    T _data{};
};

}  // namespace BraskEngine
