/*
 * Checks the controller behind the start screen's season pass button by running it on a real
 * engine object with in-memory services around it. Each test fills a rig, changes some of its
 * inputs, and only then builds the controller, because building also initializes it and applies
 * those inputs to the button. The fakes complete their tasks at once, so a press or a season end
 * has finished by the time the test looks at the result. Time moves only when a test sets the
 * shared clock, and a season ends only when the test invokes the callback stored by the countdown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/orchestration/directors/Director.h"
#include "game/orchestration/events/EventManager.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "season_pass/badges/QuestBadges.h"
#include "season_pass/core/PlayerSeasonPassCache.h"
#include "season_pass/core/SeasonPassPurchaseAvailability.h"
#include "season_pass/core/SeasonTiers.h"
#include "season_pass/core/ServerSideQuests.h"
#include "season_pass/quests/QuestState.h"
#include "season_pass/rewards/SeasonPassResourceIdHelper.h"
#include "season_pass/services/SeasonPassConfigurationProvider.h"
#include "season_pass/start_screen/StartScreenButton.h"
#include "season_pass/tests/SeasonPassAnalyticsFakes.h"
#include "season_pass/tests/SeasonPassFakes.h"
#include "server/client/status/IConnectionChecker.h"
#include "ui/components/TimeLabels.h"

namespace Brask::Tezra::SeasonPass {
namespace {

using namespace TestFakes;

// Keeps the countdown it is given; the test ends it.
class StartScreenButtonTestsCountdown final : public UI::Components::ITimeLabelPresenter {
public:
    // Both time queries answer false whatever the clock says, so expiry can reach the controller
    // only through the stored callback.
    bool IsTimeExpired() const override { return false; }
    bool IsPastTime(Runtime::DateTime) const override { return false; }
    // The overloads that throw pin the controller to the variant taking an end time and a
    // callback; a switch to another one fails the test instead of passing unrecorded.
    void StartUpdate(OnExpired) override { throw std::logic_error("not used"); }
    // End times pile up in call order while a newer callback replaces the older one, so after a
    // season change the list shows both seasons but only the latest callback can be fired.
    void StartUpdate(Runtime::DateTime endTime, OnExpired onExpired) override {
        ends.push_back(endTime);
        expired = std::move(onExpired);
    }
    void StartUpdate(Runtime::DateTime) override { throw std::logic_error("not used"); }
    void StartUpdateUntil(OnExpiredShouldStop) override { throw std::logic_error("not used"); }
    void StartUpdateUntil(Runtime::DateTime, OnExpiredShouldStop) override { throw std::logic_error("not used"); }
    void StopUpdate() override { ++stops; }
    void SetTimerLocalizationKey(const std::string&) override {}
    void SetOnTimeExpiredKey(std::optional<std::string>) override {}
    void SetDisableLabelOnStop(bool) override {}
    void SetTimerWithoutDescription() override {}
    // Throws at the call itself and not through the returned task, so it fails even where the
    // result is not awaited.
    Runtime::Task<bool> RunUntilExpiredAsync(const std::string&, Runtime::DateTime, const std::string&) override {
        throw std::logic_error("not used");
    }
    std::vector<Runtime::DateTime> ends;
    OnExpired expired;
    int stops = 0;
};

// Answers with a flag that a test may flip after the controller is built, and keeps the arguments
// of each request so that the number of checks and their options can be compared in one go.
class StartScreenButtonTestsConnection final : public Online::IConnectionChecker {
public:
    Runtime::Task<bool> CheckConnectionAsync(bool silent, bool showPopup, bool closable) override {
        asked.push_back({silent, showPopup, closable});
        // The task is already complete, so code awaiting it has no need of another engine tick.
        return Runtime::FromResult(connected);
    }
    bool connected = true;
    std::vector<std::vector<bool>> asked;
};

// Keeps the real cache behaviour, so quests can be loaded with SetQuests, and replaces just the
// refresh.
class RefreshCounter final : public Players::PlayerSeasonPassCacheController {
public:
    RefreshCounter(std::shared_ptr<Blueprints::SeasonalBlueprintProvider> seasons,
                   std::shared_ptr<Commons::ServerTime::IServerTime> clock)
        : PlayerSeasonPassCacheController(std::make_shared<NoServer>(), std::make_shared<NoServer>(), seasons,
                                          std::make_shared<Quests::ServerSideQuestProcessor>(
                                              clock, seasons, std::make_shared<Section<SeasonPassData>>()),
                                          std::make_shared<FakeDebugLogger>()) {}
    // The base version is not called: the quests a test has set stay as they are, and only the
    // count and the token tell that a refresh was asked for.
    Runtime::Task<void> RefreshAsync(Runtime::CancellationToken token) override {
        ++refreshes;
        lastToken = token;
        return Runtime::CompletedTask();
    }
    int refreshes = 0;
    Runtime::CancellationToken lastToken;
};

class Layout final : public Configuration::ISeasonPassConfigurationProvider {
public:
    // Hands out a copy at each call, so a change to value shows up from the next Get on.
    SeasonPassConfiguration Get() override { return value; }
    SeasonPassConfiguration value;
};

// Needs a running engine loop.
struct ButtonRig {
    // Members are initialized from top to bottom, and later ones read earlier ones: cache needs
    // base, states needs cache, and button needs object. Keep that order when adding or moving
    // members.
    AnalyticsRig base;
    std::shared_ptr<FakeConfigurationDataProvider<SeasonPassConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<SeasonPassConfiguration>>();
    std::shared_ptr<HeldResources> resources = std::make_shared<HeldResources>();
    std::shared_ptr<RefreshCounter> cache = std::make_shared<RefreshCounter>(base.seasons, base.clock);
    std::shared_ptr<StartScreenButtonTestsCountdown> countdown = std::make_shared<StartScreenButtonTestsCountdown>();
    std::shared_ptr<StartScreenButtonTestsConnection> connection = std::make_shared<StartScreenButtonTestsConnection>();
    std::shared_ptr<GameStates::DefaultDirector> director = std::make_shared<GameStates::DefaultDirector>();
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<Layout> layout = std::make_shared<Layout>();
    // Of the three dates the second ends the countdown: the tests expect At(20) for this season.
    std::shared_ptr<Blueprints::SeasonPassBlueprint> season = Season(1, At(1), At(20), At(22));
    std::shared_ptr<Quests::QuestStateController> states = std::make_shared<Quests::QuestStateController>(
        base.seasons, cache,
        std::make_shared<Quests::FeatureNavigator>(std::vector<std::shared_ptr<IOpenableFeature>>{}), base.clock);
    std::shared_ptr<Tiers::SeasonPassTierController> tiers =
        std::make_shared<Tiers::SeasonPassTierController>(base.seasons, base.clock);
    // Read at the moment of a press, not at build time.
    bool blockOffline = false;
    std::vector<::Code::System::GameState> requested;

    Engine::GameObject* object = Engine::GameObject::Create("SeasonPassButton");
    StartScreen::StartScreenButton* button = object->AddComponent<StartScreen::StartScreenButton>();
    Badges::NotificationBadgeWidget* badge = nullptr;
    std::unique_ptr<StartScreen::StartScreenButtonController> controller;

    // Sets the default situation: the feature is on, one season exists, one of two quests is
    // claimable, and the pass has not been opened. Tests state only how they differ from this.
    ButtonRig() {
        configuration->value.IsEnabled = true;
        season->SparkleId = "Ember";
        // Quest 10 is daily. Quest 11 takes the default kind, which the old layout test counts as
        // epic.
        season->Quests = {Quest(10, "WatchAd", 1, Blueprints::SeasonPassQuestKind::Daily), Quest(11, "UpgradeHats", 1)};
        base.seasons->SetBlueprints({season});
        // Quest 10 has reached 1 of 1 and is claimable, while quest 11 stands at 0 of 1. The badge
        // tests depend on this difference.
        cache->SetQuests({Record(90, 10, 1), Record(91, 11, 0)});
        // EffectsShown reads entries 0 and 1, so at least two effects have to be added here.
        for (const char* name : {"Sparkle", "Glow"}) {
            Engine::GameObject* effect = Engine::GameObject::Create(name);
            effect->Transform()->SetParent(object->Transform());
            button->particleEffects.push_back(effect);
        }
        Engine::GameObject* badgeObject = Engine::GameObject::Create("Badge");
        badgeObject->Transform()->SetParent(object->Transform());
        badge = badgeObject->AddComponent<Badges::NotificationBadgeWidget>();
        badge->m_badge = Engine::GameObject::Create("Dot");
        button->m_questsBadgeWidget = badge;
        // The handler captures this, so the rig must stay where it was constructed and not be
        // copied or moved while events can still fire.
        events->RegisterHandler<::GameStateChangeEventArgs>(
            [this](const ::GameStateChangeEventArgs& args) { requested.push_back(args.RequestedState()); });
    }

    // Separate from the constructor so that a test can still change the configuration, clock,
    // seasons or layout before the controller first reads them.
    void Build() {
        StartScreen::StartScreenButtonController::Services services;
        services.Events = events;
        services.PassAvailability =
            std::make_shared<Purchases::SeasonPassPurchaseAvailabilityProvider>(configuration, base.seasons, resources);
        services.ConnectionChecker = connection;
        services.SeasonalBlueprints = base.seasons;
        services.TimeLabelPresenter = countdown;
        services.QuestBadges = std::make_shared<Badges::QuestNotificationBadgeProvider>(states, base.seasons);
        services.ClaimableRewards = std::make_shared<Tiers::SeasonPassClaimableRewardsProvider>(
            base.seasons, cache, tiers, configuration, std::make_shared<OnlineSession>(), resources,
            std::make_shared<ObjectStore>());
        services.SeasonPassCache = cache;
        services.Director = director;
        services.DailyQuestLayout = std::make_shared<Badges::DailyQuestLayoutHandler>(layout);
        // Captures the rig and not the flag's value, which lets a test switch the block on and off
        // between presses.
        services.OfflineAccessBlock = [this] { return Runtime::FromResult(blockOffline); };
        services.Logger = std::make_shared<FakeDebugLogger>();
        controller = std::make_unique<StartScreen::StartScreenButtonController>(button, nullptr, services);
        controller->Initialize();
    }
    // True needs both effects active; false means that at least one of them is off.
    bool EffectsShown() const {
        return button->particleEffects[0]->ActiveSelf() && button->particleEffects[1]->ActiveSelf();
    }
};

TEST(StartScreenButtonTest, TheEffectsShowOnlyWhileThePassCanBeBought) {
    // Declared ahead of the rigs, so it is destroyed after them and still runs while they are torn
    // down.
    Engine::EngineLoop loop;
    struct Case {
        const char* name;
        bool enabled;
        int64_t premium;
        bool effects;
    };
    const std::vector<Case> cases = {
        {"buyable", true, 0, true}, {"bought", true, 1, false}, {"switched off", false, 0, false}};
    for (const auto& c : cases) {
        ButtonRig rig;
        rig.configuration->value.IsEnabled = c.enabled;
        // An amount of 1 of the season's premium resource stands for a bought pass, 0 for one
        // still to buy.
        rig.resources->amounts[Resources::SeasonPassResourceIdHelper::GetPremiumResourceId(IdOf(1))] = c.premium;
        // Starts hidden, so the check below proves that building the controller shows the button,
        // even with the feature switched off.
        rig.object->SetActive(false);
        rig.Build();
        EXPECT_TRUE(rig.object->ActiveSelf()) << c.name;
        EXPECT_EQ(rig.EffectsShown(), c.effects) << c.name;
        EXPECT_EQ(rig.countdown->ends, std::vector<Runtime::DateTime>{At(20)}) << c.name;
    }

    ButtonRig rig;
    // Adds an empty third entry after two valid ones, so the whole list has to be checked and not
    // just its start.
    rig.button->particleEffects.emplace_back();
    try {
        rig.Build();
        ADD_FAILURE() << "an empty effect entry";
    } catch (const Runtime::NullReferenceException& error) {
        EXPECT_EQ(Runtime::MessageOf(error), "There are null elements on the VFX list, please check the hierarchy");
    }
}

TEST(StartScreenButtonTest, TheBadgeJoinsRewardsQuestsAndTheFirstVisitAndTheOldLayoutKeepsEpicQuestsOnly) {
    Engine::EngineLoop loop;
    ButtonRig rig;
    // Rules out the first visit as a reason for the badge, which leaves the claimable daily quest.
    rig.director->SetValue("hasOpenedSeasonPass", true);
    rig.Build();
    EXPECT_TRUE(rig.badge->m_badge->ActiveSelf()) << "the daily quest is claimable";

    ButtonRig old;
    old.director->SetValue("hasOpenedSeasonPass", true);
    // The old layout drops daily quest 10 from the count, and quest 11 at 0 of 1 cannot light the
    // badge.
    old.layout->value.EnableOldQuestUI = true;
    old.Build();
    EXPECT_FALSE(old.badge->m_badge->ActiveSelf()) << "only the epic quest, which is not claimable";

    ButtonRig first;
    // With no quests and the opened flag unset, the first visit is what lights the badge.
    first.cache->SetQuests({});
    first.Build();
    EXPECT_TRUE(first.badge->m_badge->ActiveSelf()) << "never opened";
}

TEST(StartScreenButtonTest, APressOpensTheSeasonPassOnceAndMarksTheFirstVisit) {
    Engine::EngineLoop loop;
    ButtonRig rig;
    rig.Build();
    // Set after Build on purpose: the block must be asked for at each press.
    rig.blockOffline = true;
    ASSERT_TRUE(rig.controller->OnSeasonPassButtonClicked().IsCompletedSuccessfully());
    EXPECT_TRUE(rig.requested.empty()) << "blocked offline";
    // A blocked press must not use up the first visit.
    EXPECT_FALSE(rig.director->GetValue("hasOpenedSeasonPass"));

    rig.blockOffline = false;
    ASSERT_TRUE(rig.controller->OnSeasonPassButtonClicked().IsCompletedSuccessfully());
    EXPECT_EQ(rig.requested, std::vector<::Code::System::GameState>{::Code::System::GameState::SeasonPass});
    EXPECT_TRUE(rig.director->GetValue("hasOpenedSeasonPass"));
    // Pressing again must leave the flag set and not toggle it.
    ASSERT_TRUE(rig.controller->OnSeasonPassButtonClicked().IsCompletedSuccessfully());
    EXPECT_TRUE(rig.director->GetValue("hasOpenedSeasonPass")) << "stays set";
}

TEST(StartScreenButtonTest, ASeasonEndBringsTheButtonBackOnlyForARunningNextSeasonWhileOnline) {
    Engine::EngineLoop loop;
    struct Case {
        const char* name;
        bool withNext;
        Runtime::DateTime nextStart;
        bool online;
        bool back;
    };
    const std::vector<Case> cases = {
        {"next season running, online", true, At(19), true, true},
        {"next season running, offline", true, At(19), false, false},
        {"no next season", false, At(19), true, false},
        {"next season starts later", true, At(25), true, false},
    };
    for (const auto& c : cases) {
        ButtonRig rig;
        auto next = Season(2, c.nextStart, At(28), At(30));
        if (c.withNext) rig.base.seasons->SetBlueprints({rig.season, next});
        // At this time season 1 is the running one in every case, since even the earliest next
        // season starts at At(19).
        rig.base.clock->now = At(10);
        rig.Build();
        rig.base.clock->now = At(21);
        rig.connection->connected = c.online;
        // Asserted because calling an empty std::function would throw and hide which case failed.
        ASSERT_TRUE(rig.countdown->expired) << c.name;
        rig.countdown->expired();
        // Asserted because the next line dereferences the optional.
        ASSERT_TRUE(rig.controller->SeasonEndFlow().has_value()) << c.name;
        EXPECT_TRUE(rig.controller->SeasonEndFlow()->IsCompletedSuccessfully()) << c.name;
        EXPECT_GE(rig.countdown->stops, 1) << c.name;
        EXPECT_EQ(rig.object->ActiveSelf(), c.back) << c.name;
        // One check is expected in each case, with or without a next season: silent and showPopup
        // true, closable false.
        EXPECT_EQ(rig.connection->asked, (std::vector<std::vector<bool>>{{true, true, false}})) << c.name;
        // The cache is refreshed only when the button returns, so an offline end leaves it alone.
        EXPECT_EQ(rig.cache->refreshes, c.back ? 1 : 0) << c.name;
        if (c.back) {
            // The countdown has been started again, now for the end of season 2.
            EXPECT_EQ(rig.countdown->ends.back(), At(28)) << c.name;
            EXPECT_EQ(rig.controller->CurrentSeason(), next) << c.name;
            EXPECT_FALSE(rig.cache->lastToken.IsCancellationRequested()) << c.name;
        }
    }
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass
