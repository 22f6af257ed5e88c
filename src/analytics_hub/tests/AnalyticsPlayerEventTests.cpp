// The hub's events of the player's things, of clans and settings, and of the diagnostics: what
// each logs and what it remembers.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analytics/telemetry/TelemetryEvents.h"
#include "analytics_hub/tests/AnalyticsHubTestSupport.h"
#include "audio/events/AudioEvents.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/diagnostics/CrashReportedEventArgs.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "costumes/CostumeEvents.h"
#include "engine/PlayerPrefs.h"
#include "platform/events/MuteEvents.h"
#include "platform/events/NotificationEvents.h"
#include "platform/events/RateAppEvents.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerProgress.h"
#include "player/document/SmallSections.h"
#include "player/ports/costumes/CostumeSlingshotServices.h"
#include "profile/events/ProfileEvents.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/ports/analytics/RewardAnalytics.h"
#include "social/clans/ClanEvents.h"
#include "store/billing/LoyaltyEvents.h"
#include "store/billing/LoyaltyProgramController.h"
#include "ui/core/GUIPopup.h"
#include "ui/ports/player/PlayerEvents.h"

namespace Brask::Tezra::Analytics::Hub {
namespace {

using namespace HubTestSupport;
namespace fs = std::filesystem;

// Tests here send events over the bus, or in a few cases call the hub directly, and then check the
// recorded entry: its values, its keys and sometimes their order. Some also check posted
// milestones, counters in the player's progress or flags the hub keeps. The fakes take the place
// of the player's services; SetUp hands them to the hub once and the fixture keeps its own
// pointers, so a test steers the hub by changing a fake before it sends. This first fake is both
// the loyalty document and the tweak configuration, and so is passed twice to the loyalty
// controller.
class PlayerEventTestsLoyaltyData final
    : public Commons::Persistence::IPersistentDataProvider<Player::PersistentLoyaltyData>,
      public Commons::Configuration::Testing::FakeConfigurationDataProvider<Configuration::TweakDataConfiguration> {
public:
    std::shared_ptr<Player::PersistentLoyaltyData> Value() const override { return loyalty; }
    std::shared_ptr<Player::PersistentLoyaltyData> loyalty = std::make_shared<Player::PersistentLoyaltyData>();
};

// Answers with fixed values except for the number of completed sets, the one a test controls.
class PlayerEventTestsCostumes final : public Costumes::ICostumeSetController {
public:
    std::vector<std::string> GetAllSetIds() override { return {}; }
    std::vector<std::string> GetAllAvailableBasicSetIds() override { return {}; }
    bool HatSetIsIncludedForSlingshotUpgrades(const std::string&) override { return false; }
    void OnPlayerDataReset() override {}
    bool IsEntireBasicSetOwned(const std::string&) override { return false; }
    int32_t GetCompletedSetsCount() override { return completed; }
    // Has to be set before the event is sent, since the event itself carries the set's id and no
    // count.
    int32_t completed = 0;
};

// Offers the progress without a whole document. The hub counts clan joins in this progress, where
// the test can read them.
class PlayerEventTestsDocument final : public Player::IPlayerDocumentProvider {
public:
    std::shared_ptr<::PlayerData> GetDocument() override { return nullptr; }
    std::shared_ptr<Player::PlayerProgress> GetProgress() override { return progress; }
    std::shared_ptr<Player::PlayerProgress> progress = std::make_shared<Player::PlayerProgress>();
};

// Keeps the calls that pass a context struct. The overloads with loose strings drop theirs, so a
// popup reported through them would leave both lists empty.
class RecordingPopups final : public IPopupAnalytics {
public:
    void LogPopupShown(const PopupShownContext& context) override { shown.push_back(context); }
    void LogPopupShown(const std::string&, int32_t) override {}
    void LogPopupClosed(const PopupClosedContext& context) override { closed.push_back(context); }
    void LogPopupClosed(const std::string&, int32_t, const std::string&) override {}
    std::vector<PopupShownContext> shown;
    std::vector<PopupClosedContext> closed;
};

// The hub launched over fresh device preferences, with the player's services of its own.
class PlayerEventTests : public AnalyticsHubTests {
protected:
    void SetUp() override {
        AnalyticsHubTests::SetUp();
        std::string pattern = (fs::temp_directory_path() / "tezra-hub-player-XXXXXX").string();
        // Replaces the XXXXXX in place with a unique ending, so it needs the string's own writable
        // buffer. The pattern is the real folder name afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        Engine::Application::SetPersistentDataPath(m_folder.string());
        // Drops preferences already in memory, so that the next read comes from the new folder.
        // This comes before the launch, because the hub may not start on values of another test.
        Engine::PlayerPrefs::Unload();
        // Two rewards, at 1000 and 2000 points; the loyalty tests take their tier borders from
        // here.
        loyaltyData->value.LoyaltyProgramRewards = {Tier(1000), Tier(2000)};
        hub = Launch();
        PlayerEventServices services;
        services.Loyalty =
            std::make_shared<LoyaltyProgram::LoyaltyProgramController>(loyaltyData, loyaltyData, events, nullptr);
        services.CostumeSets = costumes;
        services.PlayerDocument = document;
        services.FeatureLiveEventIds = [](AnalyticsFields& fields, FeatureUnlock::FeatureUnlock feature) {
            // Puts the feature's name into the text, so a test can tell which feature the hub
            // asked about.
            fields.Set("live_ops_ids", "feature-" + ToString(feature));
        };
        // Reads the flag when it is called, so a test can switch the guest event on after SetUp.
        // While the flag is off the key is not written at all.
        services.EventTypeLiveEventIds = [this](AnalyticsFields& fields,
                                                GameServer::Common::Models::Events::EventType) {
            if (guestBirdEventRuns) fields.Add("live_ops_ids", "guest-event");
        };
        services.Popups = popups;
        // A fixed clock, which keeps the seconds left to a notification the same in each run.
        services.LocalNow = [this] { return now; };
        hub->SetPlayerEventServices(std::move(services));
    }
    void TearDown() override {
        // The hub goes first: its services hold callbacks that capture this fixture. The folder is
        // removed last, after the preferences have let go of it.
        hub.reset();
        Engine::PlayerPrefs::Unload();
        Engine::Application::SetPersistentDataPath({});
        fs::remove_all(m_folder);
        AnalyticsHubTests::TearDown();
    }

