/*
 * Runs local transfers against two temporary folders, one serving as the packaged assets and one
 * as the device's data, with a live engine configured to use both. Local transfers are finished
 * when Get returns, so the tests read the result at once, without a waiting loop. A failed
 * transfer reports an error text and empty data instead of throwing. The handler kind given to Get
 * decides how the body is decoded, and a body that was read but cannot be decoded ends with an
 * error too.
 */
#include "engine/web/WebTransfer.h"

#include "engine/core/Log.h"
#include "engine/resources/AssetBundle.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using engine::WebTransfer;
using eHandler = WebTransfer::eHandler;

namespace {

class WebTransferTests : public ::testing::Test {
protected:
    WebTransferTests() : running(Settings()) {}

    engine::EngineSettings Settings() {
        engine::EngineSettings settings;
        settings.assetsPath = assets.Path();
        settings.persistentDataPath = data.Path();
        return settings;
    }

    // The part after "!/" names an entry in the package. Entries under "assets/" map to the assets
    // folder, so "assets/file_txt" reads the file_txt written there.
    std::string PackageUrl(const std::string& entry) const {
        return "jar:file://" + engine::Application::DataPath().string() + "!/" + entry;
    }

    // Order matters: Settings() asks both folders for their paths while running is being built, so
    // they are declared before it and outlive it.
    testing_support::TempFolder assets;
    testing_support::TempFolder data;
    engine::Engine running;
};

TEST_F(WebTransferTests, DeviceFilesAndPackagedFilesAreRead) {
    const std::string device = data.Write("cache/file_txt", "device copy").string();
    assets.Write("file_txt", "packaged copy");
    EXPECT_EQ(engine::Application::DataPath(), engine::Application::StreamingAssetsPath());

    const auto read = WebTransfer::Get("file://" + device, eHandler::BUFFER);
    EXPECT_TRUE(read->IsDone());
    EXPECT_EQ(read->Error(), std::nullopt);
    EXPECT_EQ(read->Text(), "device copy");
    EXPECT_EQ(read->ResponseCode(), 200);
    EXPECT_EQ(read->DownloadProgress(), 1.0f);
    EXPECT_TRUE(read->IsHandlerDone());
    EXPECT_EQ(read->ResponseHeaders(), std::nullopt) << "local reads have no header table";

    const auto packaged = WebTransfer::Get(PackageUrl("assets/file_txt"), eHandler::BUFFER);
    EXPECT_EQ(packaged->Error(), std::nullopt);
    EXPECT_EQ(packaged->Text(), "packaged copy");
}

TEST_F(WebTransferTests, WhatCannotBeReadEndsWithAnError) {
    assets.Write("file_txt", "packaged copy");
    // Gives the "../" entry below an existing file to name when both folders share a parent; the
    // read must still be refused.
    data.Write("secret", "outside the packaged files");
    const std::string cases[] = {
        "file://" + (data / "missing").string(),
        PackageUrl("assets/missing"),
        PackageUrl("lib/file_txt"),
        PackageUrl("assets/../" + data.Path().filename().string() + "/secret"),
        "jar:file:///other.apk!/assets/file_txt",
        "jar:file://" + engine::Application::DataPath().string(),
        "ftp://example.invalid/file",
        "",
    };
    for (const std::string& url : cases) {
        const auto transfer = WebTransfer::Get(url, eHandler::BUFFER);
        EXPECT_TRUE(transfer->IsDone()) << url;
        EXPECT_TRUE(transfer->Error().has_value()) << url;
        EXPECT_TRUE(transfer->Data().empty()) << url;
    }
    EXPECT_EQ(WebTransfer::Get("gopher://example.invalid/", eHandler::BUFFER)->Error(), "Unsupported protocol");
}

TEST_F(WebTransferTests, BodiesThatCannotBeDecodedEndWithAnError) {
    const std::string file = "file://" + data.Write("bundle", "bytes").string();
    // Starts before the transfer so that the warning logged during decoding is counted.
    engine::LogCapture log;
    const auto bundle = WebTransfer::Get(file, eHandler::ASSET_BUNDLE);
    EXPECT_EQ(bundle->Error(), "Failed to decode the asset bundle");
    EXPECT_EQ(bundle->GetAssetBundle(), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "[AssetBundle] Asset bundles are not supported on this platform"),
              1u);
    const auto texture = WebTransfer::Get(file, eHandler::TEXTURE);
    EXPECT_TRUE(texture->Error().has_value());
    EXPECT_EQ(texture->GetTexture(), nullptr);
}

}  // namespace
