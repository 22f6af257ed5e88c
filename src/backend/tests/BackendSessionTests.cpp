// The backend session controller over a logged-in fake session manager and a scripted player
// session client: what it sends, in which order it hands the answers out, and how it fails.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The game-server model headers go before any Brask::Tezra::Commons declaration.
#include "backend/session/BackendSessionController.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "commons/persistence/InMemoryCollectionRepository.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"
#include "server/client/gateway/PlayerSessionClient.h"
#include "server/client/status/RestartApplicationService.h"
#include "server/client/status/ServerConfigController.h"
#include "server/client/status/ServerNotifications.h"
#include "server/client/config/ApiGatewayConfiguration.h"

#include "backend/tests/ComplianceFakes.h"
#include "runtime/text/CultureInfo.h"
#include "server/ports/ui/RestartPopup.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::Backend::Session {
namespace {

using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;
using ComplianceTests::FakeSessionManager;
namespace BackendSessionTestsModels = GameServer::Common::Models;

using BackendSessionTestsLog = std::shared_ptr<std::vector<std::string>>;

// Answers each call with the next answer set for it; a pending call waits on its source.
class BackendSessionTestsScriptedSessionClient final : public Gateway::Clients::IPlayerSessionClient {
public:
    // Each launch waits on the one shared source. A test may set the answer before the call, which
    // then returns a finished task, or afterwards to release a waiting controller. The
    // cancellation token is ignored.
    Runtime::Task<Sessions::LaunchSessionResponseV6> GetLaunchSessionAsync(Sessions::LaunchSessionRequest request,
                                                                           Runtime::CancellationToken) override {
        launches.push_back(request);
        return launch.Task();
    }
    // Gives each refresh a source of its own, so refreshes[i] answers refreshRequests[i]. The
    // source is made by the call, so a test can answer a refresh only after the controller has
    // sent it.
    Runtime::Task<Sessions::RefreshSessionResponseV5> GetRefreshSessionAsync(Sessions::RefreshSessionRequestV2 request,
                                                                             Runtime::CancellationToken) override {
        refreshRequests.push_back(request);
        auto source = std::make_shared<Runtime::TaskCompletionSource<Sessions::RefreshSessionResponseV5>>();
        refreshes.push_back(source);
        return source->Task();
    }

