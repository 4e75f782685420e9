#pragma once

#include "diagnostics/assets/AssetLoggerAssetInfo.h"

#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/time/DateTime.h"

#include <memory>
#include <string>
#include <vector>

namespace AssetLogger {

// The loaded assets at one moment, grouped per kind and sorted; or the change between two such moments
// (counts are then changes). Built at once and never changed afterwards.
class Snapshot {
public:
    template <class T>
    using Infos = std::vector<std::unique_ptr<AssetInfo<T>>>;

    // The platform's names of the kinds, used as labels of the report.
    static constexpr const char* SCENE_OBJECT_LABEL = "GameObject";
    static constexpr const char* ALL_LABEL = "All";

    // When the snapshot was made, local time.
    engine::DateTime _timeStamp;
    Infos<engine::Texture> _textureInfos;
    Infos<engine::Shader> _shaderInfos;
    Infos<engine::AudioClip> _audioInfos;
    Infos<engine::Mesh> _meshInfos;
    Infos<engine::Material> _materialInfos;

    int _pTotalSceneObjects() const { return _totalSceneObjects; }
    void _pTotalSceneObjects(int count) { _totalSceneObjects = count; }
    int _pTotalAssets() const { return _totalAssets; }
    void _pTotalAssets(int count) { _totalAssets = count; }

    // The report: one summary line per kind (count and memory), the scene-object and "All" lines, then
    // each kind's records under its heading; with `asDiff` every changed number in colour tags.
    std::string ToString(bool asDiff = false) const;

private:
    int _totalSceneObjects = 0;
    int _totalAssets = 0;
};

}  // namespace AssetLogger
