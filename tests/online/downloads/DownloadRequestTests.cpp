/*
 * Checks how a request names its cache files, chooses between the packaged and the persistent
 * copy, judges their age from header files, retries, and reports its end. The fixture gives the
 * engine two temporary folders and a fixed clock; tests put copies and header files there under
 * the request's fileName, so the request has to exist before its files. Run() then starts it and
 * steps frames until a callback has written to outcomes, which must be cleared between two runs.
 * Requests for the same URL share the same files, and several tests use this to change one file
 * between two requests.
 */
#include "online/downloads/DownloadRequest.h"

#include "utilities/files/FileHelper.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"
#include "engine/time/DateTime.h"
#include "tests/support/BootedEngine.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using BraskEngine::DownloadLocation;
using BraskEngine::DownloadRequest;
using BraskEngine::DownloadRequest_LocalOnly;
using BraskEngine::DownloadStatus;
using BraskEngine::EDownloadAssetType;

namespace {

constexpr const char* URL = "https://files.example/config/balancing.json";

// Requests over packaged files and a persistent folder of their own, on an engine stepped frame by frame.
class DownloadRequestTests : public ::testing::Test {
protected:
    // The device clock starts at noon UTC on 1 June 2026. The header dates in the tests are chosen
    // around that moment, so their freshness does not depend on the day the tests are run.
    DownloadRequestTests() {
        engine::EngineSettings settings;
        settings.assetsPath = assets.Path();
        settings.persistentDataPath = data.Path();
        settings.deviceUtcStart = engine::DateTime(2026, 6, 1, 12, 0, 0, engine::DateTimeKind::Utc);
        booted.emplace(settings);
    }

    // The local-only request has the network switched off, so what it delivers comes from the two
    // folders. Calls without an argument use the same URL and therefore the same file name, which
    // lets a second request find the files written for the first.
    std::shared_ptr<DownloadRequest> LocalRequest(const std::string& url = URL) {
        auto request = std::make_shared<DownloadRequest_LocalOnly>();
        request->doDebug = true;
        request->requestUrl(url);
        request->SetAssetType(EDownloadAssetType::TEXT);
        request->onSuccessCallBack().Subscribe(
            [this](DownloadRequest& r) { outcomes.push_back("success " + r._pResponseString().value_or("<none>")); });
        request->onFailCallback().Subscribe([this](DownloadRequest&) { outcomes.push_back("failure"); });
        return request;
    }

    // The persistent folder stands for the downloaded cache and the assets folder for the files
    // shipped in the package. Both helpers read fileName, which is set by requestUrl().
    void PersistentCopy(const DownloadRequest& request, const std::string& body) { data.Write(request.fileName, body); }
    void PackagedCopy(const DownloadRequest& request, const std::string& body) { assets.Write(request.fileName, body); }
    // Writes headers in the layout of the cache's header files. Each pair is added with a comma
    // behind it and the last comma is then removed: one pair A and 1 gives a brace, a line break,
    // a tab, "A":"1", a line break and the closing brace. An empty list has no comma to remove and
    // gives just the braces around a line break.
    static std::string HeaderFile(const std::vector<std::pair<std::string, std::string>>& headers) {
        std::string text = "{";
        for (const auto& [name, value] : headers)
            text.append("\r\n\t\"").append(name).append("\":\"").append(value).append("\",");
        if (text.ends_with(',')) text.pop_back();
        return text + "\r\n}";
    }

    // Steps until the request has ended (at most 30 frames).
    void Run(DownloadRequest& request) {
        // The result may already arrive inside download(), and then no frame is stepped. Running
        // out of frames is not reported here; outcomes stays empty and the test's own comparison
        // fails.
        request.download();
        for (int frame = 0; frame < 30 && outcomes.empty(); ++frame) (*booted)->Step();
    }