    std::vector<Sessions::LaunchSessionRequest> launches;
    std::vector<Sessions::RefreshSessionRequestV2> refreshRequests;
    // Can be completed once. A test that needs a second, different launch outcome has to put a new
    // source here first.
    Runtime::TaskCompletionSource<Sessions::LaunchSessionResponseV6> launch;
    std::vector<std::shared_ptr<Runtime::TaskCompletionSource<Sessions::RefreshSessionResponseV5>>> refreshes;
};

class BackendSessionTestsProvider final
    : public Online::IApiGatewayClientProvider<Gateway::Clients::IPlayerSessionClient> {
public:
    explicit BackendSessionTestsProvider(std::shared_ptr<Gateway::Clients::IPlayerSessionClient> client)
        : client(std::move(client)) {}
    // Hands out the same client on each call, so requests pile up in one place however often the
    // controller asks for it.
    std::shared_ptr<Gateway::Clients::IPlayerSessionClient> GetClient() override { return client; }
    std::shared_ptr<Gateway::Clients::IPlayerSessionClient> client;
};

// Every hand-out, in order, as one line each.
class BackendSessionTestsOwners final : public Social::IMailboxSessionData,
                                        public Social::IClanSessionData,
                                        public Store::IServerProductUpdate,
                                        public Pet::IHatchlingSessionData,
                                        public Pet::IFoodController,
                                        public Player::IPlayerSessionProfile,
                                        public Player::ISessionTweakData,
                                        public Notifications::IServerLocalNotificationProvider,
                                        public Competitive::IScoreTournamentActionable,
                                        public Events::IServerEventProvider {
public:
    // Turns up again in the refresh request, where the first test looks for it.
    std::vector<std::string> SegmentGroups() override { return {"group-a"}; }
    void SetMessages(std::vector<BackendSessionTestsModels::Mailbox::Message> messages) override {
        lines.push_back("messages " + std::to_string(messages.size()));
    }
    // Empty until a test sets clanId. Changing it between two refreshes shows which value each
    // request was built from.
    std::optional<Runtime::Guid> ClanId() override { return clanId; }
    void SetClanChests(std::vector<BackendSessionTestsModels::Clans::ClanChestProduct> chests) override {
        lines.push_back("clan chests " + std::to_string(chests.size()));
    }
    void UpdateProducts(std::vector<BackendSessionTestsModels::Products::InAppProduct> products) override {
        lines.push_back("products " + std::to_string(products.size()));
    }
    void UpdatePlayerHatchling(
        const std::optional<BackendSessionTestsModels::Hatchlings::PlayerHatchlingResponse>&) override {
        lines.push_back("hatchling");
    }
    // The flag is written as a word, so a line such as "food 7 quiet" shows both the amount and
    // that no visual update was wanted.
    void UpdatePlayerFood(int32_t food, bool disableVisualUpdate) override {
        lines.push_back("food " + std::to_string(food) + (disableVisualUpdate ? " quiet" : " shown"));
    }
    void UpdateDailyFood(
        const std::optional<GameServer::Common::Http::Hatchlings::HatchlingDailyFoodResponse>&) override {
        lines.push_back("daily food");
    }
    // This and the two food getters below report nothing stored; the tests look at what is pushed
    // to the owners, not at what is read back from them.
    std::optional<DailyFoodList> DailyFood() const override { return std::nullopt; }
    std::vector<FoodEntry> GetAllFoodBySource(FoodSource) const override { return {}; }
    std::optional<FoodEntry> GetFoodBySource(FoodSource) const override { return std::nullopt; }
    // Becomes HasPlayerProfile in the launch request.
    bool HasPlayer() override { return true; }
    void UpdatePrivatePlayerProfile(
        const std::optional<BackendSessionTestsModels::Players::PrivatePlayerProfile>&) override {
        lines.push_back("profile");
    }
    // This and the next two getters return values that differ from one another, so the launch
    // request shows which getter filled which field: "iap-b" in IapConfig, 3 in ClanChestAbGroup
    // and "food-c" in HatchlingDailyFoodConfig.
    std::string HatchlingIapConfig() override { return "iap-b"; }
    int32_t ClanChestGroup() override { return 3; }
    std::string HatchlingFoodGroup() override { return "food-c"; }
    // Missing bytes and an empty list both give "local notifications 0"; a line with a higher
    // number proves that data arrived.
    void SetServerLocalNotifications(const std::optional<std::vector<uint8_t>>& bytes) override {
        lines.push_back("local notifications " + std::to_string(bytes ? bytes->size() : 0));
    }
    void SetIsScoreTournamentActionable(bool actionable) override {
        lines.push_back(std::string("tournament ") + (actionable ? "yes" : "no"));
    }
    // Finishes at once, so handing out the events does not keep a refresh task open.
    Runtime::Task<void> SetActiveEvents(std::vector<BackendSessionTestsModels::Events::Event> events) override {
        lines.push_back("events " + std::to_string(events.size()));
        return Runtime::CompletedTask();
    }
    int32_t GetHoursSinceLastRefresh() override { return 0; }

    // One list for all the roles, which is what makes the order between different owners visible.
    // Tests clear it to look at a single refresh.
    std::vector<std::string> lines;
    std::optional<Runtime::Guid> clanId;
};

class BackendSessionTestsShownPopup final : public UI::IRestartApplicationPopupStack {
public:
    // Counts into the stack's own field by reference, so a view must not outlive the stack that
    // made it.
    class View final : public UI::IRestartApplicationPopupView {
    public:
        explicit View(int& shown) : m_shown(shown) {}
        Runtime::Task<void> Show() override {
            ++m_shown;
            return Runtime::CompletedTask();
        }

