/*
 * Tests the server configuration, the notification images and choice, and the restart prompt, with
 * fakes in place of the services around them. Configuration and popup tests finish within the
 * calls, because their fakes return completed tasks. The image tests need a frame loop and a
 * scripted HTTP server, since a download advances only while the loop is stepped. The notification
 * fixture also owns a cache folder and the device preferences a test sets, and removes both at its
 * end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Texture2D.h"
#include "runtime/File.h"
#include "runtime/Guid.h"
#include "runtime/text/CultureInfo.h"
#include "server/client/rest/PlayerServices.h"
#include "server/client/rest/tests/RestTestSupport.h"
#include "server/client/status/RestartApplicationService.h"
#include "server/client/status/ServerConfigController.h"
#include "server/client/status/ServerNotifications.h"
#include "server/ports/backend/ClanFeatureAccess.h"
#include "server/ports/player/ServerNotificationFacts.h"
#include "server/ports/ui/RestartPopup.h"

namespace {

using namespace Brask::Tezra::Online;
using Brask::Tezra::Frameworks::Localization::SupportedLanguage;
using Brask::Tezra::Online::Testing::Answer;
namespace Configs = Brask::Tezra::GameServer::Common::Models::Configs;
namespace ConfigsHttp = Brask::Tezra::GameServer::Common::Http::Configs;

const std::string OnePixelPng = [] {
    const unsigned char bytes[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
                                   0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
                                   0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54, 0x78,
                                   0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x00, 0x05, 0x00, 0x01, 0xff, 0x89, 0x99,
                                   0x3d, 0x1d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    // The length is passed because the data holds zero bytes, at the first of which a plain C
    // string would end.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof(bytes));
}();

// Answers each GetConfigs with the given response.
class ConfigService final : public IConfigService {
public:
    HttpResponse<ConfigsHttp::ConfigResponse> Answer;
    int Calls = 0;
    RestTask<ConfigsHttp::ConfigResponse> GetConfigs() override {
        ++Calls;
        // The task is already complete, so the tests read Result without running a loop.
        return BraskTask<HttpResponse<ConfigsHttp::ConfigResponse>>::FromResult(Answer);
    }
};

class LoggedIn final : public Brask::Tezra::Player::ILoggedInPlayerRegion {
public:
    std::optional<std::string> Region;
    std::optional<std::string> LoggedInPlayerRegionId() override { return Region; }
};

// The name is built from the id, so "DE" gives "DE name" and differs from the fallback's name.
Configs::Region MakeRegion(std::string id) {
    Configs::Region region;
    region.Id = std::move(id);
    region.Name = region.Id + " name";
    return region;
}

TEST(ServerConfig, RegionsFallBackToTheDefaultRegion) {
    auto service = std::make_shared<ConfigService>();
    auto player = std::make_shared<LoggedIn>();
    std::string country;
    // The country is captured by reference and asked for at lookup time, so the loop below can
    // change it without building a new controller.
    ServerConfigController controller(service, player, [&] { return country; });

    // Before SetConfigs there is no list to search, yet callers still get one usable region and a
    // list of one.
    EXPECT_EQ(controller.GetUserRegion().Id, "INTERNATIONAL") << "no configuration";
    ASSERT_EQ(controller.GetRegions().size(), 1u);
    EXPECT_EQ(controller.GetRegions()[0].Name, "International");

    ConfigsHttp::ConfigResponse configs;
    configs.RegionList = {MakeRegion("DE"), MakeRegion("US")};
    controller.SetConfigs(configs);
    EXPECT_EQ(controller.State(), ServerConfigState::ConfigStateValid);

    struct Case {
        std::optional<std::string> playerRegion;
        std::string country;
        std::string expected;
    };
    // A player region that is set decides alone: "de" with country "US" gives the default region,
    // not US. The country code counts only when the player has no region.
    const Case cases[] = {
        {std::nullopt, "", "INTERNATIONAL"},  // no player, no country code
        {std::nullopt, "US", "US"},
        {std::nullopt, "us", "INTERNATIONAL"},  // case counts
        {std::string("DE"), "US", "DE"},        // the player's region wins
        {std::string("de"), "US", "INTERNATIONAL"},
    };
    for (const Case& c : cases) {
        player->Region = c.playerRegion;
        country = c.country;
        EXPECT_EQ(controller.GetUserRegion().Id, c.expected) << c.playerRegion.value_or("-") << " " << c.country;
    }
    // Ids are compared exactly, so "De" does not find "DE".
    EXPECT_EQ(controller.GetRegionForIdentifier("De").Id, "INTERNATIONAL");
    // The default region is handed out on a miss but not added to the configured list, which keeps
    // its two entries.
    EXPECT_EQ(controller.GetRegions().size(), 2u);
}

TEST(ServerConfig, CheckConfigsFetchesOnlyWithoutAValidConfiguration) {
    auto service = std::make_shared<ConfigService>();
    // No player service is given: this test never asks for the user's region.
    ServerConfigController controller(service, nullptr, [] { return std::string(); });
    service->Answer.Error = DetailedErrorResponse{};
    // A failed fetch does not throw here; it completes with the state still None, which lets the
    // next check try again.
    auto failed = controller.CheckConfigs();
    ASSERT_TRUE(failed->IsCompleted());
    EXPECT_EQ(failed->Result(), ServerConfigState::ConfigStateNone);
    // Reading a configuration that has not arrived throws, so callers have to check the state
    // first.
    EXPECT_THROW(controller.GetTournamentConfig(), Runtime::InvalidOperationException);

    // Clearing the error is enough for a valid state, although the rest of the response is left at
    // its defaults.
    service->Answer.Error.reset();
    auto fetched = controller.CheckConfigs();
    EXPECT_EQ(fetched->Result(), ServerConfigState::ConfigStateValid);
    EXPECT_EQ(controller.CheckConfigs()->Result(), ServerConfigState::ConfigStateValid);
    // The failed check makes call 1, the successful one call 2, and the third check finds the
    // valid state and makes none.
    EXPECT_EQ(service->Calls, 2) << "a valid configuration is not fetched again";
}

TEST(NotificationUrls, TheLanguageThenDefaultThenNothing) {
    Configs::Notification notification;
    EXPECT_EQ(NotificationExtensions::GetDownloadUrl(notification, SupportedLanguage::German), "");
    // German has no entry of its own here and takes the default, while English finds its own.
    // Without a default entry, further down, German gets the empty text and not the English image.
    notification.Assets = {{"english", "https://x/en.png"}, {"default", "https://x/default.png"}};
    EXPECT_EQ(NotificationExtensions::GetDownloadUrl(notification, SupportedLanguage::German), "https://x/default.png");
    EXPECT_EQ(NotificationExtensions::GetDownloadUrl(notification, SupportedLanguage::English), "https://x/en.png");
    notification.Assets = {{"english", "https://x/en.png"}};
    EXPECT_EQ(NotificationExtensions::GetDownloadUrl(notification, SupportedLanguage::German), "");
}

TEST(NotificationUrls, TheCacheFileIsTheUpperCaseMd5OfTheUtf16Units) {
    // The expected name starts with zeros, so a hash printed without two digits for each byte
    // would come out shorter than 32 characters and fail.
    EXPECT_EQ(ServerNotificationsDataCache::HashOf("https://cdn.example/a.png"), "0000A6B69355BCC1A2634DE7ED2D22F0");
}

// One object plays both access checks and is passed to the controller twice. As set here, clan
// events are allowed and the bootcamp is not.
class Switches final : public Brask::Tezra::Backend::IClanFeatureAccessCheck,
                       public Brask::Tezra::Player::IDailyScoreChallengeSwitch {
public:
    bool Clan = true;
    bool Daily = false;
    bool HasClanAccess() override { return Clan; }
    bool DailyScoreChallengeEnabled() override { return Daily; }
};

class German final : public Brask::Tezra::Frameworks::Localization::ILocale {
public:
    std::string ConvertNumberToString(int32_t number) override { return std::to_string(number); }
    std::string CurrentLocale() override { return "de_DE"; }
    // Make stores just a "default" asset, so with this language each image address is found
    // through the fallback.
    SupportedLanguage GetLanguage() override { return SupportedLanguage::German; }
    const Runtime::CultureInfo& GetCultureInfo() override { return Runtime::CultureInfo::InvariantCulture(); }
};

// Builds a controller over a real image cache in a folder of its own, with a fixed clock and a
// local HTTP server. The controller's initializer reads the time, switches and cache members, so
// these have to stay declared above it.
struct Notifications : ::testing::Test {
    Engine::EngineLoop loop;
    Testing::RestServer server;
    // A new Guid for each test keeps a run from finding images another one left behind.
    std::string directory =
        (std::filesystem::temp_directory_path() / ("notification-cache-" + Runtime::Guid::NewGuid().ToString()))
            .string();
    std::shared_ptr<Testing::FakeDebugLogger> logger = std::make_shared<Testing::FakeDebugLogger>();
    // The last argument allows plain http to a loopback host; without it the cache refuses the
    // test server's addresses.
    std::shared_ptr<ServerNotificationsDataCache> cache =
        std::make_shared<ServerNotificationsDataCache>(logger, directory, true);
    std::shared_ptr<Switches> switches = std::make_shared<Switches>();
    std::shared_ptr<Brask::Tezra::Commons::ServerTime::Testing::FakeServerTime> time =
        std::make_shared<Brask::Tezra::Commons::ServerTime::Testing::FakeServerTime>(
            Runtime::DateTime(2026, 6, 1, 12, 0, 0, Runtime::DateTimeKind::Utc));
    // The notification service is null because the tests hand lists to SetNotifications
    // themselves. RefreshNotifications is not called on this controller.
    ServerNotificationController controller{nullptr, time, switches, switches, std::make_shared<German>(), cache};
    std::vector<std::string> seenKeys;

    // The error_code overload does not report a failed removal by throwing, which matters in a
    // destructor. The preference keys are removed too, since they live outside the fixture and
    // would outlast it.
    ~Notifications() override {
        std::error_code error;
        std::filesystem::remove_all(directory, error);
        for (const std::string& key : seenKeys) Engine::PlayerPrefs::DeleteKey(key);
    }

    // The window reaches one hour to each side of the clock: at 12:00 it runs from 11:00 to 13:00.
    // A test that needs a notification outside it moves the times afterwards.
    Configs::Notification Make(std::string image,
                               Configs::NotificationAction action = Configs::NotificationAction::None) {
        Configs::Notification notification;
        notification.Id = Runtime::Guid::NewGuid();
        notification.StartTimeUtc = time->now.AddHours(-1);
        notification.EndTimeUtc = time->now.AddHours(1);
        notification.GoToAction = action;
        notification.Assets = {{"default", std::move(image)}};
        return notification;
    }
    // Steps the loop so that the download can advance, and sleeps so that the server has real time
    // to answer. It gives up after 4000 rounds, at least 4 s of real time and 80 s of loop time,
    // and then returns false instead of hanging.
    bool Finish(const std::shared_ptr<NotificationImageRequest>& request) {
        for (int i = 0; i < 4000 && request->status == Brask::Tezra::Server::NotificationResourceStatus::Pending; ++i) {
            loop.Step(0.02);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return request->status != Brask::Tezra::Server::NotificationResourceStatus::Pending;
    }
};

using Status = Brask::Tezra::Server::NotificationResourceStatus;

TEST_F(Notifications, ImagesDownloadOnceDecodeBeforeCachingAndServeFromTheCache) {
    server.Script({{200, OnePixelPng}});
    // The test never calls StartDownloads itself, so Initialize has to set the downloads going or
    // Finish would return false.
    controller.Initialize();
    const std::string url = server.Base() + "img.png";
    auto first = cache->FetchFromUrl(url);
    // Compares the pointers: both callers must hold the same request object, so one download
    // completes it for both.
    EXPECT_EQ(cache->FetchFromUrl(url), first) << "a waiting request is reused";
    ASSERT_TRUE(Finish(first));
    EXPECT_EQ(first->status, Status::Ok);
    ASSERT_TRUE(first->value);
    EXPECT_EQ(first->value->Width(), 1);
    ASSERT_TRUE(Runtime::File::Exists(cache->CacheFilePath(url)));
    const auto saved = Runtime::File::ReadAllBytes(cache->CacheFilePath(url));
    // Asserted first, because the next line reads bytes 1 to 3 and a shorter file would be read
    // past its end.
    ASSERT_GT(saved.size(), 8u);
    EXPECT_EQ(std::string(saved.begin() + 1, saved.begin() + 4), "PNG") << "kept as PNG";

    auto cached = cache->FetchFromUrl(url);
    EXPECT_EQ(cached->status, Status::Ok) << "served from the file";
    // Three fetches of this address have been made by now, and the server saw one request: the
    // second shared the waiting request, the third read the file.
    EXPECT_EQ(server.Sent().size(), 1u);

    // A status of 200 is not enough: the body has to decode as an image before the request is Ok
    // or a file is written.
    server.Script({{200, "not an image"}});
    auto bad = cache->FetchFromUrl(server.Base() + "bad.png");
    ASSERT_TRUE(Finish(bad));
    EXPECT_EQ(bad->status, Status::Failed);
    EXPECT_FALSE(Runtime::File::Exists(cache->CacheFilePath(server.Base() + "bad.png")));

    server.Script({{404, ""}});
    auto missing = cache->FetchFromUrl(server.Base() + "missing.png");
    ASSERT_TRUE(Finish(missing));
    EXPECT_EQ(missing->status, Status::Failed);
}

TEST_F(Notifications, OnlySecureImageAddressesAreRequested) {
    controller.Initialize();
    // This cache leaves loopback http at its default, off, so it must refuse even the test
    // server's address that the fixture's cache accepts. It is a plain local object without a
    // shared owner, which will do because the test never starts its downloads.
    ServerNotificationsDataCache strict(logger, directory);
    for (const std::string& url : {std::string("http://cdn.example/a.png"), server.Base() + "img.png",
                                   std::string("file:///etc/passwd"), std::string("")}) {
        auto request = strict.FetchFromUrl(url);
        // Read straight after the call, with no frame between: a refusal is decided inside
        // FetchFromUrl.
        EXPECT_EQ(request->status, Status::Failed) << url;
    }
    EXPECT_EQ(strict.QueueLength(), 0u);
    loop.RunFrames(5, 0.02);
    EXPECT_TRUE(server.Sent().empty());
}

TEST_F(Notifications, StoringAListPrunesTheCacheAndAnEmptyListDeletesIt) {
    const std::string kept = "https://cdn.example/kept.png";
    // Written straight to the path the cache computes, as if an earlier run had saved it. The
    // folder exists because the cache's constructor makes it.
    Runtime::File::WriteAllBytes(cache->CacheFilePath(kept),
                                 std::vector<uint8_t>(OnePixelPng.begin(), OnePixelPng.end()));
    Runtime::File::WriteAllBytes(cache->CacheFilePath("https://cdn.example/old.png"), {1, 2, 3});

    // Storing the list does the pruning within the call, so the files are checked without stepping
    // the loop.
    controller.SetNotifications(std::vector<Configs::Notification>{Make(kept)});
    EXPECT_TRUE(Runtime::File::Exists(cache->CacheFilePath(kept)));
    EXPECT_FALSE(Runtime::File::Exists(cache->CacheFilePath("https://cdn.example/old.png")));
    EXPECT_EQ(cache->QueueLength(), 0u) << "the kept image is served from the cache";

    // This is a list that is present but empty, and it removes the folder itself, not just the
    // files in it.
    controller.SetNotifications(std::vector<Configs::Notification>{});
    EXPECT_FALSE(std::filesystem::exists(directory));
}

TEST_F(Notifications, TheActiveNotificationIsTheFirstAllowedOneInsideItsWindowNotYetSeen) {
    auto bootcamp = Make("https://cdn.example/1.png", Configs::NotificationAction::OpenAquilorBootcamp);
    auto clanEvent = Make("https://cdn.example/2.png", Configs::NotificationAction::OpenClanEvent);
    auto later = Make("https://cdn.example/3.png");
    later.StartTimeUtc = time->now.AddHours(2);
    later.EndTimeUtc = time->now.AddHours(3);
    auto ended = Make("https://cdn.example/4.png");
    // The window is now 11:00 to 12:00 and the clock stands at exactly 12:00, so this one is
    // already over.
    ended.EndTimeUtc = time->now;  // the end is outside
    auto seenOnce = Make("https://cdn.example/5.png");
    seenOnce.ViewOnce = true;
    // Noted before the preference is set, so the fixture's destructor removes it even when a later
    // check ends the test early.
    seenKeys.push_back(ServerNotificationController::SeenKeyPrefix + seenOnce.Id->ToString());
    Engine::PlayerPrefs::SetInt(seenKeys.back(), 1);
    auto plain = Make("https://cdn.example/6.png");

    EXPECT_FALSE(controller.HasViewableServerNotification()) << "no list";
    // The order matters, since the first match wins: bootcamp, clan event, three that never
    // qualify, then the plain one.
    controller.SetNotifications(std::vector<Configs::Notification>{bootcamp, clanEvent, later, ended, seenOnce, plain});
    // The switches change after the list is stored, so the choice has to be made at each call.
    // With both off the sixth entry wins, opening the clans moves it to the second, and the daily
    // challenge to the first.
    switches->Clan = false;
    ASSERT_TRUE(controller.GetActiveNotification().has_value());
    EXPECT_EQ(controller.GetActiveNotification()->Id, plain.Id) << "the bootcamp is off, the clans are closed";
    switches->Clan = true;
    EXPECT_EQ(controller.GetActiveNotification()->Id, clanEvent.Id);
    switches->Daily = true;
    EXPECT_EQ(controller.GetActiveNotification()->Id, bootcamp.Id);

    // Each of the three fails for its own reason, not yet begun, over, or seen, so a list that is
    // not empty can still have nothing to show.
    controller.SetNotifications(std::vector<Configs::Notification>{later, ended, seenOnce});
    EXPECT_FALSE(controller.HasViewableServerNotification());
}

// One object is both the popup stack and the popup it creates, so a single counter records what
// was shown.
class RecordingPopups final : public Brask::Tezra::UI::IRestartApplicationPopupStack,
                              public Brask::Tezra::UI::IRestartApplicationPopupView {
public:
    int Shown = 0;
    std::shared_ptr<Brask::Tezra::UI::IRestartApplicationPopupView> CreateAndInit() override {
        // Shares no ownership: the pointer is built on an empty owner and merely refers to this
        // object. The test's own pointer must therefore outlive each use of the view.
        return std::shared_ptr<Brask::Tezra::UI::IRestartApplicationPopupView>(std::shared_ptr<void>(), this);
    }
    Runtime::Task<void> Show() override {
        ++Shown;
        // The popup is finished at once, so a task that stays open in the test is held open by the
        // service, not by the popup.
        return Runtime::CompletedTask();
    }
};

TEST(RestartPrompt, WithoutARequestNothingShowsAndAfterOneTheCallerWaits) {
    auto popups = std::make_shared<RecordingPopups>();
    RestartApplicationService service(popups);
    auto none = service.TryShowRestartApplicationPopup();
    EXPECT_TRUE(none.IsCompletedSuccessfully());
    EXPECT_EQ(popups->Shown, 0);

    service.RequestRestartApplication();
    auto waiting = service.TryShowRestartApplicationPopup();
    EXPECT_EQ(popups->Shown, 1);
    EXPECT_FALSE(waiting.IsCompleted());
    // The request is not used up by the first popup: this second call shows another, and its
    // caller waits as well.
    auto again = service.TryShowRestartApplicationPopup();
    EXPECT_EQ(popups->Shown, 2) << "every later call shows another popup";
    EXPECT_FALSE(again.IsCompleted());
}

}  // namespace