    // The engine is declared last and so is destroyed first, while the folders, the log and the
    // outcomes its callbacks write to still exist.
    testing_support::TempFolder assets;
    testing_support::TempFolder data;
    engine::LogCapture log;
    std::vector<std::string> outcomes;
    std::optional<testing_support::BootedEngine> booted;
};

TEST(DownloadRequestNameTests, CacheFileNamesStayInTheirFolderAndNeverCollide) {
    engine::LogCapture log;
    // Separators become single underscores, and "://" becomes just one. The readable part here has
    // 23 characters and 16 more follow, 39 in all.
    const std::string name = DownloadRequest::GenerateFileNameFromURL("http://h/d/f.txt?a=1&b=2");
    EXPECT_TRUE(name.starts_with("http_h_d_f_txt_a_1_b_2_")) << name;
    EXPECT_EQ(name.size(), std::string("http_h_d_f_txt_a_1_b_2_").size() + 16);
    // The first six URLs share the readable part http_h_a_b_, so the 16 characters behind it alone
    // tell them apart. The seventh shows that percent escapes are not decoded, so %2e%2e does not
    // turn into two dots.
    const char* urls[] = {"http://h/a.b", "http://h/a/b", "http://h/a_b",           "http://h/a?b",
                          "http://h/a=b", "http://h/a&b", "http://h:8080/%2e%2e/~x"};
    std::vector<std::string> names;
    for (const char* url : urls) {
        const std::string made = DownloadRequest::GenerateFileNameFromURL(url);
        EXPECT_EQ(made.find('/'), std::string::npos) << made;
        EXPECT_EQ(made.find('.'), std::string::npos) << made;
        EXPECT_EQ(std::count(names.begin(), names.end(), made), 0) << url << " shares " << made;
        names.push_back(made);
    }
    // The names were added in the order of the URLs, so the last one belongs to the URL with the
    // port.
    EXPECT_TRUE(names.back().starts_with("http_h:8080_%2e%2e_~x_")) << "other characters stay";

    // Hostile URLs get no cache name at all: nothing of theirs is written or read.
    const std::string hostile[] = {
        "https://h/" + std::string(5000, 'x'),  // far over 200 bytes
        "https://h/" + std::string(176, 'x'),   // 201 bytes with the hash
        "https://h/..\\..\\etc\\passwd",        // backslashes climb on other file systems
        "https://h/a b",                        // a blank
        "https://h/a\nb",                       // a control character
        "https://h/\xc3\xa9t\xc3\xa9",          // bytes outside ASCII
        "https://h/a*b|c\"d<e>",                // characters file systems refuse
    };
    for (const std::string& url : hostile) EXPECT_EQ(DownloadRequest::GenerateFileNameFromURL(url), "") << url;
    // The longest name that is still accepted: "https_h_" has 8 characters, then come 175, one
    // underscore and 16 more, which makes 200. One more x gives the 201 refused above.
    EXPECT_EQ(DownloadRequest::GenerateFileNameFromURL("https://h/" + std::string(175, 'x')).size(), 200u);
    EXPECT_GE(log.CountContaining("[DownloadRequest] No cache file for a URL of"), 1u);

    // The suffix replaces an extension if the file name has one and is appended otherwise. A dot
    // in a folder name does not count as an extension, as the third path shows.
    EXPECT_EQ(DownloadRequest::makeLocalHeaderFilePath("/data/copy_txt"), "/data/copy_txt_headerInfo.txt");
    EXPECT_EQ(DownloadRequest::makeLocalHeaderFilePath("/data/file.txt"), "/data/file_headerInfo.txt");
    EXPECT_EQ(DownloadRequest::makeLocalHeaderFilePath("/da.ta/file"), "/da.ta/file_headerInfo.txt");
}

TEST_F(DownloadRequestTests, SettingTheUrlDerivesTheCopiesPaths) {
    // The scene extension is exchanged for the bundle one before the file name is derived, so the
    // name must match that of the changed URL and not of the one passed in.
    auto request = LocalRequest("https://h/scenes/Level.halvo3d");
    EXPECT_EQ(request->requestUrl(), "https://h/scenes/Level.assetbundle");
    EXPECT_EQ(request->fileName, DownloadRequest::GenerateFileNameFromURL("https://h/scenes/Level.assetbundle"));
    EXPECT_EQ(request->localFilePath, data.Path().string() + "/" + request->fileName);
    // The packaged path uses the layout of an Android package, in which the assets lie behind
    // "!/assets/" inside the archive.
    EXPECT_EQ(request->streamingFilePath, assets.Path().string() + "!/assets/" + request->fileName);
    EXPECT_EQ(log.Count(engine::LogType::Log, "[DownloadRequest] Asset type expected: TEXT"), 1u);
    EXPECT_EQ(request->ToString(), "DownloadRequest_LocalOnly");
    EXPECT_FALSE(request->doRemoteDownload);
    EXPECT_FALSE(request->doCacheDownload);

    // The subscriber gets the URL by reference and may change it before it is stored. It is added
    // after the first URL was set, so it affects the second one alone.
    request->_pOnParseUrl().Subscribe([](std::string& url) { url += "?v=2"; });
    request->requestUrl("https://h/other");
    EXPECT_EQ(request->requestUrl(), "https://h/other?v=2");
    // Changing the folder recalculates the local path at once, with the file name kept; the URL
    // need not be set again.
    request->dataPath(data.Path().string() + "/sub");
    EXPECT_EQ(request->localFilePath, data.Path().string() + "/sub/" + request->fileName);
}

TEST_F(DownloadRequestTests, WithNeitherCopyTheLocalOnlyRequestFailsOnceAfterFourPackagedReads) {
    // Neither folder contains a file, so each try ends at the packaged path. The default number of
    // retries is left in place, which gives 1 + 3 = 4 reads.
    auto request = LocalRequest();
    Run(*request);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"failure"}));
    EXPECT_EQ(request->_pCurrentStatus(), DownloadStatus::FAILED);
    EXPECT_EQ(log.CountContaining("DownloadRequest: Downloading from Local file path [jar:file://"), 4u)
        << "the first try and three retries";
    EXPECT_EQ(log.Count("DownloadRequest: Unable to download local file."), 1u) << "started again, no network";
    EXPECT_EQ(engine::GameObject::Find("Download [" + request->fileName + "]"), nullptr) << "its frame object goes";
    (*booted)->StepFrames(3);
    EXPECT_EQ(outcomes.size(), 1u) << "nothing runs after the end";
}

TEST_F(DownloadRequestTests, TheFirstLocalCopyWithoutHeadersIsTaken) {
    // With both copies present and no header file for either, the persistent one is delivered.
    auto persistent = LocalRequest();
    PersistentCopy(*persistent, "from the cache");
    PackagedCopy(*persistent, "from the package");
    Run(*persistent);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"success from the cache"}));
    EXPECT_EQ(persistent->_pDownloadLocation(), DownloadLocation::LOCAL_PERSISTANT);
    EXPECT_EQ(persistent->_pCurrentStatus(), DownloadStatus::SUCCEEDED);
    EXPECT_EQ(log.Count("DownloadRequest: local header file download failed. Error [Cannot read " +
                        persistent->localFilePath + "_headerInfo.txt: No such file or directory]"),
              1u);
    EXPECT_FALSE(persistent->doUseCacheTimeout) << "no CACHE-CONTROL: never judged stale";

    outcomes.clear();
    // The second request has the same URL, so without this it would find the persistent copy
    // again. Now just the packaged one is left.
    std::filesystem::remove(persistent->localFilePath);
    auto packaged = LocalRequest();
    Run(*packaged);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"success from the package"}));
    EXPECT_EQ(packaged->_pDownloadLocation(), DownloadLocation::LOCAL_STREAMING);
}

TEST_F(DownloadRequestTests, AnEmptyHeaderFileCountsAsNone) {
    auto request = LocalRequest();
    PackagedCopy(*request, "body");
    // The file exists but has no content. The request must go on to the body as if there were no
    // headers, and must report its end just once.
    assets.Write(request->fileName + "_headerInfo.txt", "");
    Run(*request);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"success body"}));
    EXPECT_EQ(log.Count("DownloadRequest: local header file download succeeded but was empty!"), 1u);
    (*booted)->StepFrames(3);
    EXPECT_EQ(outcomes.size(), 1u);
}

