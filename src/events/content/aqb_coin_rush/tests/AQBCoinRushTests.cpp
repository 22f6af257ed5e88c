// The coin rush's activity rule, its multiplier texts, its access and its announcement popup.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/core/PopupAnalytics.h"
#include "backend/compliance/FeatureAccess.h"
#include "events/content/aqb_coin_rush/AQBCoinRushAccess.h"
#include "events/content/aqb_coin_rush/AQBCoinRushEventPopup.h"
#include "events/content/aqb_coin_rush/CoinRushLocalization.h"
#include "events/content/aqb_coin_rush/CoinRushAdvisor.h"
#include "events/content/tests/ContentTestSupport.h"
#include "events/core/controller/EventDataComponents.h"
#include "player/ports/saga/FeatureGates.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/time/TimeSpan.h"
#include "server/model/events/EventType.h"
#include "ui/components/TimeLabels.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::Events::AQBCoinRush::Testing {
namespace {

// The rule is strictly above 1: no value, 0, 1 and a negative number all count as no coin rush,
// and 2 is the smallest tested multiplier that is one.
TEST(CoinRushMultiplierTest, OnlyAMultiplierAboveOneIsACoinRush) {
    // The -3 row keeps a check such as "not 1" from passing, since that would accept it. The empty
    // optional has to give false as well, without its value being read.
    const std::vector<std::pair<std::optional<int32_t>, bool>> cases = {
        {std::nullopt, false}, {0, false}, {1, false}, {2, true}, {5, true}, {-3, false}};
    for (const auto& [multiplier, active] : cases) {
        EXPECT_EQ(CoinRushMultiplierEvaluationHelper::IsCoinRushActive(multiplier), active)
            << (multiplier ? std::to_string(*multiplier) : "none");
    }
}

// Two lookups make one text: the multiplier picks a word key, and that word fills the {0} of the
// pattern behind the given key. For 3 the word is "triple", so "Earn {0} coins!" becomes "Earn
// triple coins!".
TEST(CoinRushLocalizationTest, FormatsTheKeyWithTheMultiplierWord) {
    auto texts = std::make_shared<UI::Tests::TableLocalization>();
    // The word keys carry no number for a multiplier of 2 and then run one behind it: 3 uses the
    // key ending in 2, and 4 the key ending in 3.
    texts->texts = {{"AQB-Coin-Craze-Popup-SubHeader", "Earn {0} coins!"},
                    {"Feather-Frenzy-Multiplier", "double"},
                    {"Feather-Frenzy-Multiplier2", "triple"},
                    {"Feather-Frenzy-Multiplier3", "quadruple"},
                    {"Feather-Frenzy-Multiplier4", "many"}};
    CoinRushLocalizationProvider provider(texts);
    // 7 has no key of its own; it lands on the key ending in 4, whose word is "many".
    const std::map<int32_t, std::string> cases = {
        {2, "Earn double coins!"}, {3, "Earn triple coins!"}, {4, "Earn quadruple coins!"}, {7, "Earn many coins!"}};
    for (const auto& [multiplier, text] : cases) {
        EXPECT_EQ(provider.GetLocalizedStringWithMultiplier("AQB-Coin-Craze-Popup-SubHeader", multiplier), text);
    }
    // The pattern key is in the table, so the exception comes from the multiplier and not from a
    // missing text.
    EXPECT_THROW(provider.GetLocalizedStringWithMultiplier("AQB-Coin-Craze-Popup-SubHeader", 1),
                 Runtime::ArgumentOutOfRangeException);
}

// Gives the same answer whatever feature is asked, so only the recorded names show that the right
// one was asked.
class AccessTestsFeatureAccess final : public Backend::Compliance::IFeatureAccessController {
public:
    bool HasAccess(const std::string& feature) override {
        asks.push_back(feature);
        return granted;
    }
    bool IsFeatureActive() override { return true; }
    bool granted = true;
    std::vector<std::string> asks;
};

// The request count tells a gate that refused from one that was never reached; both leave the
// feature inaccessible.
class AccessTestsGate final : public Saga::IFeatureGate {
public:
    Saga::FeatureAccessResult RequestAccess() override {
        ++requests;
        return {unlocked, 0, {}};
    }
    bool unlocked = true;
    int requests = 0;
};

// Hands out one gate for every feature, so asking for the wrong feature would not change the
// result. The asked list is what reveals it.
class AccessTestsGates final : public Saga::IFeatureGateLocator {
public:
    std::shared_ptr<Saga::IFeatureGate> GetGate(FeatureUnlock::FeatureUnlock feature) override {
        asked.push_back(feature);
        return gate;
    }
    std::shared_ptr<AccessTestsGate> gate = std::make_shared<AccessTestsGate>();
    std::vector<FeatureUnlock::FeatureUnlock> asked;
};

// The checks run in a fixed order and stop at the first refusal. The result alone cannot prove
// that, because a refusal at any step gives false, so each row also states how often the gate and
// the tweak are reached: refused consent leaves both at 0, a locked gate gives 1 request and 0
// tweak reads.
TEST(AQBCoinRushAccessTest, ConsentThenGateThenTweakAllMustHold) {
    struct Case {
        bool consent, gate, tweak, accessible;
        int gateRequests, tweakReads;
    };
    const std::vector<Case> cases = {{true, true, true, true, 1, 1},
                                     {false, true, true, false, 0, 0},
                                     {true, false, true, false, 1, 0},
                                     {true, true, false, false, 1, 1}};
    for (const auto& c : cases) {
        // The fakes are made anew for each row, so the counts and lists start empty and one row
        // cannot affect the next.
        auto consents = std::make_shared<AccessTestsFeatureAccess>();
        consents->granted = c.consent;
        auto gates = std::make_shared<AccessTestsGates>();
        gates->gate->unlocked = c.gate;
        int tweakReads = 0;
        // The tweak goes in as a function, so it is read only when the access check gets that far.
        // The lambda refers to locals of this iteration, so the provider must not outlive it.
        AQBCoinRushAccessProvider access(
            gates,
            [&] {
                ++tweakReads;
                return c.tweak;
            },
            consents);
        EXPECT_EQ(access.IsAccessible(), c.accessible);
        // Comparing the whole list proves that consent is asked exactly once, also in the row
        // where it is refused.
        EXPECT_EQ(consents->asks, std::vector<std::string>{"EventAquilorBootcampCoinRush"});
        EXPECT_EQ(gates->gate->requests, c.gateRequests);
        EXPECT_EQ(tweakReads, c.tweakReads);
        // With consent refused no gate is requested, so the asked features are compared only in
        // the rows that reach the gate.
        if (c.gateRequests > 0) {
            EXPECT_EQ(gates->asked,
                      std::vector<FeatureUnlock::FeatureUnlock>{FeatureUnlock::FeatureUnlock::AquilorsBootcamp});
        }
    }
    // Missing services close the feature: the tweak would say yes, yet without gates and consents
    // the answer is still false.
    EXPECT_FALSE(AQBCoinRushAccessProvider(
                     nullptr, [] { return true; }, nullptr)
                     .IsAccessible());
}

// Stands in for the screen: a test presses a button by calling the stored callback, and reads the
// last texts and button set the presenter chose.
class PopupTestsView final : public IAQBCoinRushEventPopupView {
public:
    void SetOnClose(Callback callback) override { onClose = std::move(callback); }
    void SetOnGoTo(Callback callback) override { onGoTo = std::move(callback); }
    void SetOnTearDown(Callback callback) override { onTearDown = std::move(callback); }
    void SetMessage(const std::string& top, const std::string& multiplier) override {
        topMessage = top;
        multiplierText = multiplier;
    }
    // The task stays open until the test completes the source, so the popup can be looked at while
    // it is still showing.
    Runtime::Task<void> WaitUntilClosedAsync() override { return closed.Task(); }
    void SetupGoToFlowButtons() override { flow = "go-to"; }
    void SetupOkFlowButtons() override { flow = "ok"; }

