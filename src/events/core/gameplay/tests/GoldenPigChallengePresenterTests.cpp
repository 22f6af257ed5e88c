// The golden pig challenge popup's presenter: what it shows, the hand-out after a won run, play
// and close, the countdown's end, and the popup analytics; and the reward hand-out's delay and
// source.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/core/PopupAnalytics.h"
#include "costumes/costume_chest/tests/CostumeChestHandoutTestSupport.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/core/gameplay/GoldenPigChallengePresenter.h"
#include "rewards/conversion/RewardConversion.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/components/InventoryBarPresenter.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/NotificationBadges.h"

namespace Brask::Tezra::Events::GoldenPig::Testing {
namespace {

namespace GoldenPigPopupTestsModels = ::Brask::Tezra::GameServer::Common::Models::Events;
namespace GoldenPigPopupTestsRewards = ::Brask::Tezra::GameServer::Common::Models::Rewards;

// The last values given to the play button. It is filled by position, both in the view and in the
// case table, so the order of the fields matters.
struct GoldenPigPopupTestsPlayButton {
    bool isFree;
    int32_t tickets, maxTickets, gemCost;
    bool enabled;
};

// Stands in for the popup's view. Show, Close and the completion triggers go into one list, so a
// test can check their order against each other and not just that they happened.
class GoldenPigPopupTestsView final : public IGoldenPigChallengeView {
public:
    Runtime::Task<void> Show() override {
        calls.push_back("Show");
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> Close() override {
        calls.push_back("Close");
        return Runtime::CompletedTask();
    }
    // Keeps the number of widgets alone, which is enough to tell that each reward got one.
    void SetRewards(const GoldenPigRewardWidgets& rewards) override { rewardCount = rewards.size(); }
    void SetPlayButton(bool isFree, int32_t entryTickets, int32_t maxEntryTickets, int32_t gemCost,
                       bool isButtonEnabled, std::shared_ptr<Player::IWallet>) override {
        playButton = GoldenPigPopupTestsPlayButton{isFree, entryTickets, maxEntryTickets, gemCost, isButtonEnabled};
    }
    void SetCompletedEvent(bool animated) override {
        // Records the presenter's own trigger constants. The tests compare them with literal
        // names, so a changed constant is noticed.
        calls.push_back(animated ? JustCompletedTrigger : CompletedTrigger);
    }
    void SetBirdSprite(const std::string& birdId, bool isBirdUnlocked) override {
        bird = birdId;
        birdUnlocked = isBirdUnlocked;
    }
    std::vector<std::string> calls;
    size_t rewardCount = 0;
    // Empty until the presenter sets the button, which lets a test tell a button that was not set
    // from one set to zeros.
    std::optional<GoldenPigPopupTestsPlayButton> playButton;
    std::string bird;
    bool birdUnlocked = false;
};

// A countdown that does not run by itself. It keeps the end time and the callback, and a test
// calls the callback by hand to play the moment of expiry.
class GoldenPigPopupTestsCountdown final : public UI::Components::ITimeLabelPresenter {
public:
    bool IsTimeExpired() const override { return false; }
    bool IsPastTime(Runtime::DateTime) const override { return false; }
    // The presenter must pass an end time, so a start without one fails the test at once.
    void StartUpdate(OnExpired) override { ADD_FAILURE() << "the countdown runs to the event's end"; }
    void StartUpdate(Runtime::DateTime endTime, OnExpired onExpired) override {
        end = endTime;
        expired = std::move(onExpired);
    }
    // Starting without a callback clears the stored one. That is how the won run test sees that
    // the end of time was not tied to closing the popup.
    void StartUpdate(Runtime::DateTime endTime) override {
        end = endTime;
        expired = nullptr;
    }
    void StartUpdateUntil(OnExpiredShouldStop) override {}
    void StartUpdateUntil(Runtime::DateTime, OnExpiredShouldStop) override {}
    // Drops the callback as well as counting, so a stopped countdown can no longer close anything.
    void StopUpdate() override {
        ++stops;
        expired = nullptr;
    }
    void SetTimerLocalizationKey(const std::string&) override {}
    void SetOnTimeExpiredKey(std::optional<std::string>) override {}
    void SetDisableLabelOnStop(bool) override {}
    void SetTimerWithoutDescription() override {}
    Runtime::Task<bool> RunUntilExpiredAsync(const std::string&, Runtime::DateTime, const std::string&) override {
        return Runtime::FromResult(false);
    }
    std::optional<Runtime::DateTime> end;
    OnExpired expired;
    int stops = 0;
};

// Counts the synchronous visibility updates. The asynchronous one is not counted, so a presenter
// that moved to it would fail the badge checks.
class GoldenPigPopupTestsBadge final : public UI::INotificationBadgePresenter {
public:
    void UpdateVisibility(bool) override { ++updates; }
    Runtime::Task<void> UpdateVisibilityAsync(bool) override { return Runtime::CompletedTask(); }
    void HideNotification() override {}
    bool GetVisibility() override { return false; }
    int updates = 0;
};

// Remembers whether the gem bar is showing, and expects each change to be animated.
class GoldenPigPopupTestsGemBar final : public UI::Components::IInventoryBarPresenter {
public:
    void Show(bool animate, UI::DependencyOwner) override {
        shown = true;
        EXPECT_TRUE(animate);
    }
    void Hide(bool animate, UI::DependencyOwner) override {
        shown = false;
        EXPECT_TRUE(animate);
    }
    bool IsShown() const override { return shown; }
    void Update(int32_t) override {}
    bool shown = false;
};

// Makes as many widgets as there are rewards: the five rewards of the fixture give the view a
// count of 5.
class GoldenPigPopupTestsWidgets final : public IGoldenPigRewardContainerFactory {
public:
    GoldenPigRewardWidgets Create(const std::vector<GoldenPigServerReward>& rewards) override {
        return GoldenPigRewardWidgets(rewards.size());
    }
};

// Stands in for the entry chain. It changes no tickets and takes no gems, so a test that needs a
// later price must move the ticket counts itself.
class GoldenPigPopupTestsEntry final : public IGoldenPigEntryHandler {
public:
    Runtime::Task<bool> Enter(GoldenPigEventPtr, GoldenPigDataPtr data) override {
        // Copies the price at the moment of entry, which shows that the presenter wrote it to the
        // data before it called the handler.
        pricesAtEntry.push_back(data->PriceEntryPaid);
        return Runtime::FromResult(answer);
    }
    // The presenter asks this for the state of the bird and the button; the case table sets the
    // answer.
    bool ButtonState(const GoldenPigEvent&, const GoldenPigChallengeEventData&) override { return ownsBird; }
    bool answer = true;
    bool ownsBird = true;
    std::vector<int32_t> pricesAtEntry;
};

// A hand-out that stays unfinished until the test completes it, so the state between the start of
// the hand-out and its end can be checked.
class GoldenPigPopupTestsHandout final : public IGoldenPigRewardHandler {
public:
    Runtime::Task<void> GiveRewards(std::vector<GoldenPigServerReward> rewards) override {
        // Noted when the hand-out begins, before the returned task is done.
        given.push_back(rewards.size());
        return pending.Task();
    }
    std::vector<size_t> given;
    Runtime::TaskCompletionSource<void> pending;
};

// One analytics call, either a showing or a closing. A showing has no status, so its text stays
// empty.
struct GoldenPigPopupTestsLog {
    bool shown;
    bool openedByUser;
    std::string status;
};

class GoldenPigPopupTestsAnalytics final : public IGoldenPigChallengeAnalytics {
public:
    void LogPopupShown(const GoldenPigEvent&, bool openedByUser) override { logs.push_back({true, openedByUser, ""}); }
    void LogPopupClosed(const GoldenPigEvent&, bool openedByUser, const std::string& status) override {
        logs.push_back({false, openedByUser, status});
    }
    std::vector<GoldenPigPopupTestsLog> logs;
};

// Holds one set of fakes and the event they serve. Tests change the fakes or the configuration
// first and then call Make.
class GoldenPigPresenterTest : public ::testing::Test {
protected:
    GoldenPigPresenterTest() {
        configuration->BirdIdentifier = "DarEzid";
        // Two free entries, then a first paid entry of 50 gems and a second of 100. The prices
        // expected in the tests below follow from these numbers.
        configuration->FreeEntryCount = 2;
        configuration->FreeEntryPriceTier = {50, 100};
        // Five rewards with default contents; the tests look at their number, not at what they
        // hold.
        configuration->RewardPanel.resize(5);
        event->Type = GoldenPigPopupTestsModels::EventType::GameplayGoldenPigEvent;
        event->EndDate = Runtime::DateTime(2026, 1, 10);
        event->SetConfiguration(configuration);
    }