TEST_F(DownloadRequestTests, AStalePackagedCopyIsPassedOver) {
    // The packaged copy was dated 10:00 with 60 seconds to live, so it ran out at 10:01, almost
    // two hours before the device clock's noon.
    auto request = LocalRequest();
    PackagedCopy(*request, "old body");
    assets.Write(request->fileName + "_headerInfo.txt",
                 HeaderFile({{"DATE", "Mon, 01 Jun 2026 10:00:00 GMT"}, {"CACHE-CONTROL", "max-age=60"}}));
    Run(*request);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"failure"})) << "no persistent copy and no network";
    EXPECT_EQ(log.Count("DownloadRequest: Streaming assets copy was out of date. Checking persistant location"), 1u);

    outcomes.clear();
    // The body in the package is still the one written above; only its header file is replaced.
    // Dated 11:59 with 3600 seconds to live, it lasts until 12:59 and is fresh at noon, so the
    // same text is now accepted.
    auto fresh = LocalRequest();
    assets.Write(fresh->fileName + "_headerInfo.txt",
                 HeaderFile({{"DATE", "Mon, 01 Jun 2026 11:59:00 GMT"}, {"CACHE-CONTROL", "max-age=3600"}}));
    Run(*fresh);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"success old body"}));
    EXPECT_EQ(fresh->_pDownloadDate(), engine::DateTime(2026, 6, 1, 11, 59, 0));
    EXPECT_EQ(fresh->_pCacheTimeout().TotalSeconds(), 3600);
    EXPECT_TRUE(fresh->_pIsCacheInDate());
}

TEST_F(DownloadRequestTests, CacheControlDecidesTheTimeout) {
    // The directives are read from left to right and the last one that sets a timeout counts:
    // no-cache followed by max-age=60 gives 60, the reverse order gives -1. public and
    // must-revalidate leave the value alone, while a max-age that is zero or not a number gives
    // -1.
    const struct {
        std::vector<std::pair<std::string, std::string>> headers;
        // -1 marks a copy that is out of date at once; 0 is left when no cache rule was found.
        double seconds;
        bool fresh;
    } cases[] = {
        {{{"CACHE-CONTROL", "max-age=60, public, must-revalidate"}}, 60, true},
        {{{"CACHE-CONTROL", "no-cache, max-age=60"}}, 60, true},
        {{{"CACHE-CONTROL", "max-age=60, no-cache"}}, -1, false},
        {{{"CACHE-CONTROL", "max-age=0"}}, -1, false},
        {{{"CACHE-CONTROL", "no-store"}}, -1, false},
        {{{"CACHE-CONTROL", "private"}}, -1, false},
        {{{"CACHE-CONTROL", "max-age= 90 "}}, 90, true},
        {{{"CACHE-CONTROL", "max-age=abc"}}, -1, false},
        {{{"Cache-Control", "no-store"}}, -1, false},  // names match without regard to case
        {{{"cache-control", "max-age=60"}}, 60, true},
        {{{"Expires", "never"}}, 0, true},  // no CACHE-CONTROL at all
        {{{"DATE", "not a date"}, {"CACHE-CONTROL", "max-age=60"}}, 60, true},
    };
    // Each case overwrites the body and the header file of the case before, as the URL is the same
    // for all of them.
    for (const auto& c : cases) {
        outcomes.clear();
        auto request = LocalRequest();
        PersistentCopy(*request, "body");
        data.Write(request->fileName + "_headerInfo.txt", HeaderFile(c.headers));
        request->doUseCacheTimeout = false;  // judged below, not by the request's own run
        Run(*request);
        ASSERT_EQ(outcomes, (std::vector<std::string>{"success body"}));
        EXPECT_EQ(request->_pCacheTimeout().TotalSeconds(), c.seconds) << c.headers.back().second;
        // The case without a cache rule is checked for its timeout alone. The rule is the last
        // header in the other cases, which is why back() finds it, even behind a DATE.
        if (c.headers.back().first != "Expires") {
            EXPECT_EQ(request->_pIsCacheInDate(), c.fresh) << c.headers.back().second;
        }
    }
}

