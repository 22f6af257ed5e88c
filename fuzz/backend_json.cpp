// Texts the backend services hand the client. The first byte picks the form:
//   0  the app configuration: its member "OfflineModeConfiguration" is
//      read, and every time-out the game then uses is a positive number;
//   1  the cached asset "VersionInformation.txt", 2 "CardLevelConfiguration.txt":
//      read at start-up as the client does, then asked what it schedules;
//   3  a push notification's payload;
//   4  two version texts, one a line, compared.

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "Fail.h"
#include "FuzzInput.h"
#include "QuietLog.h"
#include "backend/VersionInformation.h"
#include "backend/config/OfflineMode.h"
#include "backend/config/VersionInformation.h"
#include "backend/session/TEZRACloud.h"
#include "bootstrap/commons/persistence/PlayerPrefsObjectStore.h"
#include "bootstrap/ports/platform/CloudAssetLoader.h"
#include "runtime/time/DateTime.h"

namespace Cloud = Brask::Tezra::Commons::Vantor;

namespace {

// Stands in for the app configuration source with a text held in memory. Fetch drops its callback
// without calling it, so a reader gets a configuration from this object only through the cached
// text.
class AppConfiguration final : public Brask::Tezra::Backend::Vantor::IAppConfigProvider {
public:
    void Fetch(std::function<void(Brask::Tezra::Backend::Vantor::FetchResult)>) override {}
    // An empty text reports no cached copy, so an input with nothing after its selector byte
    // exercises the path without a configuration.
    bool HasCachedAppConfiguration() override { return !text.empty(); }
    std::string GetCachedAppConfiguration() override { return text; }
    void LoadLocalConfig() override {}
    std::string text;
};

// Every asset is the one file the input was written to.
class OneCachedAsset final : public Brask::Tezra::Platform::ICloudAssetLoader {
public:
    // Matches the exact name only. With the name set to one asset, a request for the other gets
    // nullopt, so a single run feeds the input to one of the two records and leaves the other
    // without a file.
    std::optional<std::string> GetCachedAssetPath(const std::string& assetName) override {
        return assetName == name ? std::optional<std::string>(path) : std::nullopt;
    }
    // Neither success nor error is ever reported here or in DownloadAssets, so the cached path is
    // the only thing this loader delivers.
    void PrepareCache(const std::vector<std::string>&, std::function<void(bool)>,
                      std::function<void(const Brask::Tezra::Platform::CloudAssetError&)>,
                      std::function<void(float)>) override {}
    void DownloadAssets(const std::vector<std::string>&,
                        std::function<void(const std::unordered_map<std::string, std::string>&)>,
                        std::function<void(const Brask::Tezra::Platform::CloudAssetError&)>,
                        std::function<void(float)>) override {}
    std::string name;
    std::string path;
};

// Holds the one path shared by the initializer, CachedAsset and the exit handler. It is empty
// until LLVMFuzzerInitialize assigns it, which has to happen before the first input.
std::string& AssetPath() {
    static std::string path;
    return path;
}

void OfflineMode(std::string_view text) {
    auto app = std::make_shared<AppConfiguration>();
    app->text = std::string(text);
    Cloud::OfflineModeConfigurationProvider provider(app, nullptr, nullptr);
    const Cloud::OfflineModeConfiguration configuration = provider.Get();
    for (const Cloud::TimeoutConfiguration* pair :
         {&configuration.VantorLoginTimeout, &configuration.VantorAssetsTimeout, &configuration.GameServerTimeout}) {
        for (float seconds : {pair->LongTimeout, pair->ShortTimeout}) {
            // Both tests are needed: NaN compares false with everything, so "seconds <= 0" alone
            // would let it through, as it would positive infinity. 0.0 fails and 0.5 passes.
            if (!std::isfinite(seconds) || seconds <= 0.0f) Fuzz::Fail("a time-out in use is not a positive number");
        }
    }
}

void CachedAsset(const char* name, std::string_view text) {
    // The stream is a temporary, destroyed at the end of this statement, so the bytes are flushed
    // and the file closed before Initialize reads it. Truncating keeps the tail of a longer
    // earlier input out of this one, and binary mode writes the bytes unchanged.
    std::ofstream(AssetPath(), std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    OneCachedAsset loader;
    loader.name = name;
    loader.path = AssetPath();
    Cloud::VersionInformation information(
        std::make_shared<Brask::Tezra::Commons::Persistence::PlayerPrefsObjectStore>(), "2.12.0");
    information.Initialize(&loader);
    // A fixed instant instead of the clock keeps the date-dependent answers the same whenever an
    // input is replayed.
    const Runtime::DateTime now(2024, 6, 1, 0, 0, 0, Runtime::DateTimeKind::Utc);
    (void)information.ServerVersionInformation().GetTotalNumExistingLevels(now);
    (void)information.ServerVersionInformation().GetOldestLevelRelease();
    (void)information.ServerCardLevelInformation().GetHighestCardLevel(now);
    (void)information.ServerCardLevelInformation().GetOldestCardLevelRelease();
    (void)Cloud::VersionInformation::IsNewerVersionAvailable("2.12.0",
                                                             information.ServerVersionInformation().LatestVersion);
}

void Versions(Fuzz::Input& input) {
    const std::string_view first = input.TakeLine();
    const std::string_view second = input.Rest();
    using Brask::Tezra::Backend::VersionInformation;
    const bool newer = VersionInformation::IsNewerVersionAvailable(first, second);
    // "Newer" may hold in one order at most. Two equal versions should give false both ways and
    // pass.
    if (newer && VersionInformation::IsNewerVersionAvailable(second, first))
        Fuzz::Fail("each version is newer than the other");
    // A true answer requires both texts to parse. A false one proves nothing, so unreadable texts
    // are accepted there.
    if (newer && !(VersionInformation::TryParse(first) && VersionInformation::TryParse(second)))
        Fuzz::Fail("a version that does not read is compared");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    const char* folder = std::getenv("TMPDIR");
    // The process id keeps parallel fuzzing processes from overwriting each other's file: with
    // TMPDIR unset or empty, process 4211 uses /tmp/fuzz_asset_4211.
    AssetPath() = std::string(folder && *folder ? folder : "/tmp") + "/fuzz_asset_" + std::to_string(::getpid());
    // Registered after the line above has constructed the static string, so at exit the handler
    // runs before that string is destroyed.
    std::atexit([] { std::remove(AssetPath().c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    // The remainder maps every byte to a form, so no input is wasted: 7 gives 2, the card level
    // asset, and 4 or 9 reaches the default.
    switch (input.TakeByte() % 5) {
        case 0:
            OfflineMode(input.Rest());
            break;
        case 1:
            CachedAsset(Cloud::ServerVersionInformation::AssetName, input.Rest());
            break;
        case 2:
            CachedAsset(Cloud::ServerCardLevelInformation::AssetName, input.Rest());
            break;
        case 3:
            (void)Cloud::TEZRACloud::PushCampaignId(std::string(input.Rest()));
            break;
        default:
            Versions(input);
            break;
    }
    return 0;
}