    Callback onClose, onGoTo, onTearDown;
    std::string topMessage, multiplierText, flow;
    Runtime::TaskCompletionSource<void> closed;
};

class PopupTestsTimeLabel final : public UI::Components::ITimeLabelPresenter {
public:
    bool IsTimeExpired() const override { return false; }
    bool IsPastTime(Runtime::DateTime) const override { return false; }
    void StartUpdate(OnExpired) override {}
    // Both StartUpdate overloads with an end time record it, so the presenter may use either. An
    // end given to StartUpdateUntil is not recorded, and the test's check for a value would then
    // fail.
    void StartUpdate(Runtime::DateTime end, OnExpired) override { endTime = end; }
    void StartUpdate(Runtime::DateTime end) override { endTime = end; }
    void StartUpdateUntil(OnExpiredShouldStop) override {}
    void StartUpdateUntil(Runtime::DateTime, OnExpiredShouldStop) override {}
    void StopUpdate() override { ++stops; }
    void SetTimerLocalizationKey(const std::string& value) override { key = value; }
    void SetOnTimeExpiredKey(std::optional<std::string>) override {}
    void SetDisableLabelOnStop(bool) override {}
    void SetTimerWithoutDescription() override {}
    Runtime::Task<bool> RunUntilExpiredAsync(const std::string&, Runtime::DateTime, const std::string&) override {
        return Runtime::FromResult(false);
    }
    std::optional<Runtime::DateTime> endTime;
    std::string key;
    int stops = 0;
};

// Calls with a context are recorded and calls with plain arguments are dropped, so a popup logged
// through the latter would fail the size checks.
class PopupTestsAnalytics final : public Analytics::IPopupAnalytics {
public:
    void LogPopupShown(const Analytics::PopupShownContext& context) override { shown.push_back(context); }
    void LogPopupShown(const std::string&, int32_t) override {}
    void LogPopupClosed(const Analytics::PopupClosedContext& context) override { closed.push_back(context); }
    void LogPopupClosed(const std::string&, int32_t, const std::string&) override {}
    std::vector<Analytics::PopupShownContext> shown;
    std::vector<Analytics::PopupClosedContext> closed;
};

// Joins its two arguments instead of looking anything up, so an expected text such as "key:3"
// proves that both the key and the multiplier arrived.
class PopupTestsLocalization final : public ICoinRushLocalizationProvider {
public:
    std::string GetLocalizedStringWithMultiplier(const std::string& key, int32_t multiplier) override {
        return key + ":" + std::to_string(multiplier);
    }
};

// Missing metadata and a missing "status" entry both give an empty text. It matches neither
// "Close" nor "Success", so either case fails the expectation.
std::string PopupTestsStatus(const Analytics::PopupClosedContext& context) {
    if (!context.Metadata) return "";
    for (const auto& [key, value] : *context.Metadata) {
        if (key == "status") return value;
    }
    return "";
}

// The fixture keeps its own references to the view, the label and the analytics, so a test can
// still use and inspect them after the presenter is destroyed.
class AQBCoinRushPopupTest : public ::testing::Test {
protected:
    // Builds the presenter without showing it; a test calls Show itself, or leaves it out.
    std::shared_ptr<AQBCoinRushEventPopupPresenter> Make(bool goToEnabled) {
        auto event = std::make_shared<GameServer::Common::Models::Events::Event>();
        event->Type = GameServer::Common::Models::Events::EventType::AQBCoinRushEvent;
        event->EndDate = Runtime::DateTime(2027, 3, 1);
        event->GracePeriod = Runtime::TimeSpan::FromHours(2);
        AQBCoinRushEventContext context;
        context.Event = event;
        context.IsGoToEnabled = goToEnabled;
        // The action captures the fixture, which outlives a presenter held in a test's body.
        context.GoToAction = [this] { ++goTos; };
        context.EntryPoint = "start_screen";
        context.HasShownOnStartup = true;
        // The end date is read through the local event pointer, not through the context being
        // moved, so the order in which the arguments are evaluated does not matter.
        return AQBCoinRushEventPopupPresenter::Create(view, timeLabel, std::make_shared<PopupTestsLocalization>(),
                                                      std::move(context), event->EndDate, analytics);
    }