TEST_F(DownloadRequestTests, HeaderFilesAreReadByTheirQuotedStrings) {
    // The file holds seven quoted strings, read two at a time: an empty pair, A with 1, A with 2,
    // and one left over. Just A with 1 remains in the table.
    auto request = LocalRequest();
    PersistentCopy(*request, "body");
    data.Write(request->fileName + "_headerInfo.txt",
               "{\r\n\t\"\":\"\",\r\n\t\"A\":\"1\",\r\n\t\"A\":\"2\",\r\n\t\"Dangling\"\r\n}");
    Run(*request);
    // The table is optional, so this has to stop the test before it is dereferenced below.
    ASSERT_TRUE(request->_pResponseHeaders().has_value());
    EXPECT_EQ(*request->_pResponseHeaders(), (DownloadRequest::HeaderTable{{"A", "1"}}))
        << "an empty name is skipped, the first of a name wins, a name without a value is dropped";
}

TEST_F(DownloadRequestTests, ABundleThatCannotBeReadFailsAfterItsRetries) {
    // The file is found and read, but its bytes are no asset bundle. A decoding failure therefore
    // takes the same path of retries and failure as a missing file, and leaves its own error text.
    auto request = LocalRequest();
    request->SetAssetType(EDownloadAssetType::ASSET_BUNDLE);
    PersistentCopy(*request, "bundle bytes");
    Run(*request);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"failure"}));
    EXPECT_EQ(request->_pCurrentStatus(), DownloadStatus::FAILED);
    EXPECT_EQ(request->_pAssetBundle(), nullptr);
    EXPECT_EQ(request->_pErrorString(), "Failed to decode the asset bundle");
}

TEST_F(DownloadRequestTests, ARequestThatMayUseNoSourceFailsAtOnce) {
    auto request = LocalRequest();
    // The network is already off for this kind of request, so this removes the last source. The
    // failure callback runs inside download(), with no frame stepped, and the status stays
    // NOT_DOWNLOADING: a caller has to rely on the callback here, not on FAILED.
    request->doLocalDownload = false;
    request->download();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"failure"}));
    EXPECT_EQ(request->_pCurrentStatus(), DownloadStatus::NOT_DOWNLOADING);
}

TEST_F(DownloadRequestTests, ResultCallbacksCannotBeRemovedAndFormFieldsAreFound) {
    auto request = LocalRequest();
    int results = 0;
    // Kept in a variable so that the same delegate can be passed to both calls. The attempt to
    // remove it throws and leaves it subscribed, which the single result below confirms.
    const engine::Delegate<void()> onResult = [&results] { ++results; };
    request->Add_pOnResult(onResult);
    EXPECT_THROW(request->Remove_pOnResult(onResult), engine::NotImplementedError);
    Run(*request);
    EXPECT_EQ(results, 1) << "called on failure too";

    request->formData.emplace_back("a", "1", false);
    // A missing value is accepted but logged as an error when the entry is made, and it appears in
    // the URL as an empty value.
    request->formData.emplace_back("b", std::nullopt, false);
    EXPECT_EQ(log.Count(engine::LogType::Error, "FormDataEntry created with NULL value. Key [b]"), 1u);
    EXPECT_EQ(request->_pRequestURLWithFormData(), request->requestUrl() + "?a=1&b=");
    EXPECT_EQ(request->FindFormData("a", "none"), "1");
    EXPECT_EQ(request->FindFormData("c", "none"), "none");
    EXPECT_EQ(DownloadRequest::parseResponseCode("HTTP/1.1 404 Not Found"), 404);
    // A status line without a reason phrase is not parsed: the result is 0 and not 200, with a
    // line in the log.
    EXPECT_EQ(DownloadRequest::parseResponseCode("HTTP/1.1 200"), 0);
    EXPECT_EQ(log.Count("invalid response status: HTTP/1.1 200"), 1u);
}

TEST_F(DownloadRequestTests, AClearedRequestCanBeSentAgain) {
    auto request = LocalRequest();
    PersistentCopy(*request, "one");
    Run(*request);
    // Clearing resets the request but keeps its subscribers, so the second run reports through the
    // callbacks added at the start. The new body shows that the first response was not kept.
    request->ClearDownload();
    outcomes.clear();
    PersistentCopy(*request, "two");
    Run(*request);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"success two"}));
}

}  // namespace
