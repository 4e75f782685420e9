#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/EnumNames.h"

#include <memory>
#include <string>

namespace engine {
class AssetBundle;
}

namespace BraskEngine {

// The state of a download request.
enum class DownloadStatus { NOT_DOWNLOADING = 0, DOWNLOADING = 1, FAILED = 2, SUCCEEDED = 3, ERROR = 4 };
ENGINE_ENUM_NAMES(DownloadStatus, NOT_DOWNLOADING, DOWNLOADING, FAILED, SUCCEEDED, ERROR)

// The payload a download request expects.
enum class EDownloadAssetType { NONE = 0, TEXT = 1, TEXTURE = 2, ASSET_BUNDLE = 3 };
ENGINE_ENUM_NAMES(EDownloadAssetType, NONE, TEXT, TEXTURE, ASSET_BUNDLE)

// What the framework needs of the online services' downloads: a download of a device file (a scene
// bundle) that reads only local copies, queued on the global download queue. The online services install
// it as the program starts; without them nothing is downloaded.
//   std::shared_ptr<LocalFileDownloads::IRequest> request =
//       LocalFileDownloads::Download(FileHelper::AddLocalFileUrlScheme(path), EDownloadAssetType::ASSET_BUNDLE);
class LocalFileDownloads {
public:
    // A queued download, read by its status until that is FAILED, SUCCEEDED or ERROR.
    class IRequest {
    public:
        virtual ~IRequest() = default;
        virtual DownloadStatus _pCurrentStatus() const = 0;
        // The bundle a finished download obtained; none otherwise.
        virtual std::shared_ptr<engine::AssetBundle> _pAssetBundle() const = 0;
    };

    using DDownload = engine::Delegate<std::shared_ptr<IRequest>(const std::string& fileUrl, EDownloadAssetType type)>;

    LocalFileDownloads() = delete;

    // The queued request; none when nothing could be queued (no online services, no queue).
    static std::shared_ptr<IRequest> Download(const std::string& fileUrl, EDownloadAssetType type);
    // An empty download queues nothing again.
    static void Install(DDownload download);
};

inline bool IsDownloadFinished(DownloadStatus status) {
    return status == DownloadStatus::FAILED || status == DownloadStatus::SUCCEEDED || status == DownloadStatus::ERROR;
}

}  // namespace BraskEngine
