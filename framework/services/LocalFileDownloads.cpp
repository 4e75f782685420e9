/*
 * Hands each request to the installed function and returns its result unchanged. With none
 * installed the result is null, so callers must test the pointer before reading its status.
 */
#include "framework/services/LocalFileDownloads.h"

#include <utility>

namespace BraskEngine {

namespace {

LocalFileDownloads::DDownload& Installed() {
    static LocalFileDownloads::DDownload download;
    return download;
}

}  // namespace

std::shared_ptr<LocalFileDownloads::IRequest> LocalFileDownloads::Download(const std::string& fileUrl,
                                                                           EDownloadAssetType type) {
    const DDownload& download = Installed();
    return download ? download(fileUrl, type) : nullptr;
}

void LocalFileDownloads::Install(DDownload download) { Installed() = std::move(download); }

}  // namespace BraskEngine
