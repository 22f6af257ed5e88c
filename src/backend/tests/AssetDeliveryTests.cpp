/*
 * Tests how downloaded files reach the game, from the queueing loader through the metadata
 * provider and downloader to assets inside bundles. The fake service answers catalogue requests
 * within the call but keeps each file download open until the test answers it, which lets a test
 * look at the state in between. Three fixtures cover the layers, and each passes its fakes to real
 * classes through factories or shared pointers. Local paths, checksums and the catalogue are set
 * separately, so a test can make the disk and the service disagree.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/assets/CorvaneAssetLoader.h"
#include "backend/assets/VantorAssets.h"
#include "backend/sdk/VantorServices.h"
#include "backend/tests/ComplianceFakes.h"
#include "backend/tests/SessionTestSupport.h"
#include "backend/vantor/VantorException.h"
#include "commons/assets/AssetBundle.h"
#include "commons/assets/AssetBundleLoader.h"
#include "commons/assets/BundleManifestLoader.h"
#include "commons/assets/BundledAssetLocator.h"
#include "commons/assets/BundledAssetProvider.h"
#include "commons/tests/AssetTestSupport.h"
#include "engine/EngineLoop.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace {

namespace AssetDeliveryTestsA = Brask::Tezra::Backend::Assets;
namespace AB = Brask::Frameworks::Assets::AssetBundles;
using ::Vantor::AssetsErrorCode;

// The asset service: local paths and checksums by name, a catalogue (or a metadata error), and
// downloads the test answers one by one.
class AssetDeliveryTestsFakeAssets final : public ::Vantor::IAssets {
public:
    std::map<std::string, std::string> paths, checksums;
    std::optional<std::unordered_map<std::string, ::Vantor::AssetInfo>> catalogue;
    // With no catalogue the error callback runs even while this is None, and the loader's listing
    // treats that case differently from a real code.
    AssetsErrorCode metadataError = AssetsErrorCode::None;
    std::vector<std::vector<std::string>> loads, catalogueLoads;
    std::vector<std::function<void(bool)>> answers;  // true: success, false: error

    // An empty string stands for a file that is not on the device; GetChecksum follows the same
    // rule.
    std::string Get(const std::string& name) const override {
        auto it = paths.find(name);
        return it == paths.end() ? std::string() : it->second;
    }
    std::string GetChecksum(const std::string& name) const override {
        auto it = checksums.find(name);
        return it == checksums.end() ? std::string() : it->second;
    }
    // Records the request and stores its answer as a closure. The names and callbacks are copied
    // into it, because the test calls it after this coroutine has finished.
    Engine::Routine Load(std::vector<std::string> names, SuccessCallback onSuccess, ErrorCallback onError,
                         ProgressCallback) override {
        loads.push_back(names);
        answers.push_back([names, onSuccess, onError](bool ok) {
            if (ok) {
                ::Vantor::StringMap map;
                // Success reports a path for each name but leaves paths unchanged, so code that
                // looks the file up afterwards still finds what the test set there.
                for (const auto& name : names) map[name] = "/cache/" + name;
                onSuccess(map);
            } else {
                onError(names, names, AssetsErrorCode::ErrorAssetNotFound, "gone");
            }
        });
        co_return;
    }
    // Answers before returning. The whole catalogue goes to the success callback whatever names
    // were asked for, and the names are recorded on failure too.
    void Load(const std::vector<std::string>& names, InfoSuccess onSuccess, ErrorCallback onError) override {
        catalogueLoads.push_back(names);
        if (catalogue) return onSuccess(*catalogue);
        onError(std::nullopt, names, metadataError, "no catalogue");
    }
    // A name the catalogue lacks is left out of the result without an error, so the caller has to
    // notice the gap itself.
    void LoadMetadata(const std::vector<std::string>& names, InfoSuccess onSuccess, ErrorCallback onError) override {
        if (!catalogue) return onError(std::nullopt, names, metadataError, "no catalogue");
        std::unordered_map<std::string, ::Vantor::AssetInfo> subset;
        for (const auto& name : names) {
            if (catalogue->count(name)) subset[name] = catalogue->at(name);
        }
        onSuccess(subset);
    }
    void LoadMetadata(InfoSuccess onSuccess, ErrorCallback onError) override {
        if (!catalogue) return onError(std::nullopt, std::nullopt, metadataError, "no catalogue");
        onSuccess(*catalogue);
    }
};

// The loader is declared after assets and reachability because its constructor reads the latter;
// its factory looks up assets through the fixture when called.
struct AssetLoader : ::testing::Test {
    Engine::EngineLoop loop;
    std::shared_ptr<AssetDeliveryTestsFakeAssets> assets = std::make_shared<AssetDeliveryTestsFakeAssets>();
    std::shared_ptr<BackendTests::Reachability> reachability = std::make_shared<BackendTests::Reachability>();
    AssetDeliveryTestsA::CorvaneAssetLoader loader{[this] { return assets; }, reachability};
    std::vector<std::string> events;

    // Turns each outcome into one line of text, such as "first ok 1" for one delivered file or
    // "second error 1" for code 1, so the order across downloads can be compared as a list.
    void Download(const std::string& tag, std::vector<std::string> names) {
        loader.Download(
            names, [this, tag](const auto& map) { events.push_back(tag + " ok " + std::to_string(map.size())); },
            [this, tag](const std::vector<std::string>&, AssetsErrorCode code) {
                events.push_back(tag + " error " + std::to_string(static_cast<int>(code)));
            },
            [](float) {});
    }
};

TEST_F(AssetLoader, QueuedDownloadsRunInOrderEachAnsweredBeforeTheNextStartsAndEmptyOnesAtOnce) {
    Download("first", {"a"});
    Download("empty", {});
    Download("second", {"b"});
    EXPECT_EQ(assets->loads.size(), 1u) << "one download at a time";
    EXPECT_EQ(loader.CurrentStatus(), AssetDeliveryTestsA::CorvaneAssetLoader::Status::BusyDownloading);
    assets->answers[0](true);
    // One answer moves the whole queue: the first callback runs, the empty request behind it
    // completes without reaching the service, and the load for b starts. The empty request still
    // waited its turn, since no event came before this.
    EXPECT_EQ(events, (std::vector<std::string>{"first ok 1", "empty ok 0"}));
    ASSERT_EQ(assets->loads.size(), 2u);
    EXPECT_EQ(assets->loads[1], std::vector<std::string>{"b"});
    assets->answers[1](false);
    EXPECT_EQ(events.back(), "second error 1");
    EXPECT_EQ(loader.CurrentStatus(), AssetDeliveryTestsA::CorvaneAssetLoader::Status::ReadyForWork);
}

TEST_F(AssetLoader, WithoutInternetADownloadFailsAtOnceAndNothingIsDownloadable) {
    reachability->Value = Engine::NetworkReachability::NotReachable;
    Download("x", {"a"});
    EXPECT_EQ(events, std::vector<std::string>{"x error 2"});
    EXPECT_TRUE(assets->loads.empty());
    // Optional so that an empty list can be told from a callback that did not run: the first gives
    // 0, the second would leave it unset and fail the check.
    std::optional<size_t> listed;
    loader.GetDownloadableAssets({"a"},
                                 std::function<void(const std::vector<Brask::Tezra::Platform::CloudAssetInfo>&)>(
                                     [&](const auto& list) { listed = list.size(); }),
                                 std::function<void(const std::string&)>([](const std::string&) { FAIL(); }));
    EXPECT_EQ(listed, 0u);
}

TEST_F(AssetLoader, TheDownloadableListNeedsMetadataForMissingFilesAndRelistsChangedOnes) {
    assets->paths = {{"have", "/cache/have"}, {"same", "/cache/same"}};
    assets->checksums = {{"have", "abc"}, {"same", "xyz"}};
    std::string error;
    std::vector<Brask::Tezra::Platform::CloudAssetInfo> list;
    // Clears both results before each request, so nothing left from an earlier question can
    // satisfy a check.
    auto ask = [&](std::vector<std::string> names) {
        error.clear();
        list.clear();
        loader.GetDownloadableAssets(
            names,
            std::function<void(const std::vector<Brask::Tezra::Platform::CloudAssetInfo>&)>(
                [&](const auto& got) { list = got; }),
            std::function<void(const std::string&)>([&](const std::string& message) { error = message; }));
    };
    // The file already on the device is left out of the message, which lists just the two that
    // would have to be fetched, in the order asked.
    ask({"a", "have", "b"});
    EXPECT_EQ(error, "Found files to download but no metadata: a,b");

    assets->catalogue =
        std::unordered_map<std::string, ::Vantor::AssetInfo>{{"b", {"b", "h-b", 70, std::nullopt}},
                                                             {"have", {"have", "ABC", 5, std::nullopt}},
                                                             {"same", {"same", "xyz", 9, std::nullopt}}};
    // Four names give three entries. Missing a has no catalogue entry and is listed with size 0,
    // missing b takes its 70 from the catalogue, and same drops out because its checksum matches.
    ask({"a", "b", "have", "same"});
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Name, "a");
    EXPECT_EQ(list[0].Size, 0);
    EXPECT_EQ(list[1].Name, "b");
    EXPECT_EQ(list[1].Size, 70);
    EXPECT_EQ(list[2].Name, "have") << "a checksum differing in letter case is listed again";

    assets->catalogue.reset();
    // With a real error code the service's own message is passed on, even though the one file
    // asked for is present locally.
    assets->metadataError = AssetsErrorCode::ErrorAssetNotFound;
    ask({"have"});
    EXPECT_EQ(error, "no catalogue");
}

TEST_F(AssetLoader, NamesThatCouldLeaveTheAssetRootAreNeverCached) {
    // The service knows a path for all three names, so a refusal below comes from the shape of the
    // name and not from a missing file.
    assets->paths = {{"../secret", "/etc/secret"}, {"/abs", "/abs"}, {"ok/file", "/cache/ok/file"}};
    EXPECT_FALSE(loader.IsAssetInCache("../secret"));
    EXPECT_FALSE(loader.GetCachedAssetPath("/abs"));
    EXPECT_EQ(loader.GetCachedAssetPath("ok/file"), std::optional<std::string>("/cache/ok/file"));
    EXPECT_TRUE(AssetDeliveryTestsA::IsConfinedAssetName("a/b.json"));
    // One step into a and two steps up ends above the root, though the name starts harmlessly.
    EXPECT_FALSE(AssetDeliveryTestsA::IsConfinedAssetName("a/../../b"));
}

TEST_F(AssetLoader, ABundleLookUpGivesTheLoadedBundleElseTheCachedFile) {
    // mkdtemp replaces the six X characters in place, so it needs the writable buffer, and from
    // then on pattern holds the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "tezra-bundles-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::string path = (std::filesystem::path(pattern) / "Sounds_Android.asset").string();
    AB::AssetBundle::WriteArchive(path, {{"a", {'{', '}'}}});
    assets->paths = {{"Sounds_Android.asset", path}, {"../Sounds_Android.asset", path}};

    std::shared_ptr<AB::AssetBundle> bundle;
    // While the bundle is not loaded the look-up returns the file's path and leaves the bundle
    // pointer null. A refused or unknown name returns an empty string instead.
    EXPECT_EQ(loader.GetBundleContentOrLocalPathTo("Sounds_Android.asset", bundle), path);
    EXPECT_EQ(bundle, nullptr);
    EXPECT_EQ(loader.GetBundleContentOrLocalPathTo("../Sounds_Android.asset", bundle), "");
    EXPECT_EQ(loader.GetBundleContentOrLocalPathTo("Missing_Android.asset", bundle), "");

    auto loaded = AB::AssetBundle::LoadFromFile(path);
    ASSERT_NE(loaded, nullptr);
    // Once loaded, the bundle comes back through the pointer and the path is empty. The lower-case
    // name has no entry in paths, so the match is made against the loaded bundle without regard to
    // letter case.
    EXPECT_EQ(loader.GetBundleContentOrLocalPathTo("sounds_android.asset", bundle), "");
    EXPECT_EQ(bundle, loaded);
    // The loader found this bundle without being given it, so it is unloaded here to keep later
    // look-ups from meeting it. The error code then makes the removal report a failure without
    // throwing.
    loaded->Unload(true);
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
}

TEST_F(AssetLoader, PreparingTheCacheAfterAFailedDownloadStillChecksEveryName) {
    assets->paths = {{"a", "/cache/a"}};
    std::vector<std::string> outcome;
    auto prepare = [&](std::vector<std::string> names) {
        loader.PrepareCacheWithAssets(
            names, [&](bool upToDate) { outcome.push_back(upToDate ? "prepared fresh" : "prepared stale"); },
            [&] { outcome.push_back("error"); }, [](float) {});
    };
    prepare({"a"});
    // The download fails but a has a local path, so the cache counts as usable and merely stale.
    assets->answers.back()(false);
    prepare({"a", "b"});
    // The download reports success for both names, yet b has no local path, so the result is an
    // error: the outcome rests on a look-up of each name and not on the service's reply.
    assets->answers.back()(true);
    EXPECT_EQ(outcome, (std::vector<std::string>{"prepared stale", "error"}));
}

// Built from the inside out: the lazy wrapper takes the service, the metadata provider takes the
// wrapper and the session, and the downloader takes all three, so the order of the members
// matters.
struct AssetServices : ::testing::Test {
    std::shared_ptr<AssetDeliveryTestsFakeAssets> assets = std::make_shared<AssetDeliveryTestsFakeAssets>();
    std::shared_ptr<AssetDeliveryTestsA::LazyVantorAssets> lazy =
        std::make_shared<AssetDeliveryTestsA::LazyVantorAssets>([this] { return assets; });
    std::shared_ptr<ComplianceTests::FakeSessionManager> session =
        std::make_shared<ComplianceTests::FakeSessionManager>();
    std::shared_ptr<AssetDeliveryTestsA::AssetsMetadataProvider> metadata =
        std::make_shared<AssetDeliveryTestsA::AssetsMetadataProvider>(lazy, session);
    AssetDeliveryTestsA::VantorAssetDownloader downloader{metadata, lazy, session};
};

TEST_F(AssetServices, OnlyAKnownUncachedAssetIsDownloadedAndOfflineNothingIsAsked) {
    assets->catalogue = std::unordered_map<std::string, ::Vantor::AssetInfo>{
        {"cached", {"cached", "AA", 1, std::nullopt}}, {"stale", {"stale", "new", 1, std::nullopt}}};
    assets->paths = {{"cached", "/cache/cached"}, {"stale", "/cache/stale"}};
    // The cached file has "aa" against "AA" in the catalogue and counts as current here, so this
    // comparison ignores letter case, unlike the loader's downloadable list. The stale file
    // differs in content.
    assets->checksums = {{"cached", "aa"}, {"stale", "old"}};
    struct Case {
        std::string name;
        bool result;
    };
    // The result says whether a download took place, so both a current file and a name unknown to
    // the catalogue give false.
    for (const Case& c : {Case{"cached", false}, Case{"unknown", false}, Case{"stale", true}}) {
        auto task = downloader.TryDownloadAssetAsync(c.name);
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.Result(), c.result) << c.name;
    }
    // A single request for the stale file reached the service; the other two names were settled
    // from metadata.
    EXPECT_EQ(assets->catalogueLoads, std::vector<std::vector<std::string>>{{"stale"}});

    auto stale = metadata->TryGetAsync("stale");
    ASSERT_TRUE(stale.Result().second);
    EXPECT_FALSE(stale.Result().second->LocalPath) << "a copy that does not match the catalogue is not handed out";

    // The same stale file that was downloaded above now gives false, and the full listing is empty
    // and not faulted.
    session->offline = true;
    auto all = metadata->GetAllAsync();
    EXPECT_TRUE(all.Result().empty());
    EXPECT_FALSE(downloader.TryDownloadAssetAsync("stale").Result());
}

TEST_F(AssetServices, TheCatalogueDownloadIsTrueOrFailsWithTheServiceCodeAndMessage) {
    // An empty catalogue still makes the task true: success means that the service answered, not
    // that it listed anything.
    assets->catalogue = std::unordered_map<std::string, ::Vantor::AssetInfo>{};
    auto downloaded = AssetDeliveryTestsA::AssetsExtensions::DownloadCatalogAsync(*assets, {"catalog.json"});
    ASSERT_TRUE(downloaded.IsCompletedSuccessfully());
    EXPECT_TRUE(downloaded.Result());

    assets->catalogue.reset();
    assets->metadataError = AssetsErrorCode::ErrorOther;
    auto failed = AssetDeliveryTestsA::AssetsExtensions::DownloadCatalogAsync(*assets, {"catalog.json"});
    ASSERT_TRUE(failed.IsFaulted());
    bool caught = false;
    // The task wraps its error in an AggregateException, so the service's code and message are one
    // level down and take a second rethrow to reach.
    try {
        std::rethrow_exception(failed.Exception());
    } catch (const Runtime::AggregateException& aggregate) {
        try {
            std::rethrow_exception(aggregate.InnerExceptions().at(0));
        } catch (const Brask::Tezra::Commons::Vantor::VantorException<AssetsErrorCode>& error) {
            caught = true;
            EXPECT_EQ(error.ErrorCode(), AssetsErrorCode::ErrorOther);
            EXPECT_STREQ(error.what(), "no catalogue");
        }
    }
    // Shows that the inner handler ran, so its two checks cannot be skipped unnoticed.
    EXPECT_TRUE(caught);
    EXPECT_EQ(assets->catalogueLoads, (std::vector<std::vector<std::string>>{{"catalog.json"}, {"catalog.json"}}));
}

// Downloaded bundles live in the scratch folder; a bundle that was never downloaded has no path.
class AssetDeliveryTestsDownloadedBundles final
    : public Brask::Frameworks::FileSystem::IRemoteRepositoryFilePathProvider {
public:
    explicit AssetDeliveryTestsDownloadedBundles(std::function<std::string(const std::string&)> pathOf)
        : m_pathOf(std::move(pathOf)) {}
    std::vector<std::string> downloaded;
    // Names are compared exactly, letter case included, and an empty path means the bundle was not
    // downloaded.
    std::string GetRemoteAssetPath(const std::string& bundle) override {
        for (const auto& name : downloaded) {
            if (name == bundle) return m_pathOf(bundle);
        }
        return {};
    }

private:
    std::function<std::string(const std::string&)> m_pathOf;
};

class AssetDeliveryTestsManifestAt final : public Brask::Frameworks::Assets::AssetBundles::IManifestPathProvider {
public:
    explicit AssetDeliveryTestsManifestAt(std::string path) : m_path(std::move(path)) {}
    std::string GetManifestPath() override { return m_path; }

private:
    std::string m_path;
};

// PathOf can be used in these initialisers because the base fixture is complete before the first
// member. The provider comes last, as it takes both paths and locator.
struct DownloadedBundleAssets : AssetTests::AssetTest {
    std::shared_ptr<AssetDeliveryTestsDownloadedBundles> paths =
        std::make_shared<AssetDeliveryTestsDownloadedBundles>([this](const std::string& name) { return PathOf(name); });
    std::shared_ptr<AB::BundledAssetLocator> locator = std::make_shared<AB::BundledAssetLocator>(
        std::make_shared<AB::BundleManifestLoader>(),
        std::make_shared<AssetDeliveryTestsManifestAt>(PathOf("manifest.json")));
    AssetDeliveryTestsA::VantorBundledAssetProvider provider{
        paths, locator, std::make_shared<AB::BundledAssetProvider>(std::make_shared<AB::AssetBundleLoader>())};
};

TEST_F(DownloadedBundleAssets, OnlyADownloadedBundleGivesItsAssetsAndAFaultyOneIsNotFound) {
    // Maps each key to a bundle and a file inside it. A bundle's file name is its ID in lower case
    // with an ending, so "Texts" is looked for as "texts_android.asset".
    Write("manifest.json", R"({"BundleEntries": {
        "tips": {"BundleId": "Texts", "AssetPath": "tips.txt"},
        "later": {"BundleId": "Later", "AssetPath": "later.txt"},
        "broken": {"BundleId": "Broken", "AssetPath": "x.txt"}}})");
    // The manifest has to be written before this call and loaded before the first look-up, since
    // the provider finds bundles through the locator.
    ASSERT_TRUE(locator->TryLoadManifest());
    Write("texts_android.asset/tips.txt", "tip");
    // This bundle is on disk but missing from the downloaded list, so its refusal shows that the
    // provider asks the path provider and does not search the folder.
    Write("later_android.asset/later.txt", "later");
    // Listed as downloaded but not a valid bundle, so it passes the path check and fails while
    // loading.
    Write("broken_android.asset", "not a bundle");
    paths->downloaded = {"texts_android.asset", "broken_android.asset"};

    struct Case {
        std::string key;
        bool found;
    };
    for (const Case& c : {Case{"tips", true}, Case{"later", false}, Case{"unknown", false}, Case{"broken", false}}) {
        std::shared_ptr<Brask::Frameworks::Assets::TextAsset> asset;
        EXPECT_EQ(provider.TryGetAsset(c.key, asset), c.found) << c.key;
        EXPECT_EQ(asset != nullptr, c.found) << c.key;
        auto async = provider.TryGetAssetAsync<Brask::Frameworks::Assets::TextAsset>(c.key);
        // Pumps the loop a few times for loads that finish later; the limit turns a stuck request
        // into a failed check instead of a hang.
        for (int i = 0; i < 5 && !async.IsCompleted(); ++i) Pump();
        ASSERT_TRUE(async.IsCompletedSuccessfully()) << c.key;
        // The broken bundle also ends in a completed task with false: a load fault counts as not
        // found and does not reach the caller as an exception.
        EXPECT_EQ(async.Result().first, c.found) << c.key;
    }
    EXPECT_TRUE(Logged(Engine::LogType::Exception, "Could not load asset bundle at path")) << "the fault is logged";
    std::shared_ptr<Brask::Frameworks::Assets::TextAsset> byName;
    // This overload takes the file and the bundle ID directly, with no manifest key, and must
    // apply the same rule about downloaded bundles.
    EXPECT_TRUE(provider.TryGetAsset("tips.txt", "Texts", byName));
    EXPECT_FALSE(provider.TryGetAsset("later.txt", "Later", byName));
    EXPECT_FALSE(byName);
    // Unloading a key the manifest does not know does nothing and still completes without a fault.
    EXPECT_TRUE(provider.UnloadBundledAssetAsync("unknown").IsCompletedSuccessfully());
}

}  // namespace