    // Reads the members at the time of the call, so a test that replaces the view or the data must
    // do so before it. The fakes are shared with the presenter, so what it does to them stays
    // visible to the test.
    std::shared_ptr<GoldenPigChallengePresenter> Make() {
        GoldenPigChallengeServices services;
        services.View = view;
        services.Countdown = countdown;
        services.Badge = badge;
        services.RewardContainerFactory = std::make_shared<GoldenPigPopupTestsWidgets>();
        services.EntryHandler = entry;
        services.RewardHandler = handout;
        services.PriceProvider = std::make_shared<GemPriceProvider>();
        services.GemBar = gemBar;
        services.Analytics = analytics;
        return std::make_shared<GoldenPigChallengePresenter>(services, event, data);
    }

    std::shared_ptr<GoldenPigPopupTestsModels::GameplayGoldenPigEventConfiguration> configuration =
        std::make_shared<GoldenPigPopupTestsModels::GameplayGoldenPigEventConfiguration>();
    std::shared_ptr<GoldenPigEvent> event = std::make_shared<GoldenPigEvent>();
    std::shared_ptr<GoldenPigChallengeEventData> data = std::make_shared<GoldenPigChallengeEventData>();
    std::shared_ptr<GoldenPigPopupTestsView> view = std::make_shared<GoldenPigPopupTestsView>();
    std::shared_ptr<GoldenPigPopupTestsCountdown> countdown = std::make_shared<GoldenPigPopupTestsCountdown>();
    std::shared_ptr<GoldenPigPopupTestsBadge> badge = std::make_shared<GoldenPigPopupTestsBadge>();
    std::shared_ptr<GoldenPigPopupTestsGemBar> gemBar = std::make_shared<GoldenPigPopupTestsGemBar>();
    std::shared_ptr<GoldenPigPopupTestsEntry> entry = std::make_shared<GoldenPigPopupTestsEntry>();
    std::shared_ptr<GoldenPigPopupTestsHandout> handout = std::make_shared<GoldenPigPopupTestsHandout>();
    std::shared_ptr<GoldenPigPopupTestsAnalytics> analytics = std::make_shared<GoldenPigPopupTestsAnalytics>();
};

// Follows a won run step by step: the challenge is marked done, the hand-out is awaited, the
// completion plays, and the popup then waits for its close button.
TEST_F(GoldenPigPresenterTest, AfterAWonRunTheRewardsComeThenTheAnimatedCompletionAndPlayDoesNothing) {
    auto presenter = Make();
    // The first argument says that a run was just won, the second that the player opened the
    // popup. Here it opens by itself, which the first log entry repeats.
    auto shown = presenter->Show(true, false);
    // The challenge is already done and the badge updated while the hand-out is still pending, so
    // the completion does not depend on the rewards having arrived.
    EXPECT_TRUE(data->EventDone);
    EXPECT_EQ(badge->updates, 1);
    EXPECT_EQ(handout->given, (std::vector<size_t>{5}));
    // No completion trigger yet: it has to wait until the hand-out has finished.
    EXPECT_EQ(view->calls, (std::vector<std::string>{"Show"}));
    EXPECT_EQ(view->rewardCount, 5u);
    ASSERT_TRUE(countdown->end.has_value());
    EXPECT_EQ(*countdown->end, event->EndDate);
    EXPECT_FALSE(countdown->expired) << "after a won run the countdown's end does not close the popup";

    // Finishing the hand-out continues the presenter within this call, so the trigger can be
    // checked on the very next line without waiting.
    handout->pending.SetResult();
    EXPECT_EQ(view->calls, (std::vector<std::string>{"Show", "JustCompletedEvent"}));

    auto play = presenter->OnPlayButtonClick();
    EXPECT_TRUE(play.IsCompletedSuccessfully());
    // The click finishes normally but does not reach the entry handler, since a done challenge
    // cannot be entered again.
    EXPECT_TRUE(entry->pricesAtEntry.empty());
    // The task of Show lasts as long as the popup, so it is still open after the completion and
    // the ignored click.
    EXPECT_FALSE(shown.IsCompleted());

    auto closed = presenter->OnCloseButtonClick();
    EXPECT_TRUE(closed.IsCompletedSuccessfully());
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    // One showing and one closing. The size is asserted because the entries are read by index
    // below.
    ASSERT_EQ(analytics->logs.size(), 2u);
    EXPECT_FALSE(analytics->logs[0].openedByUser);
    EXPECT_EQ(analytics->logs[1].status, "Closed");
    presenter->Dispose();
}

TEST_F(GoldenPigPresenterTest, ADoneChallengeOpenedAgainShowsTheCompletionWithoutAnimation) {
    data->EventDone = true;
    auto presenter = Make();
    auto shown = presenter->Show(false, true);
    // The completed state is set before the popup appears, so the player does not see it change.
    // After a won run the order is the reverse.
    EXPECT_EQ(view->calls, (std::vector<std::string>{"CompleteEvent", "Show"}));
    // The rewards belong to the run that won them, so opening the popup again hands out nothing.
    EXPECT_TRUE(handout->given.empty());
    EXPECT_EQ(badge->updates, 1);
    EXPECT_FALSE(shown.IsCompleted());
    presenter->Dispose();  // the view went: the showing ends with it
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
}

// Each row sets the entry rules, the tickets used and the ownership of the bird, and then checks
// both the button and the gem bar.
TEST_F(GoldenPigPresenterTest, ThePlayButtonShowsFreeTicketsOrTheGemCost) {
    struct Case {
        const char* name;
        bool totallyFree;
        int32_t freeUsed;
        std::vector<int32_t> prices;
        bool ownsBird;
        GoldenPigPopupTestsPlayButton expected;
        bool gemBar;
    };
    // The tickets left are the 2 free entries minus those used and are not held at zero: 5 used
    // gives -3 in the totally free row, 1 used gives 1. With none left the button shows the first
    // price, 50, and the gem bar appears. Without paid prices the cost is 0 and the button is off,
    // yet the gem bar still shows.
    const std::vector<Case> cases{
        {"totally free", true, 5, {50, 100}, true, {true, -3, 2, 0, true}, false},
        {"one free left", false, 1, {50, 100}, true, {false, 1, 2, 0, true}, false},
        {"none left", false, 2, {50, 100}, true, {false, 0, 2, 50, true}, true},
        {"bird not owned", false, 0, {50, 100}, false, {false, 2, 2, 0, false}, false},
        {"no paid prices", false, 2, {}, true, {false, 0, 2, 0, false}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The expectation is optional because a single row logs an error, and it lives for one
        // turn of the loop, so it covers that row and no other.
        std::optional<TestSupport::ExpectLoggedErrors> expected;
        if (c.prices.empty()) expected.emplace("has no FreeEntryPriceTier");
        // The event was given this same configuration object in the constructor, so changes made
        // here reach the presenter.
        configuration->TotallyFreeEntry = c.totallyFree;
        configuration->FreeEntryPriceTier = c.prices;
        // New data and a new view for each row keep the tickets and the button of one row out of
        // the next. The gem bar is kept, so its state is reset by hand.
        data = std::make_shared<GoldenPigChallengeEventData>();
        data->FreeEntryTicketsUsed = c.freeUsed;
        entry->ownsBird = c.ownsBird;
        view = std::make_shared<GoldenPigPopupTestsView>();
        gemBar->shown = false;
        auto presenter = Make();
        auto shown = presenter->Show(false, true);
        ASSERT_TRUE(view->playButton.has_value());
        EXPECT_EQ(view->playButton->isFree, c.expected.isFree);
        EXPECT_EQ(view->playButton->tickets, c.expected.tickets);
        EXPECT_EQ(view->playButton->maxTickets, c.expected.maxTickets);
        EXPECT_EQ(view->playButton->gemCost, c.expected.gemCost);
        EXPECT_EQ(view->playButton->enabled, c.expected.enabled);
        EXPECT_EQ(view->bird, "DarEzid");
        // The ownership that the entry handler answers is also what decides how the bird is drawn.
        EXPECT_EQ(view->birdUnlocked, c.ownsBird);
        EXPECT_EQ(gemBar->shown, c.gemBar);
        presenter->Dispose();
    }
}

TEST_F(GoldenPigPresenterTest, AStartedEntryClosesWithSuccessAndAFailedOneKeepsThePopupOpen) {
    // Both free entries are used, so the next entry costs gems and the gem bar is up from the
    // start.
    data->FreeEntryTicketsUsed = 2;
    auto presenter = Make();
    auto shown = presenter->Show(false, true);
    EXPECT_TRUE(gemBar->shown);

    entry->answer = false;
    EXPECT_TRUE(presenter->OnPlayButtonClick().IsCompletedSuccessfully());
    EXPECT_FALSE(shown.IsCompleted());
    // The single entry is the showing.
    EXPECT_EQ(analytics->logs.size(), 1u) << "a failed entry logs no close";
    // The price stays in the data after the failed entry, because it is written before the outcome
    // is known.
    EXPECT_EQ(data->PriceEntryPaid, 50);

    entry->answer = true;
    // The fake handler counts no tickets, so the test notes one paid entry itself. The next price
    // is then the second of the list, 100.
    data->PaidEntryTicketsUsed = 1;
    EXPECT_TRUE(presenter->OnPlayButtonClick().IsCompletedSuccessfully());
    EXPECT_EQ(entry->pricesAtEntry, (std::vector<int32_t>{50, 100}));
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_FALSE(gemBar->shown);
    // One Close for two clicks: the failed one did not touch the view.
    EXPECT_EQ(view->calls, (std::vector<std::string>{"Show", "Close"}));
    ASSERT_EQ(analytics->logs.size(), 2u);
    EXPECT_TRUE(analytics->logs[1].openedByUser);
    // A started entry closes with its own status, which sets it apart from the close button and
    // the countdown.
    EXPECT_EQ(analytics->logs[1].status, "Success");
    presenter->Dispose();
}

// Outside a won run the end of the event closes the popup just as the close button does, with the
// same status.
TEST_F(GoldenPigPresenterTest, TheCountdownsEndClosesThePopupUntilDisposed) {
    auto presenter = Make();
    auto shown = presenter->Show(false, false);
    // Asserted, because the callback is called on the next line and must be there.
    ASSERT_TRUE(countdown->expired);
    countdown->expired();
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    ASSERT_EQ(analytics->logs.size(), 2u);
    EXPECT_EQ(analytics->logs[1].status, "Closed");
    presenter->Dispose();
    // One stop over the whole life of the popup, closing and disposing together, and the stored
    // callback is gone afterwards.
    EXPECT_EQ(countdown->stops, 1);
    EXPECT_FALSE(countdown->expired);
}

// ---- the hand-out and the analytics ----

class GoldenPigPopupTestsConverter final : public Rewards::IRewardConverter {
public:
    // Notes the source and converts to a null reward, which is enough because the test counts the
    // rewards and does not read them.
    Rewards::RewardPtr Convert(const Rewards::ServerReward&, Rewards::RewardModels::RewardSource source) override {
        sources.push_back(source);
        return nullptr;
    }
    // Converting the whole list in one call would hide how often the single conversion runs, so it
    // counts as a failure.
    Rewards::RewardSequence Convert(std::vector<Rewards::ServerReward>, Rewards::RewardModels::RewardSource) override {
        ADD_FAILURE() << "each reward is converted alone";
        return {};
    }
    std::vector<Rewards::RewardModels::RewardSource> sources;
};

// The handler gets its delay as a function, so the test can hold the second back and look at the
// state before and after it without real waiting.
TEST(GoldenPigRewardHandlerTest, GrantsTheRewardsAsGameplayEventRewardsAfterASecond) {
    auto converter = std::make_shared<GoldenPigPopupTestsConverter>();
    auto rewardSystem = std::make_shared<Tezra::CostumeChest::Tests::CostumeChestHandoutTestsRewardSystem>();
    std::vector<int32_t> delays;
    Runtime::TaskCompletionSource<void> delay;
    GoldenPigRewardHandler handler(converter, rewardSystem, [&](int32_t milliseconds) {
        delays.push_back(milliseconds);
        return delay.Task();
    });
    auto given = handler.GiveRewards(std::vector<GoldenPigServerReward>(3));
    // The delay has been asked for once, for 1000 milliseconds, however many rewards there are.
    EXPECT_EQ(delays, (std::vector<int32_t>{1000}));
    // Nothing is granted while the delay is still open.
    EXPECT_TRUE(rewardSystem->handouts.empty());
    delay.SetResult();
    EXPECT_TRUE(given.IsCompletedSuccessfully());
    // The three rewards go out together as one hand-out, not as three.
    ASSERT_EQ(rewardSystem->handouts.size(), 1u);
    const auto& handout = rewardSystem->handouts[0];
    EXPECT_EQ(handout.rewards.size(), 3u);
    EXPECT_EQ(handout.source, GoldenPigPopupTestsRewards::RewardSource::GameplayEvent);
    EXPECT_EQ(handout.renderQueue, -1);
    EXPECT_FALSE(handout.hasSourceInfo);
    EXPECT_TRUE(handout.registers);
    // The source is named for each conversion as well as for the hand-out, so three rewards leave
    // three equal entries.
    EXPECT_EQ(converter->sources, std::vector<Rewards::RewardModels::RewardSource>(
                                      3, GoldenPigPopupTestsRewards::RewardSource::GameplayEvent));
}

// Collects the calls that carry a context. The shorter overloads fail the test, because they could
// not carry the details and the entry point checked below.
class GoldenPigPopupTestsPopupAnalytics final : public Analytics::IPopupAnalytics {
public:
    void LogPopupShown(const Analytics::PopupShownContext& context) override { shown.push_back(context); }
    void LogPopupShown(const std::string&, int32_t) override { ADD_FAILURE(); }
    void LogPopupClosed(const Analytics::PopupClosedContext& context) override { closed.push_back(context); }
    void LogPopupClosed(const std::string&, int32_t, const std::string&) override { ADD_FAILURE(); }
    std::vector<Analytics::PopupShownContext> shown;
    std::vector<Analytics::PopupClosedContext> closed;
};

TEST(GoldenPigChallengeAnalyticsTest, ReportsThePopupWithTheEventIdAndHowItWasOpened) {
    auto popups = std::make_shared<GoldenPigPopupTestsPopupAnalytics>();
    GoldenPigChallengeAnalytics analytics(popups);
    GoldenPigEvent event;
    // The id is parsed from capitals and expected in small letters, so the reported text comes
    // from the id itself and not from the spelling it was given in.
    event.SetId(Runtime::Guid::Parse("0F8E2A9C-1B3D-4E5F-8A7B-6C5D4E3F2A1B"));
    analytics.LogPopupShown(event, true);
    analytics.LogPopupClosed(event, false, "Success");
    ASSERT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(popups->shown[0].Context, "golden_pig_challenge");
    EXPECT_EQ(popups->shown[0].Details, "0f8e2a9c-1b3d-4e5f-8a7b-6c5d4e3f2a1b");
    EXPECT_EQ(popups->shown[0].EntryPoint, "StartScreen");
    // Opened by the player becomes Manual. The closing below passes false and becomes Auto, there
    // as text rather than as an enum value.
    EXPECT_EQ(popups->shown[0].Source, Analytics::PopupSource::Manual);
    ASSERT_EQ(popups->closed.size(), 1u);
    EXPECT_EQ(popups->closed[0].Source, "Auto");
    EXPECT_EQ(popups->closed[0].Status, "Success");
    EXPECT_EQ(popups->closed[0].Details, "0f8e2a9c-1b3d-4e5f-8a7b-6c5d4e3f2a1b");
}

}  // namespace
}  // namespace Brask::Tezra::Events::GoldenPig::Testing