    static Configuration::LoyaltyElementData Tier(int32_t points) {
        Configuration::LoyaltyElementData tier;
        tier.RequiredLoyaltyPoints = points;
        return tier;
    }
    // Searches from the back, so it finds the newest event of that name. The result refers into
    // the recorded list; read it before the next send or copy it. The function returns a value and
    // so cannot use a fatal assertion: it records a failure and returns an empty entry for the
    // caller to go on with.
    const Sent& Logged(const std::string& name) {
        for (auto it = service->events.rbegin(); it != service->events.rend(); ++it) {
            if (it->first == name) return it->second;
        }
        ADD_FAILURE() << "no " << name;
        static const Sent none;
        return none;
    }
    size_t Count(const std::string& name) const {
        size_t n = 0;
        // Adds the result of the comparison, 1 for a match and 0 otherwise.
        for (const auto& [logged, parameters] : service->events) n += logged == name;
        return n;
    }

    std::shared_ptr<PlayerEventTestsLoyaltyData> loyaltyData = std::make_shared<PlayerEventTestsLoyaltyData>();
    std::shared_ptr<PlayerEventTestsCostumes> costumes = std::make_shared<PlayerEventTestsCostumes>();
    std::shared_ptr<PlayerEventTestsDocument> document = std::make_shared<PlayerEventTestsDocument>();
    std::shared_ptr<RecordingPopups> popups = std::make_shared<RecordingPopups>();
    bool guestBirdEventRuns = false;
    Runtime::DateTime now = Runtime::DateTime(2026, 5, 4, 12, 0, 0);
    std::unique_ptr<Analytics> hub;

private:
    fs::path m_folder;
};

TEST_F(PlayerEventTests, ANotificationReportsTheWholeSecondsLeftToItsFireDate) {
    // 90 seconds before 12:00:00 is 11:58:30. A fire date that has passed gives a negative time
    // left.
    events->Send(Platform::StartedFromNotificationEventArgs{"daily", now.AddSeconds(-90)});
    const auto& started = Logged("notification_start");
    EXPECT_EQ(ValueOf(started, "notification_type"), "daily");
    EXPECT_EQ(ValueOf(started, "notification_firedate"), "05/04/2026 11:58:30");
    EXPECT_EQ(ValueOf(started, "notification_timeleft"), "-90");
    EXPECT_EQ(Keys(started).front(), "session_id");

    // The fraction is cut off: 30.7 seconds are reported as 30, not 31.
    events->Send(Platform::NotificationImpressionEventArgs{"gift", now.AddSeconds(30.7)});
    EXPECT_EQ(ValueOf(Logged("notification_impression"), "notification_timeleft"), "30");
}

TEST_F(PlayerEventTests, LoyaltyPointsReportTheTierCrossedAndMinusOnePastTheLastReward) {
    struct Case {
        int32_t before;
        int32_t delta;
        const char* tierDelta;
        const char* tier;
    };
    // Past the last reward the tier is -1, so the delta is that minus the tier before.
    for (const Case& c :
         {Case{950, 100, "1", "1"}, Case{100, 50, "0", "0"}, Case{1900, 200, "-2", "-1"}, Case{2100, 10, "0", "-1"}}) {
        // The event carries just the change, so the stored points must already be the new total.
        // For 950 + 100 the total of 1050 passes the border at 1000: tier 0 becomes 1. For 1900 +
        // 200 the total of 2100 passes the last reward: tier 1 becomes -1, a delta of -2.
        loyaltyData->loyalty->LoyaltyPoints = c.before + c.delta;
        events->Send(Billing::LoyaltyPointsChangedEventArgs{c.delta, "purchase"});
        const auto& earned = Logged("loyalty_points_earned");
        EXPECT_EQ(ValueOf(earned, "loyalty_points_delta"), std::to_string(c.delta));
        EXPECT_EQ(ValueOf(earned, "loyalty_tier_delta"), c.tierDelta) << c.before;
        EXPECT_EQ(ValueOf(earned, "loyalty_tier"), c.tier) << c.before;
        EXPECT_EQ(Keys(earned).back(), "loyalty_source");
    }
    // The event counts rewards from 0 and the report counts tiers from 1.
    events->Send(Billing::LoyaltyRewardClaimedEventArgs{0});
    EXPECT_EQ(ValueOf(Logged("loyalty_reward_claimed"), "loyalty_reward_tier"), "1");
}

TEST_F(PlayerEventTests, TheFifthCompletedCostumeSetPostsItsMilestoneOnce) {
    // Runs from one below the milestone to one above it. All three sets are logged, while the
    // milestone is posted when the count is exactly 5 and not again at 6.
    for (int32_t completed = 4; completed <= 6; ++completed) {
        costumes->completed = completed;
        events->Send(Costumes::CostumeSetCompletedEventArgs{"set" + std::to_string(completed)});
    }
    EXPECT_EQ(Count("costumeset_completed"), 3u);
    EXPECT_EQ(ValueOf(Logged("costumeset_completed"), "completed_set"), "set6");
    EXPECT_EQ(service->postInstalls, std::vector<std::string>{"hat_completed_5"});
}

TEST_F(PlayerEventTests, ACompletedCostumeSetBeforeTheSessionCounterIsKnownIsNotLogged) {
    // The failing load leaves the hub launched next without a session counter, which shows as -1.
    storage->loadError_ = StorageErrorCode::Unknown;
    auto unknown = Launch();
    ASSERT_EQ(unknown->SessionCount(), -1);
    // The count that would post the milestone, so the empty list below shows that this is held
    // back as well as the log entry.
    costumes->completed = 5;
    const size_t before = service->events.size();
    // A direct call, because the fixture's hub listens on the bus too and, knowing its session,
    // would log the set.
    unknown->OnCostumeSetCompleted(Costumes::CostumeSetCompletedEventArgs{"pirate"});
    EXPECT_EQ(service->events.size(), before);
    EXPECT_TRUE(service->postInstalls.empty());
}

TEST_F(PlayerEventTests, CostumeRewardsNameTheirContextSourceAndTier) {
    using Costumes::CostumePartId;
    // For a level pickup the level number is joined to the context, giving LevelPickup_23.
    Tezra::Analytics::CostumeRewardedEventArgs pickup{CostumePartId("pirate", "red"), "LevelPickup", {}, 23, "", "d"};
    events->Send(pickup);
    // Copied, because the variable is assigned again after later sends.
    auto rewarded = Logged("costume_rewarded");
    EXPECT_EQ(ValueOf(rewarded, "costume_birdid"), "red");
    EXPECT_EQ(ValueOf(rewarded, "costume_setid"), "pirate");
    EXPECT_EQ(ValueOf(rewarded, "context"), "LevelPickup_23");
    EXPECT_EQ(ValueOf(rewarded, "costume_tiertype"), "basic");
    EXPECT_EQ(ValueOf(rewarded, "details"), "d");

    // When repick data is present, its two texts become the details and the source. The event's
    // own details, "hidden", are not reported.
    Tezra::Analytics::CostumeRewardedEventArgs repick{
        CostumePartId("pirate", "red"), "Gacha", Rewards::RepickInfo{"Gems_5", "Chest"}, 0, "", "hidden"};
    events->Send(repick);
    rewarded = Logged("costume_rewarded");
    EXPECT_EQ(ValueOf(rewarded, "context"), "Gacha");
    EXPECT_EQ(ValueOf(rewarded, "source"), "Chest");
    EXPECT_EQ(ValueOf(rewarded, "details"), "Gems_5");

    // Without repick data the source comes from the event's own field, here Tier12.
    Tezra::Analytics::CostumeRewardedEventArgs pass{CostumePartId("pirate", "red"), "SeasonPass", {}, 0, "Tier12", ""};
    events->Send(pass);
    rewarded = Logged("costume_rewarded");
    EXPECT_EQ(ValueOf(rewarded, "context"), "SeasonPass");
    EXPECT_EQ(ValueOf(rewarded, "source"), "Tier12");

    // An upgrade is logged under the same event name as a reward. The tier goes into the set id as
    // a suffix, _tier3 for Final, and the set's capital letter is kept.
    Tezra::Analytics::CostumeUpgradedEventArgs upgraded{
        CostumePartId("Pirate", "red"), "Evolution", "",
        GameServer::Common::Models::Costumes::CostumeEvolutionTier::Final, "x"};
    events->Send(upgraded);
    rewarded = Logged("costume_rewarded");
    EXPECT_EQ(ValueOf(rewarded, "costume_setid"), "Pirate_tier3");
    EXPECT_EQ(ValueOf(rewarded, "costume_tiertype"), "final");
    EXPECT_EQ(ValueOf(rewarded, "context"), "Evolution");
}

TEST_F(PlayerEventTests, EachDirectoryReportIsOneEventCarryingTheTotalOfAll) {
    // Two directories give two events. Each names its own directory and size in the details, and
    // both carry the total 100 + 250 = 350 as context.
    events->Send(Tezra::Analytics::DiagnosticReportEventArgs{{{"data/a", 100}, {"data/b", 250}}});
    ASSERT_EQ(Count("io_diagnostics"), 2u);
    // The two reports were logged last, so the first of them is the second entry from the end.
    const auto& first = service->events[service->events.size() - 2].second;
    EXPECT_EQ(Keys(first), (std::vector<std::string>{"details", "context"}));
    EXPECT_EQ(ValueOf(first, "details"), R"({"Name":"data/a","SizeInBytes":100})");
    EXPECT_EQ(ValueOf(first, "context"), "350");
    EXPECT_EQ(ValueOf(Logged("io_diagnostics"), "context"), "350");

    // An empty report has no directory to log, so the count stays at 2.
    events->Send(Tezra::Analytics::DiagnosticReportEventArgs{});
    EXPECT_EQ(Count("io_diagnostics"), 2u);
}

TEST_F(PlayerEventTests, AGuestBirdReportsTheRunningGuestEventOnlyWhenOneRuns) {
    events->Send(Flock::GuestBirdSelectedEventArgs{"owl"});
    // With no guest event running the key is missing; it is not written with empty text.
    EXPECT_EQ(ValueOf(Logged("guest_bird_picked"), "live_ops_ids"), "<absent>");
    guestBirdEventRuns = true;
    events->Send(Flock::GuestBirdSelectedEventArgs{"owl"});
    EXPECT_EQ(ValueOf(Logged("guest_bird_picked"), "details"), "owl");
    EXPECT_EQ(ValueOf(Logged("guest_bird_picked"), "live_ops_ids"), "guest-event");
}

TEST_F(PlayerEventTests, OnlyTheFirstSuccessfulClanJoinOrCreationPostsTheMilestone) {
    // The last flag is the success of the request. A failed creation is still logged, with an
    // empty clan id, but posts no milestone.
    events->Send(Social::CreatedClanEventArgs{std::nullopt, "Birds", "d", "eu", true, false});
    const auto& created = Logged("clan_change");
    EXPECT_EQ(ValueOf(created, "clan_task_success"), "False");
    EXPECT_EQ(ValueOf(created, "clan_id"), "");
    EXPECT_EQ(ValueOf(created, "change_type"), "clan_created");
    // The feature's live event ids are added after the event's own fields, so this key comes last.
    EXPECT_EQ(Keys(created).back(), "live_ops_ids");
    EXPECT_EQ(ValueOf(created, "live_ops_ids"), "feature-Clans");
    EXPECT_TRUE(service->postInstalls.empty());

    events->Send(Social::JoinedClanEventArgs{Runtime::Guid(), true, false});
    EXPECT_TRUE(service->postInstalls.empty());
    // Two successful joins after two failed attempts. The count ends at 2, so failures are not
    // counted, and the milestone belongs to the step from 0 to 1.
    events->Send(Social::JoinedClanEventArgs{Runtime::Guid(), true, true});
    events->Send(Social::JoinedClanEventArgs{Runtime::Guid(), true, true});
    EXPECT_EQ(service->postInstalls, std::vector<std::string>{"clan_join_1"});
    EXPECT_EQ(document->progress->ClanJoinCount, 2);
    EXPECT_EQ(ValueOf(Logged("clan_change"), "clan_joined"), "True");

    events->Send(Social::PromotedClanEventArgs{Runtime::Guid(), "p1", 3});
    EXPECT_EQ(ValueOf(Logged("clan_change"), "clan_role"), "3");
    EXPECT_EQ(ValueOf(Logged("clan_change"), "change_type"), "clan_promote");
}

TEST_F(PlayerEventTests, TheFirstSocialSignInOfTheDeviceIsFirstAlsoAcrossARestart) {
    events->Send(Player::ConnectedToFacebookEvent("fb1", Player::SocialEntryPointType::StartScreen));
    const auto& first = Logged("social_media_login");
    EXPECT_EQ(ValueOf(first, "social_network"), "Facebook");
    EXPECT_EQ(ValueOf(first, "social_network_entry_point"), "StartScreen");
    EXPECT_EQ(ValueOf(first, "first_time"), "True");

    // Forgets the preferences held in memory, as a restart would, so the mark of the first sign-in
    // has to come back from the folder. A flag kept nowhere but in memory would be lost here.
    Engine::PlayerPrefs::Unload();
    events->Send(Player::ConnectedToFacebookEvent("fb1", Player::SocialEntryPointType::SignInTab));
    EXPECT_EQ(ValueOf(Logged("social_media_login"), "first_time"), "False");
}

TEST_F(PlayerEventTests, ARenameFromNoNameIsAnAddWithoutStampedFields) {
    events->Send(Profile::PlayerNameChangedEventArgs{"Red", std::nullopt});
    // The full list of keys: session_id, network_type and config_name are not put in front of this
    // event.
    EXPECT_EQ(Keys(Logged("player_name_change")), (std::vector<std::string>{"details", "action", "description"}));
    EXPECT_EQ(ValueOf(Logged("player_name_change"), "action"), "add");
    // A missing old name is written as the word null. That it was missing is also what makes the
    // action "add" and not "update".
    EXPECT_EQ(ValueOf(Logged("player_name_change"), "description"), "null");
    events->Send(Profile::PlayerNameChangedEventArgs{"Chuck", "Red"});
    EXPECT_EQ(ValueOf(Logged("player_name_change"), "action"), "update");
    EXPECT_EQ(ValueOf(Logged("player_name_change"), "description"), "Red");
}

TEST_F(PlayerEventTests, HeadphonesCountAsUnmutedOnlyOnceMusicIsUnmutedWhichLogsNothing) {
    // The music is muted before the headphones go in, so the connection is logged but does not
    // count as unmuted use.
    events->Send(Platform::UserMuteMusicToggleEventArgs{Platform::MusicMuteState::Muted});
    events->Send(Audio::HeadphoneJackEventArgs{true, false});
    EXPECT_EQ(Count("headphone_connection_changed"), 1u);
    EXPECT_FALSE(hub->UsingHeadphonesUnmuted());

    // Remembered so that the two steps below can show they add no entry of any name.
    const size_t before = service->events.size();
    events->Send(Platform::UserMuteMusicToggleEventArgs{Platform::MusicMuteState::UnMuted});
    EXPECT_TRUE(hub->UsingHeadphonesUnmuted());
    EXPECT_EQ(service->events.size(), before);

    // With the flags the other way round nothing is logged, and the hub keeps the unmuted state it
    // had.
    events->Send(Audio::HeadphoneJackEventArgs{false, true});
    EXPECT_TRUE(hub->UsingHeadphonesUnmuted());
    EXPECT_EQ(service->events.size(), before);
}

TEST_F(PlayerEventTests, EachMuteLogsASettingChangeWithSessionFieldsOnly) {
    events->Send(Platform::MuteMusicPlayerSettingChangedEventArgs(Platform::MusicMuteState::Muted));
    EXPECT_EQ(Keys(Logged("setting_changed")),
              (std::vector<std::string>{"session_id", "network_type", "config_name", "setting_name"}));
    EXPECT_EQ(ValueOf(Logged("setting_changed"), "setting_name"), "Muted");
    // Music and sound effects report the same text, Muted, so it is the count that shows the
    // second change was logged.
    events->Send(Platform::MuteSfxPlayerSettingChangedEventArgs(Platform::SfxMuteState::Muted));
    EXPECT_EQ(Count("setting_changed"), 2u);
    EXPECT_EQ(ValueOf(Logged("setting_changed"), "setting_name"), "Muted");
}

TEST_F(PlayerEventTests, RateAppAnswersAndTriggers) {
    // Sends a bare number in place of a named answer; it is reported as "rate".
    events->Send(Platform::RateAppEventArgs{static_cast<Platform::RateAppEventType>(7)});
    EXPECT_EQ(ValueOf(Logged("rate_app_clicked"), "rate_app_response"), "rate");
    events->Send(Platform::RateAppEventArgs{Platform::RateAppEventType::Remind});
    EXPECT_EQ(ValueOf(Logged("rate_app_clicked"), "rate_app_response"), "remind");

    // The middle value is reported as the details. The number 12 is left out while it is false and
    // becomes the identifier once it is true.
    events->Send(Platform::RateApplicationCalledEventArgs{"level_win", false, 12});
    EXPECT_EQ(ValueOf(Logged("rate_app_called"), "details"), "False");
    EXPECT_EQ(ValueOf(Logged("rate_app_called"), "identifier"), "<absent>");
    events->Send(Platform::RateApplicationCalledEventArgs{"level_win", true, 12});
    EXPECT_EQ(ValueOf(Logged("rate_app_called"), "identifier"), "12");
}

TEST_F(PlayerEventTests, ACrashReportCarriesTheNewestTenQueuedEntriesNewestFirst) {
    Frameworks::Diagnostics::Crashes::Analytics::CrashReportedEventArgs crash;
    crash.Message = "boom";
    crash.CurrentGameState = ::Code::System::GameState::StartScreen;
    // The newest entry is at the back. Of 25 entries the report takes e25 down to e16 and drops
    // the fifteen older ones.
    for (int i = 1; i <= 25; ++i) crash.EventQueue.push_back("e" + std::to_string(i));
    crash.CurrentApplicationState.IsPaused = true;
    events->Send(crash);
    const auto& reported = Logged("crash_reported");
    EXPECT_EQ(ValueOf(reported, "context"), "StartScreen");
    EXPECT_EQ(ValueOf(reported, "arg1"), "e25,e24,e23,e22,e21,e20,e19,e18,e17,e16");
    EXPECT_EQ(ValueOf(reported, "arg2"), "");
    EXPECT_EQ(ValueOf(reported, "arg3"), "True");
    EXPECT_EQ(ValueOf(reported, "arg4"), "False");
    EXPECT_EQ(ValueOf(reported, "arg5"), "True");

    // With fewer than ten entries all are reported, still newest first.
    crash.EventQueue = {"a", "b"};
    // The popup stack keeps its own order, unlike the queue, which is reversed. An empty stack
    // gives empty text, as the first report shows.
    crash.PopupStack = {"first", "second"};
    events->Send(crash);
    EXPECT_EQ(ValueOf(Logged("crash_reported"), "arg1"), "b,a");
    EXPECT_EQ(ValueOf(Logged("crash_reported"), "arg2"), "first,second");
}

TEST_F(PlayerEventTests, PlayerStatisticsAreLoggedAsPercentagesAndNothingWithoutThem) {
    // The statistics are optional in the event. Without them nothing is logged, not even an entry
    // of zeros.
    events->Send(Tezra::Analytics::GmsPlayerStatsEventArgs{});
    EXPECT_EQ(Count("gms_playerstats"), 0u);
    // Three of the four are shares and are multiplied by 100: 0.25, 0.5 and 0.1 become 25, 50 and
    // 10. The third value, 3.5, is passed on unchanged. The keys are logged in another order than
    // the values stand here.
    events->Send(Tezra::Analytics::GmsPlayerStatsEventArgs{Tezra::Analytics::GmsPlayerStats{0.25f, 0.5f, 3.5f, 0.1f}});
    const auto& stats = Logged("gms_playerstats");
    EXPECT_EQ(Keys(stats), (std::vector<std::string>{"ps_churn", "ps_highspend", "ps_spend", "ps_spend_next28days"}));
    EXPECT_EQ(ValueOf(stats, "ps_churn"), "25");
    EXPECT_EQ(ValueOf(stats, "ps_highspend"), "10");
    EXPECT_EQ(ValueOf(stats, "ps_spend"), "50");
    EXPECT_EQ(ValueOf(stats, "ps_spend_next28days"), "3.5");
}

TEST_F(PlayerEventTests, APerformanceEventKeepsTheSendersKeysFirst) {
    Tezra::Analytics::PerformanceMonitorEvent measure;
    measure.Info.Add("perf_name", "Launch-Start");
    // Uses a key the hub would add itself. The sender's value wins and keeps its place, and the
    // hub adds just the two session keys that are missing.
    measure.Info.Add("session_id", "sender's");
    events->Send(measure);
    EXPECT_EQ(Keys(Logged("performance_event")),
              (std::vector<std::string>{"perf_name", "session_id", "network_type", "config_name"}));
    EXPECT_EQ(ValueOf(Logged("performance_event"), "session_id"), "sender's");
}

TEST_F(PlayerEventTests, PopupsGoToThePopupAnalyticsAndAClosedOneNamesNoEntryPoint) {
    events->Send(UI::PopupShownEvent("shop", "open", "map", std::unordered_map<std::string, std::string>{{"k", "v"}}));
    ASSERT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(popups->shown[0].Context, "shop");
    // The description stays empty even though the event carries several texts.
    EXPECT_EQ(popups->shown[0].Description, "");
    EXPECT_EQ(popups->shown[0].EntryPoint, "map");
    EXPECT_EQ(popups->shown[0].Metadata, (PopupMetadata{{"k", "v"}}));

    // The source, the status and the last event id are passed on from the event, while the entry
    // point is left without a value and not set to empty text.
    events->Send(UI::PopupClosedEvent("shop", "open", "last", "button", "Closed"));
    ASSERT_EQ(popups->closed.size(), 1u);
    EXPECT_EQ(popups->closed[0].Source, "button");
    EXPECT_EQ(popups->closed[0].EntryPoint, std::nullopt);
    EXPECT_EQ(popups->closed[0].Status, "Closed");
    EXPECT_EQ(popups->closed[0].LastEventId, "last");
}

TEST_F(AnalyticsHubTests, WithoutPopupServicesTheHubsOwnPopupAnalyticsLogsTheClosedPopup) {
    auto hub = Launch();
    // Empty services hold no popup analytics, so the hub has to fall back on its own, which writes
    // to the recording service.
    hub->SetPlayerEventServices(PlayerEventServices{});
    events->Send(UI::PopupClosedEvent("shop", "open", "last", "button", "Closed"));
    // Stops the test if nothing was logged, since back() needs at least one entry.
    ASSERT_FALSE(service->events.empty());
    EXPECT_EQ(service->events.back().first, "popup_closed");
    EXPECT_EQ(ValueOf(service->Last(), "source"), "button");
}

TEST_F(AnalyticsHubTests, AFunnelStepCarriesItsNumberAndName) {
    auto hub = Launch();
    // The step is passed as a plain number. The hub logs that number as the context and turns it
    // back into the enumerator's name for the details.
    hub->LogFtueFunnelStep(static_cast<int32_t>(Social::FtueFunnelStep::Level1Started), true);
    EXPECT_EQ(service->events.back().first, "tutorial_step");
    EXPECT_EQ(ValueOf(service->Last(), "context"), "14");
    EXPECT_EQ(ValueOf(service->Last(), "details"), "Level1Started");
    // A rejection has an event name of its own and puts the name of its type in the details.
    hub->LogFtueFunnelRejection(Social::FtueFunnelRejectType::DownloadPopupRejected);
    EXPECT_EQ(service->events.back().first, "tutorial_step_reject");
    EXPECT_EQ(ValueOf(service->Last(), "details"), "DownloadPopupRejected");
}

}  // namespace
}  // namespace Brask::Tezra::Analytics::Hub