    private:
        int& m_shown;
    };
    // Creating a view leaves the count alone; the count rises in Show. A popup that is built but
    // not shown therefore still reads 0.
    std::shared_ptr<UI::IRestartApplicationPopupView> CreateAndInit() override { return std::make_shared<View>(shown); }
    int shown = 0;
};

// Reports German as language and "de_DE" as locale, but formats without local rules: 1234 becomes
// "1234", and the culture is the invariant one.
class BackendSessionTestsGerman final : public Frameworks::Localization::ILocale {
public:
    std::string ConvertNumberToString(int32_t number) override { return std::to_string(number); }
    std::string CurrentLocale() override { return "de_DE"; }
    Frameworks::Localization::SupportedLanguage GetLanguage() override {
        return Frameworks::Localization::SupportedLanguage::German;
    }
    const Runtime::CultureInfo& GetCultureInfo() override { return Runtime::CultureInfo::InvariantCulture(); }
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Wires a real controller to fakes the tests keep hold of. One owners object fills ten of the
// service slots, while the configs, notifications and restart services are the real classes.
// Members are initialized before the constructor body runs, so every pointer copied into the
// services is already set.
struct SessionController : ::testing::Test {
    SessionController() {
        BackendSessionServices services;
        // The session also decides whether the controller is offline. It is shared, so a test can
        // flip its offline flag after the controller exists.
        services.OfflineModeChecker = session;
        services.RestartApplicationService = restart;
        services.MailboxController = owners;
        services.ServerConfigController = configs;
        services.ServerProductController = owners;
        services.ServerNotificationController = notifications;
        services.HatchlingController = owners;
        services.FoodController = owners;
        services.PlayerController = owners;
        services.LocalNotifications = owners;
        services.ClanController = owners;
        services.ScoreTournamentController = owners;
        services.BirdIdCollectionRepository = birds;
        services.TweakDataConfiguration = owners;
        services.ApiGatewayConfigurationProvider = gateway;
        services.PlayerSessionClients = std::make_shared<BackendSessionTestsProvider>(client);
        services.ServerEventProvider = owners;
        controller = std::make_unique<BackendSessionController>(std::move(services));
    }
    // The error code overload keeps a failed removal from throwing out of a destructor, which
    // would end the test program.
    ~SessionController() override {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }

    // The sizes differ on purpose of the checks: 2 chests, 1 product, 7 food and 3 notification
    // bytes each leave a line that can be told from the others.
    static Sessions::LaunchSessionResponseV6 LaunchAnswer() {
        Sessions::LaunchSessionResponseV6 answer;
        // Config must be given a value before its region list is touched, since it starts out
        // without one.
        answer.Config = GameServer::Common::Http::Configs::ConfigResponse();
        answer.Config->RegionList.push_back({});
        answer.Config->RegionList.back().Id = "EU";
        answer.ClanChests.resize(2);
        answer.Products.resize(1);
        answer.HatchlingFood = 7;
        answer.LocalNotifications = std::vector<uint8_t>{1, 2, 3};
        return answer;
    }
    // The number of events tells one answer from another in the recorded lines: RefreshAnswer(2)
    // ends in "events 2". The rest is the same for each call.
    static Sessions::RefreshSessionResponseV5 RefreshAnswer(size_t events) {
        Sessions::RefreshSessionResponseV5 answer;
        answer.ScheduledEvents.resize(events);
        answer.HasTournamentNotification = true;
        answer.Birds.resize(2);
        answer.Messages.resize(1);
        return answer;
    }