    std::shared_ptr<PopupTestsView> view = std::make_shared<PopupTestsView>();
    std::shared_ptr<PopupTestsTimeLabel> timeLabel = std::make_shared<PopupTestsTimeLabel>();
    std::shared_ptr<PopupTestsAnalytics> analytics = std::make_shared<PopupTestsAnalytics>();
    int goTos = 0;
};

TEST_F(AQBCoinRushPopupTest, ShowWritesTheMultiplierAndCountsToTheEventEndWithItsGrace) {
    auto presenter = Make(true);
    auto shown = presenter->Show(3);
    EXPECT_EQ(view->topMessage, "AQB-Coin-Craze-Popup-SubHeader:3");
    EXPECT_EQ(view->multiplierText, "x3");
    EXPECT_EQ(timeLabel->key, "Early-Bird-Offer-Popup-Time");
    ASSERT_TRUE(timeLabel->endTime.has_value());
    // The label gets the event's end date unchanged; the two hours of grace period are not added
    // to it.
    EXPECT_EQ(*timeLabel->endTime, Runtime::DateTime(2027, 3, 1));
    EXPECT_EQ(view->flow, "go-to");
    ASSERT_EQ(analytics->shown.size(), 1u);
    EXPECT_EQ(analytics->shown[0].Source, Analytics::PopupSource::Auto);
    // Show's task follows the view's: it is pending while the popup is open and completes as soon
    // as the view's wait does.
    EXPECT_FALSE(shown.IsCompleted());
    view->closed.SetResult();
    EXPECT_TRUE(shown.IsCompleted());
    view->onTearDown();
    // The count covers the popup's whole life up to here, so a further stop on closing would make
    // it 2 and fail.
    EXPECT_EQ(timeLabel->stops, 1);
}

// The go-to flag in the context picks the button set. Closing through the OK flow logs one entry
// with status "Close" and leaves the go-to action alone.
TEST_F(AQBCoinRushPopupTest, WithoutCallToActionOnlyOkShowsAndClosingLogsClose) {
    auto presenter = Make(false);
    auto shown = presenter->Show(2);
    EXPECT_EQ(view->flow, "ok");
    view->onClose();
    EXPECT_EQ(goTos, 0);
    ASSERT_EQ(analytics->closed.size(), 1u);
    EXPECT_EQ(PopupTestsStatus(analytics->closed[0]), "Close");
}

TEST_F(AQBCoinRushPopupTest, GoToRunsTheContextsActionAndLogsSuccessOnce) {
    auto presenter = Make(true);
    auto shown = presenter->Show(2);
    view->onGoTo();
    // Closing after the go-to must add no second entry and must not replace the first status, so
    // the one entry still says "Success".
    view->onClose();
    EXPECT_EQ(goTos, 1);
    ASSERT_EQ(analytics->closed.size(), 1u);
    EXPECT_EQ(PopupTestsStatus(analytics->closed[0]), "Success");
}

// The view outlives the presenter and still holds its callbacks. A callback that used the
// presenter without checking that it is alive would touch freed memory here; nothing may run or be
// logged.
TEST_F(AQBCoinRushPopupTest, TheViewsCallbacksDoNothingOnceThePresenterIsGone) {
    Make(true).reset();
    view->onGoTo();
    view->onClose();
    EXPECT_EQ(goTos, 0);
    EXPECT_TRUE(analytics->closed.empty());
}

TEST(CoinRushAdvisorTest, FindsTheRunningCoinRushAndOnlyItsStoredData) {
    RegisterEventDataComponents();
    // Starts as a real object, so the null check after the first failed lookup proves that the
    // call clears its output and does not just return false.
    std::shared_ptr<AQBCoinRushEventData> data = std::make_shared<AQBCoinRushEventData>();
    EXPECT_EQ(CoinRushAdvisorController().GetEventConfiguration(), nullptr);
    EXPECT_FALSE(CoinRushAdvisorController().TryGetEventData(data));
    EXPECT_EQ(data, nullptr);

    ::Brask::Tezra::Events::Testing::ContentEvents events;
    // A running event of another type must not be taken for a coin rush.
    events.Add(GameServer::Common::Models::Events::EventType::FeatherFrenzyEvent);
    events.Update();
    // The same advisor is used before and after the coin rush is added, so it has to look at the
    // running events on each call and not keep its first answer.
    CoinRushAdvisorController advisor(events.controller);
    EXPECT_EQ(advisor.GetEventConfiguration(), nullptr) << "no coin rush runs";
    EXPECT_FALSE(advisor.TryGetEventData(data));

    SourceEventPtr coinRush =
        events.Add(GameServer::Common::Models::Events::EventType::AQBCoinRushEvent, R"({"CoinMultiplier":3})");
    events.Update();
    auto found = advisor.GetEventConfiguration();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Id(), coinRush->Id());
    // Looking up the data must not create it: the event runs by now, but the answer stays false
    // until something else stores the component.
    EXPECT_FALSE(advisor.TryGetEventData(data)) << "nothing stored yet";
    EXPECT_EQ(data, nullptr);

    auto stored = events.controller->GetEventDataComponent<AQBCoinRushEventData>(*coinRush);
    EXPECT_TRUE(advisor.TryGetEventData(data));
    // Compares pointers, so the advisor has to hand out the stored object itself and not a copy.
    EXPECT_EQ(data, stored);
    EXPECT_EQ(CoinRushAdvisorPresenterFactory::Create(), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Events::AQBCoinRush::Testing
