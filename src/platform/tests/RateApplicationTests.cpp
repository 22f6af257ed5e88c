/*
 * Checks when the app asks for a rating and what is recorded for each way the prompt can end. The
 * state under test lives in the engine's player preferences, which tests set directly and the
 * rating code reads when called, so they are cleared around each test. Popups are real components
 * in a stepped loop: a click or a key starts something, a few frames let it finish, and the events
 * on the bus, the opened addresses and the preferences show the outcome. The last test covers the
 * variant that judges events by configurable criteria.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "platform/connectivity/InternetRetryPrompt.h"
#include "platform/events/RateAppEvents.h"
#include "platform/rate_app/GUIRateApplication.h"
#include "platform/rate_app/RateApplication.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/UIOperation.h"

namespace {

namespace T = Brask::Tezra;
namespace P = T::Platform;

class Bus final : public T::GameStates::IEventManager {
protected:
    void SendEvent(const Runtime::TypeInfo& type, const void* event) override {
        // A copy, so a handler that registers or removes another during the send does not disturb
        // the loop.
        const auto handlers = m_handlers[&type];
        for (const auto& entry : handlers) entry.second(event);
    }
    T::GameStates::EventHandlerKey AddHandler(const Runtime::TypeInfo& type, ErasedHandler handler) override {
        m_handlers[&type].emplace_back(++m_lastKey, std::move(handler));
        return m_lastKey;
    }
    void RemoveHandlerOf(const Runtime::TypeInfo& type, T::GameStates::EventHandlerKey key) override {
        std::erase_if(m_handlers[&type], [key](const auto& entry) { return entry.first == key; });
    }

private:
    std::map<const Runtime::TypeInfo*, std::vector<std::pair<T::GameStates::EventHandlerKey, ErasedHandler>>>
        m_handlers;
    T::GameStates::EventHandlerKey m_lastKey = 0;
};

// Answers the rate button's check when the test says so.
class Prompt final : public P::IInternetRetryPrompt {
public:
    Runtime::TaskCompletionSource<bool> answer;
    int asked = 0;
    Runtime::Task<bool> IsInternetReachableWithRetryPrompt(bool, bool, bool) override {
        // Each request replaces `answer`, so a test must set the result after the click that asks;
        // a result set earlier would belong to the previous request.
        ++asked;
        answer = Runtime::TaskCompletionSource<bool>();
        return answer.Task();
    }
};

// Every preference the tests write or expect to change belongs in this list, or its value carries
// over into the next test.
const std::vector<std::string> kKeys{"HasRatedOrDeclined",   "TotalLaunches",        "SignificantEventsCount",
                                     "RemindRateLater",      "RemindRateLaterCount", "TimesShownRateBoss",
                                     "LatestAppRateVersion", "CriteriaCrashes"};

struct RateApplicationTest : EngineTests::EngineTest {
    // Clears before the test as well as after it, in case an earlier run left values behind.
    RateApplicationTest() { Clear(); }
    ~RateApplicationTest() override { Clear(); }
    static void Clear() {
        for (const auto& key : kKeys) Engine::PlayerPrefs::DeleteKey(key);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) loop.Step(kFrame);
    }

    std::shared_ptr<Prompt> prompt = std::make_shared<Prompt>();
    std::vector<std::string> urls;
    P::RateApplication::Services Services() {
        P::RateApplication::Services services;
        // Makes a new popup on each call and gives it the shared prompt, so the test controls the
        // reachability check of whichever popup is open.
        services.ShowPopup = [this] {
            auto* popup = Make("RatePopup")->AddComponent<P::GUIRateApplication>();
            popup->InternetPrompt = prompt;
            return popup;
        };
        services.OpenUrl = [this](const std::string& url) { urls.push_back(url); };
        return services;
    }
};

TEST_F(RateApplicationTest, TheRuleCountsSignificantEventsAndTheTenthLaunchAfterRemindLater) {
    // Needs 2 significant events, or 10 launches in remind-later mode; the last argument is the
    // debug switch.
    P::RateApplication rate(2, 10, false);
    EXPECT_FALSE(rate.ConditionsHaveBeenMet()) << "this system counts no significant events";
    Engine::PlayerPrefs::SetInt("SignificantEventsCount", 1);
    EXPECT_FALSE(rate.ConditionsHaveBeenMet());
    Engine::PlayerPrefs::SetInt("SignificantEventsCount", 2);
    EXPECT_TRUE(rate.ConditionsHaveBeenMet());
    Engine::PlayerPrefs::SetInt("HasRatedOrDeclined", 1);
    EXPECT_FALSE(rate.ConditionsHaveBeenMet()) << "never again after a rate or a decline";
    EXPECT_TRUE(P::RateApplication(2, 10, true).ConditionsHaveBeenMet()) << "debug forces it";

    Clear();
    Engine::PlayerPrefs::SetInt("RemindRateLater", 1);
    for (int launch = 1; launch <= 10; ++launch) {
        // Each call adds one to TotalLaunches, which starts at 0 after Clear, so the condition
        // first holds at the tenth.
        rate.ApplicationLaunched(nullptr);
        EXPECT_EQ(rate.ConditionsHaveBeenMet(), launch == 10) << "launch " << launch;
    }
    // Asking has a side effect: the call that answered true also switched remind-later off. The
    // same question asked again falls back to the event count, which is 0 after Clear, and gives
    // false.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("RemindRateLater", -1), 0) << "due again: remind-later mode ends";
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("TotalLaunches", 0), 10);
    EXPECT_FALSE(rate.ConditionsHaveBeenMet()) << "then the event count decides";

    Engine::PlayerPrefs::SetString("LatestAppRateVersion", "1.2");
    Engine::PlayerPrefs::SetInt("TimesShownRateBoss", 2);
    P::RateApplication::ResetAppRateState();
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("TimesShownRateBoss"));
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("TotalLaunches"));
    // The reset drops the counters but keeps the version.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("LatestAppRateVersion", ""), "1.2");
}

TEST_F(RateApplicationTest, TheAdapterRefusesUseBeforeInitializeButLeavesTheBackKeyAlone) {
    P::RateApplicationAdapter adapter;
    // The back key is asked about even before setup, so this call answers false where the other
    // two throw.
    EXPECT_FALSE(adapter.AndroidBackButttonTriggered()) << "the key is not consumed";
    try {
        adapter.TryToShowRateApplication();
        FAIL() << "expected a refusal";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Rate Application has not been initialized.");
    }
    EXPECT_THROW(adapter.UserDidSignificantEvent("tower_collect", 1), Runtime::InvalidOperationException);
}

TEST_F(RateApplicationTest, EveryCloseButRateAndDeclineEndsAsRemindLaterExactlyOnce) {
    auto bus = std::make_shared<Bus>();
    std::vector<P::RateAppEventType> sent;
    bus->RegisterHandler<P::RateAppEventArgs>([&sent](const P::RateAppEventArgs& e) { sent.push_back(e.Type); });
    P::RateApplicationAdapter adapter;
    adapter.Initialize(nullptr, bus, nullptr, Services());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("TotalLaunches", 0), 1) << "the launch is counted";
    // The adapter exposes the interface only; the cast reaches the popup, and a different
    // implementation would make it throw.
    auto& rate = dynamic_cast<P::RateApplication&>(adapter.GetRateApplication());
    EXPECT_FALSE(adapter.ShowRateApplication());
    EXPECT_FALSE(adapter.TryToShowRateApplication());

    // The back key closes the popup as remind later.
    rate.ShowRateAppGui();
    ASSERT_NE(rate.Popup(), nullptr);
    EXPECT_TRUE(adapter.AndroidBackButttonTriggered());
    // Closing takes a few frames, so the popup pointer and the events are checked only after the
    // loop has run.
    Run(3);
    EXPECT_EQ(rate.Popup(), nullptr);
    EXPECT_EQ(sent, (std::vector<P::RateAppEventType>{P::RateAppEventType::Remind}));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("RemindRateLater", 0), 1);
    EXPECT_FALSE(adapter.AndroidBackButttonTriggered()) << "no popup: the key is not consumed";

    // Rate while unreachable: the popup stays and nothing is recorded.
    sent.clear();
    rate.ShowRateAppGui();
    P::GUIRateApplication* popup = rate.Popup();
    ASSERT_NE(popup, nullptr);
    auto click = popup->OnRateClicked();
    Run(2);
    EXPECT_FALSE(click->HasFinished()) << "waits for the check";
    prompt->answer.SetResult(false);
    Run(2);
    EXPECT_TRUE(click->HasFinished());
    // The same popup, not a new one, so the player can try again.
    EXPECT_EQ(rate.Popup(), popup);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(urls.empty());

    // Rate while reachable: one rate, no remind later, and the click ends with the popup.
    click = popup->OnRateClicked();
    // Set without stepping the loop first: the click must already have asked when it returns,
    // because a later request would replace `answer` and this result would be lost.
    prompt->answer.SetResult(true);
    Run(3);
    EXPECT_EQ(rate.Popup(), nullptr);
    EXPECT_TRUE(click->HasFinished());
    // Closing the popup must not add a Remind after the Rate.
    EXPECT_EQ(sent, (std::vector<P::RateAppEventType>{P::RateAppEventType::Rate}));
    EXPECT_EQ(urls, (std::vector<std::string>{"store://details?id=com.brask.quon"}));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("HasRatedOrDeclined", 0), 1);

    // Decline: cancelled, never remind later.
    sent.clear();
    rate.ShowRateAppGui();
    ASSERT_NE(rate.Popup(), nullptr);
    rate.Popup()->OnDeclineClicked();
    Run(3);
    // A single Decline, again without a Remind from the closing popup.
    EXPECT_EQ(sent, (std::vector<P::RateAppEventType>{P::RateAppEventType::Decline}));
}

class Sources final : public P::IRateApplicationSources {
public:
    P::RateApplicationSettings Settings() override { return {}; }
    std::optional<nlohmann::ordered_json> PlayerDocument() override { return nlohmann::ordered_json::object(); }
};

TEST_F(RateApplicationTest, TheCriteriaPromptReportsEnabledEventsThatPassAndWhetherThePlayerWasFiltered) {
    using Op = P::SimpleExpressionLanguage::Operation;
    auto bus = std::make_shared<Bus>();
    std::vector<P::RateApplicationCalledEventArgs> called;
    bus->RegisterHandler<P::RateApplicationCalledEventArgs>(
        [&called](const P::RateApplicationCalledEventArgs& e) { called.push_back(e); });
    auto sources = std::make_shared<Sources>();
    // Two events are enabled: daily_win passes only for the value 0, tower_collect has no
    // criterion of its own. The player criterion requires CriteriaCrashes to be at most 3.
    P::RateApplicationIOS criteria({{"daily_win", Op{0, P::OperationType::EQ, {}}}, {"tower_collect", std::nullopt}},
                                   {{"PlayerPrefs.Int.CriteriaCrashes", Op{3, P::OperationType::LTEQ, {}}}}, bus,
                                   [sources] { return sources->PlayerDocument(); });
    criteria.ApplicationLaunched(nullptr);

    // Of these three, daily_win fails because 1 is not 0 and level_win is not listed, so only
    // tower_collect is reported.
    bus->Send(P::RateApplicationSignificantEventArgs{"tower_collect", 7});
    bus->Send(P::RateApplicationSignificantEventArgs{"daily_win", 1});
    bus->Send(P::RateApplicationSignificantEventArgs{"level_win", 3});
    ASSERT_EQ(called.size(), 1u) << "an unlisted event and a failed own criterion send nothing";
    EXPECT_EQ(called[0].EventId, "tower_collect");
    EXPECT_FALSE(called[0].WasFilteredFromCriteria);
    // The event carried 7, but a report for a player who was not filtered has 0 here.
    EXPECT_EQ(called[0].CriteriaInputValue, 0);

    // 4 is over the limit of 3, so the player is filtered. The event is still reported, now marked
    // as filtered and carrying its own value: 0 for daily_win, 12 for tower_collect.
    Engine::PlayerPrefs::SetInt("CriteriaCrashes", 4);
    criteria.UserDidSignificantEvent("daily_win", 0);
    ASSERT_EQ(called.size(), 2u);
    EXPECT_TRUE(called[1].WasFilteredFromCriteria);
    EXPECT_EQ(called[1].CriteriaInputValue, 0) << "the event's value";
    criteria.UserDidSignificantEvent("tower_collect", 12);
    ASSERT_EQ(called.size(), 3u);
    EXPECT_EQ(called[2].CriteriaInputValue, 12);

    // A too-deep own criterion is logged and counts as not passed.
    Op deep{0, P::OperationType::EQ, {}};
    // Wraps the expression 70 times, which takes it past the limit of 64 levels.
    for (int i = 0; i < 70; ++i) deep = Op{0, P::OperationType::NOP, {deep}};
    P::RateApplicationIOS broken({{"deep", deep}}, {}, bus, {});
    // Must exist before the call that logs, as it catches the expected error. The count staying at
    // 3 shows that nothing was reported.
    TestSupport::ExpectLoggedErrors expected("nested deeper than 64 levels");
    broken.UserDidSignificantEvent("deep", 0);
    EXPECT_EQ(called.size(), 3u);
}

}  // namespace