    std::shared_ptr<FakeSessionManager> session = std::make_shared<FakeSessionManager>();
    std::shared_ptr<BackendSessionTestsShownPopup> popups = std::make_shared<BackendSessionTestsShownPopup>();
    std::shared_ptr<Online::RestartApplicationService> restart =
        std::make_shared<Online::RestartApplicationService>(popups);
    std::shared_ptr<BackendSessionTestsOwners> owners = std::make_shared<BackendSessionTestsOwners>();
    std::shared_ptr<Online::ServerConfigController> configs =
        std::make_shared<Online::ServerConfigController>(nullptr, nullptr, [] { return std::string(); });
    // A new Guid in the name gives each test its own directory, so files of one run are not read
    // by another. It has to stand above notifications, whose initializer uses it.
    std::string directory =
        (std::filesystem::temp_directory_path() / ("session-notifications-" + Runtime::Guid::NewGuid().ToString()))
            .string();
    std::shared_ptr<Online::ServerNotificationController> notifications =
        std::make_shared<Online::ServerNotificationController>(
            nullptr, nullptr, nullptr, nullptr, std::make_shared<BackendSessionTestsGerman>(),
            std::make_shared<Online::ServerNotificationsDataCache>(std::make_shared<FakeDebugLogger>(), directory,
                                                                   true));
    std::shared_ptr<
        Commons::Repositories::Collections::InMemoryCollectionRepository<GameServer::Common::Models::Costumes::BirdId>>
        birds = std::make_shared<Commons::Repositories::Collections::InMemoryCollectionRepository<
            GameServer::Common::Models::Costumes::BirdId>>();
    std::shared_ptr<FakeConfigurationDataProvider<Online::ApiGatewayConfiguration>> gateway =
        std::make_shared<FakeConfigurationDataProvider<Online::ApiGatewayConfiguration>>();
    std::shared_ptr<BackendSessionTestsScriptedSessionClient> client =
        std::make_shared<BackendSessionTestsScriptedSessionClient>();
    // Declared last and so destroyed first, before the fixture lets go of the fakes the controller
    // works with.
    std::unique_ptr<BackendSessionController> controller;
};

// Follows one complete start: both requests go out together, the answers arrive in the wrong
// order, and the data still comes out launch first.
TEST_F(SessionController, TheFirstRefreshStartsTheSessionAndHandsTheLaunchDataOutBeforeTheRefreshData) {
    Runtime::Task<void> refresh = controller->RefreshAsync();
    ASSERT_EQ(client->launches.size(), 1u);
    // Neither request has been answered yet, so the refresh was sent without waiting for the
    // launch.
    ASSERT_EQ(client->refreshRequests.size(), 1u);
    const Sessions::LaunchSessionRequest& launch = client->launches[0];
    ASSERT_TRUE(launch.ProductRequest.has_value());
    EXPECT_EQ(launch.ProductRequest->IapConfig, "iap-b");
    EXPECT_EQ(launch.ProductRequest->Source, BackendSessionTestsModels::Products::IapSource::FoodShop);
    EXPECT_EQ(launch.ClanChestAbGroup, 3);
    EXPECT_EQ(launch.HatchlingDailyFoodConfig, "food-c");
    EXPECT_TRUE(launch.HasPlayerProfile);
    EXPECT_FALSE(launch.DisableConfigs);
    // No clan id was set on the owners, and the request leaves the field empty instead of sending
    // a made-up id.
    EXPECT_FALSE(client->refreshRequests[0].ClanId.has_value());
    EXPECT_EQ(client->refreshRequests[0].SegmentGroups, (std::vector<std::string>{"group-a"}));

    // The refresh answers first; nothing is handed out before the launch answer.
    client->refreshes[0]->SetResult(RefreshAnswer(2));
    // The refresh answer is held back, because applying it now would put its data in front of the
    // launch data.
    EXPECT_TRUE(owners->lines.empty());
    client->launch.SetResult(LaunchAnswer());
    ASSERT_TRUE(refresh.IsCompletedSuccessfully());
    // The first six lines come from the launch answer, and "tournament yes", "hatchling" and
    // "events 2" from the refresh answer. The messages are missing here, as they are still being
    // held.
    EXPECT_EQ(owners->lines,
              (std::vector<std::string>{"clan chests 2", "products 1", "food 7 quiet", "daily food", "profile",
                                        "local notifications 3", "tournament yes", "hatchling", "events 2"}));
    EXPECT_EQ(configs->GetRegions().front().Id, "EU");
    // The birds of the refresh answer go to a repository and leave no line, so they are checked
    // there.
    EXPECT_EQ(birds->Get().Count(), 2u);
    EXPECT_TRUE(controller->HasStartedUp());

    // The start's messages wait for the cloud sync, once.
    controller->InitAfterCloudSync();
    // The second call must not deliver again; the count below stays at one.
    controller->InitAfterCloudSync();
    EXPECT_EQ(owners->lines.back(), "messages 1");
    EXPECT_EQ(std::count(owners->lines.begin(), owners->lines.end(), "messages 1"), 1);
}

TEST_F(SessionController, ALaterRefreshSendsOnlyARefreshAndAppliesItAfterTheBackgroundWork) {
    // With the launch answered in advance, the start is complete as soon as its refresh answer is
    // set.
    client->launch.SetResult(LaunchAnswer());
    Runtime::Task<void> start = controller->RefreshAsync();
    client->refreshes[0]->SetResult(RefreshAnswer(1));
    ASSERT_TRUE(start.IsCompletedSuccessfully());
    // Drops the lines of the start, so the comparison further down covers the second refresh
    // alone.
    owners->lines.clear();

    Runtime::TaskCompletionSource<void> background;
    // The task is still pending when the next refresh begins, which makes that refresh wait for
    // it.
    controller->TrackBackgroundTask(background.Task());
    owners->clanId = Runtime::Guid::NewGuid();
    Runtime::Task<void> refresh = controller->RefreshAsync();
    // Still one launch: a session that has started sends no second one.
    EXPECT_EQ(client->launches.size(), 1u);
    ASSERT_EQ(client->refreshRequests.size(), 2u);
    EXPECT_EQ(client->refreshRequests[1].ClanId, owners->clanId);
    Sessions::RefreshSessionResponseV5 noEvents = RefreshAnswer(0);
    noEvents.HasTournamentNotification = false;
    // Five messages against the start's one, so the final line shows which of the two answers the
    // mailbox was given.
    noEvents.Messages.resize(5);
    client->refreshes[1]->SetResult(noEvents);
    // The server has answered, but nothing is applied while the background task is open.
    EXPECT_TRUE(owners->lines.empty());
    background.SetResult();
    ASSERT_TRUE(refresh.IsCompletedSuccessfully());
    // An empty event list is handed out too, as "events 0", so an owner can drop events that have
    // ended.
    EXPECT_EQ(owners->lines, (std::vector<std::string>{"tournament no", "hatchling", "events 0"}));
    // The mailbox gets the start's messages; the later answer is not kept for it.
    controller->InitAfterCloudSync();
    // A reading of "messages 5" here would mean that the later answer had replaced the held
    // messages.
    EXPECT_EQ(owners->lines.back(), "messages 1");
}

// The launch answer asks for a restart. Its own data is still handed out, but the refresh task
// stays open and the refresh answer goes unused.
TEST_F(SessionController, ARestartRequestShowsThePopupAndHoldsTheRefreshData) {
    Sessions::LaunchSessionResponseV6 answer = LaunchAnswer();
    answer.RestartRequired = true;
    client->launch.SetResult(answer);
    Runtime::Task<void> refresh = controller->RefreshAsync();
    client->refreshes[0]->SetResult(RefreshAnswer(1));
    EXPECT_TRUE(restart->IsRestartRequested());
    EXPECT_EQ(popups->shown, 1);
    EXPECT_FALSE(refresh.IsCompleted());
    // This is the last launch line. Applied refresh data would have added "tournament yes" and
    // more behind it.
    EXPECT_EQ(owners->lines.back(), "local notifications 3");
}

// Offline calls finish successfully without sending anything, so a caller cannot read success as
// proof that a session exists; HasStartedUp tells that.
TEST_F(SessionController, OfflineNothingIsSentAndConfigsFromBlueprintsAskTheServerToLeaveThemOut) {
    session->offline = true;
    EXPECT_TRUE(controller->RefreshAsync().IsCompletedSuccessfully());
    EXPECT_TRUE(controller->StartupAsync().IsCompletedSuccessfully());
    EXPECT_TRUE(client->launches.empty());
    EXPECT_TRUE(client->refreshRequests.empty());
    EXPECT_FALSE(controller->HasStartedUp());

    session->offline = false;
    gateway->value.LoadConfigsFromBlueprints = true;
    (void)controller->RefreshAsync();
    // Exactly one launch, so the offline calls left nothing queued up to be sent later.
    ASSERT_EQ(client->launches.size(), 1u);
    // The blueprint setting is read when the request is built, as it was changed after the
    // controller was made. It marks the launch request; the refresh request beside it stays
    // unmarked.
    EXPECT_TRUE(client->launches[0].DisableConfigs);
    EXPECT_FALSE(client->refreshRequests[0].DisableConfigs);
}

TEST_F(SessionController, AFailedStartLeavesTheSessionNotStartedAndTheNextRefreshStartsAgain) {
    Runtime::Task<void> refresh = controller->RefreshAsync();
    client->launch.SetException(std::make_exception_ptr(Runtime::InvalidOperationException("no server")));
    // The failed launch does not reach the caller: the task ends normally, and the missing start
    // shows in HasStartedUp and in the empty lines.
    EXPECT_TRUE(refresh.IsCompletedSuccessfully());
    EXPECT_TRUE(owners->lines.empty());
    EXPECT_FALSE(controller->HasStartedUp());
    // The refresh sent with the failed launch is answered late. Its data must not be applied,
    // because no launch data came before it.
    client->refreshes[0]->SetResult(RefreshAnswer(1));
    EXPECT_TRUE(owners->lines.empty());

    // The old source already holds the exception and cannot be completed again, so the retry needs
    // a new one.
    client->launch = {};
    client->launch.SetResult(LaunchAnswer());
    Runtime::Task<void> again = controller->RefreshAsync();
    EXPECT_EQ(client->launches.size(), 2u);
    // Index 1, because the refresh of the failed start took index 0.
    client->refreshes[1]->SetResult(RefreshAnswer(1));
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_TRUE(controller->HasStartedUp());
}

TEST_F(SessionController, AFailedBackgroundTaskStopsOnlyTheRefreshThatReportedIt) {
    client->launch.SetResult(LaunchAnswer());
    (void)controller->RefreshAsync();
    client->refreshes[0]->SetResult(RefreshAnswer(1));
    // The task has already failed when it is handed over, so the next refresh meets the failure as
    // soon as it looks at the background work.
    controller->TrackBackgroundTask(
        Runtime::FromException<void>(std::make_exception_ptr(Runtime::InvalidOperationException("background"))));
    owners->lines.clear();

    Runtime::Task<void> stopped = controller->RefreshAsync();
    client->refreshes[1]->SetResult(RefreshAnswer(1));
    // The refresh ends without an exception but drops its answer; the empty lines below are the
    // sign that it stopped.
    EXPECT_TRUE(stopped.IsCompletedSuccessfully());
    EXPECT_TRUE(owners->lines.empty());

    // The failure was used up by the refresh before. This one applies its answer in full, so a
    // single failed task does not block the session for good.
    Runtime::Task<void> next = controller->RefreshAsync();
    client->refreshes[2]->SetResult(RefreshAnswer(1));
    EXPECT_TRUE(next.IsCompletedSuccessfully());
    EXPECT_EQ(owners->lines, (std::vector<std::string>{"tournament yes", "hatchling", "events 1"}));
}

}  // namespace
}  // namespace Brask::Tezra::Backend::Session
