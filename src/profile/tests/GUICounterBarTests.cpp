/*
 * Drives the pearls and tickets counter bars through the event bus and simulated frames, and
 * checks what they show, announce and log. An event or a direct call makes a bar slide in, count
 * to its target, send a change event, stay for a while and slide out again, while dependencies
 * held by other objects keep it in. The tests advance time themselves with RunFrames, so the frame
 * counts are chosen to fall just before or after a delay. The event bus, the badge factory and the
 * time scale are global, so each test sets what it needs and the shared ones are put back at the
 * end.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/LogMessageReceived.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/PlayTween.h"
#include "engine/tween/TransformTweens.h"
#include "game/orchestration/events/EventManager.h"
#include "profile/info_bars/GUICounterBar.h"
#include "rewards/ports/shell/BadgePresenters.h"
#include "ui/core/NotificationBadgeType.h"

namespace {

using namespace Brask::Tezra;
using namespace Brask::Tezra::Profile::InfoBars;
using ::Core::Player::Wallets::UpdatePearlsVisually;
using ::Core::Player::Wallets::UpdateVisuallyMode;

// Holds a pearls bar under a panel, with a wallet of 100, and records the events and log lines it
// causes.
class PearlsBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The time scale is global and some tests set it to zero, so it is set here and again in
        // TearDown.
        Engine::Time::SetTimeScale(1.0f);
        ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
        bus->RegisterHandler<PearlsCounterChangeEventArgs>(std::function<void(const PearlsCounterChangeEventArgs&)>(
            [this](const PearlsCounterChangeEventArgs& e) { counted.push_back(e.PearlsGained); }));
        bus->RegisterHandler<WalletGUIInitiatedEventArgs>(std::function<void(const WalletGUIInitiatedEventArgs&)>(
            [this](const WalletGUIInitiatedEventArgs& e) { initiated.push_back(e.Gems); }));
        bus->RegisterHandler<PearlsParticlesEmitEventArgs>(std::function<void(const PearlsParticlesEmitEventArgs&)>(
            [this](const PearlsParticlesEmitEventArgs& e) { particles.push_back(e.Amount); }));
        log = Engine::LogMessageReceived::Subscribe(
            [this](std::string_view message, std::string_view, Engine::LogType) { logLines.emplace_back(message); });

        panel = Engine::GameObject::Create("panel");
        Engine::GameObject* object = Engine::GameObject::Create("pearls");
        object->Transform()->SetParent(panel->Transform());
        anchor = object->AddComponent<UI::AnimatedAnchor>();
        // The anchor's value runs from 0, fully in, to 1, fully out, and the slide takes 0.2 s.
        // The tests read this value to tell whether the bar is in place.
        anchor->Configure({.from = Engine::Vector3(), .to = Engine::Vector3(0, 100, 0), .duration = 0.2f});
        Engine::GameObject* labelObject = Engine::GameObject::Create("label");
        labelObject->Transform()->SetParent(object->Transform());
        label = labelObject->AddComponent<UI::AnimatedCounterLabel>();
        label->Configure({nullptr, 0.5f, Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f), nullptr});
        bar = object->AddComponent<GUIPearlsBar>();
        bar->Configure({.animatedAnchor = anchor});
        bar->ConfigureCounter(label, nullptr);
        // The wallet is read through the fixture at each call, so a test can change the balance
        // after Init and see when the bar picks it up.
        bar->SetServices({[this] { return wallet; }});
        // Comes last because Init already reads the wallet, sets the label and sends the initiated
        // event; the handlers, label and services have to be in place by then.
        bar->Init(nullptr);
    }
    void TearDown() override {
        // The bar is switched off while the event manager can still be located. Clearing the
        // locator afterwards keeps this test's bus from reaching the next one.
        panel->SetActive(false);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
        Engine::Time::SetTimeScale(1.0f);
    }
    // At the default step of 0.05 s, 20 frames make one second.
    void Frames(int count, double seconds = 0.05) { loop.RunFrames(count, seconds); }
    bool Active() const { return bar->GameObject()->ActiveSelf(); }

    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    Engine::LogMessageReceived::Subscription log;
    int32_t wallet = 100;
    Engine::GameObject* panel = nullptr;
    UI::AnimatedAnchor* anchor = nullptr;
    UI::AnimatedCounterLabel* label = nullptr;
    GUIPearlsBar* bar = nullptr;
    std::vector<int32_t> counted;
    std::vector<int32_t> initiated;
    std::vector<int32_t> particles;
    std::vector<std::string> logLines;
};

UpdatePearlsVisually GUICounterBarTestsRelative(int32_t change) {
    UpdatePearlsVisually e;
    // A relative event carries only the change; the target is the shown amount plus it, so 50 on
    // top of 100 gives 150.
    e.Mode = UpdateVisuallyMode::Relative;
    e.Amount = change;
    return e;
}
// The fields are the start, the target and the mode. The start is optional, and one case below
// leaves it out.
UpdatePearlsVisually FromTo(int32_t from, int32_t to) { return {from, to, UpdateVisuallyMode::Absolute}; }

TEST_F(PearlsBarTest, InitShowsTheWalletAtOnceAndAnnouncesIt) {
    EXPECT_EQ(bar->CurrentlyDisplayedAmount(), 100);
    EXPECT_EQ(label->CurrentDisplayedAmount(), 100);
    // Init announces the balance through the initiated event alone. No change is counted and the
    // bar stays switched off, since nothing was gained or spent.
    EXPECT_EQ(initiated, std::vector<int32_t>{100});
    EXPECT_FALSE(Active());
    EXPECT_TRUE(counted.empty());
}

TEST_F(PearlsBarTest, ADisplayEventCountsToItsTargetAndAnnouncesTheChange) {
    struct Case {
        const char* name;
        UpdatePearlsVisually event;
        int32_t shown;
        std::vector<int32_t> counted;
    };
    // Every case starts from a shown 100. A gain of 50 ends at 150, and going from 100 to 80
    // reports -20. From 120 to 100 the target is already on show, so nothing is sent. Without a
    // start the count begins at the shown amount, so a target of 130 reports 30.
    const std::vector<Case> cases = {
        {"relative gain", GUICounterBarTestsRelative(50), 150, {50}},
        {"spend", FromTo(100, 80), 80, {-20}},
        {"target already shown", FromTo(120, 100), 100, {}},
        {"absolute without a start", UpdatePearlsVisually{std::nullopt, 130, UpdateVisuallyMode::Absolute}, 130, {30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the bar back to 100 without a show, since the previous case left its own amount.
        // The records are cleared only afterwards, so nothing from the reset can slip into the
        // case.
        bar->UpdateAmount(bar->CurrentlyDisplayedAmount(), 100, false);
        counted.clear();
        logLines.clear();
        bus->Send(c.event);
        Frames(20);
        EXPECT_EQ(bar->CurrentlyDisplayedAmount(), c.shown);
        EXPECT_EQ(label->CurrentDisplayedAmount(), c.shown);
        EXPECT_EQ(counted, c.counted);
        // With nothing to count the bar must not even slide in.
        if (c.counted.empty()) {
            EXPECT_FALSE(Active());
        }
        // Three more seconds cover the stay and the slide out. By then the bar must also have
        // given up its own dependency, or it could not hide after later shows.
        Frames(60);
        EXPECT_TRUE(bar->IsHidden());
        EXPECT_FALSE(bar->HasDependencies());
    }
    bar->UpdateAmount(100, 100, false);
    logLines.clear();
    bus->Send(GUICounterBarTestsRelative(50));
    Frames(20);
    // Searches for the complete line, so the colour markup and the wording are both part of what
    // is checked.
    EXPECT_NE(std::find(logLines.begin(), logLines.end(),
                        "<color=cyan>PearlsCounterChangeEventArgs sent with 50 Pearls</color>"),
              logLines.end());
}

TEST_F(PearlsBarTest, TheBarStaysItsTimeOfRealTimeAfterTheCountAlsoWhilePaused) {
    // A scale of zero stops scaled time, so the count, the stay and the slide pass this test only
    // if they run on real time.
    Engine::Time::SetTimeScale(0.0f);
    bus->Send(FromTo(100, 80));
    // The wait ends at the first change event and gives up after 40 frames, so a bar that never
    // counts fails the assertion below instead of looping forever.
    int frames = 0;
    while (counted.empty() && frames++ < 40) Frames(1);
    ASSERT_EQ(counted, std::vector<int32_t>{-20});
    EXPECT_FLOAT_EQ(anchor->Value, 0.0f);
    // Together with the ten frames further down this brackets the stay. It must last longer than
    // 1.7 s, yet end early enough for the 0.25 s of check and slide to fit into the following 0.5
    // s.
    Frames(34);  // 1.7 s
    EXPECT_FLOAT_EQ(anchor->Value, 0.0f);
    Frames(10);  // the stay ends, the check follows 0.05 s later and the slide takes 0.2 s
    EXPECT_FLOAT_EQ(anchor->Value, 1.0f);
    EXPECT_FALSE(Active());
}

TEST_F(PearlsBarTest, APurchaseWithoutADisplayEventRefreshesFromTheWalletTwoSecondsLater) {
    // The balance changes without a display event, so the bar can learn of it only by reading the
    // wallet again.
    wallet = 140;
    bus->Send(Billing::HardCurrencyPurchaseCompletedEvent{});
    Frames(38);  // 1.9 s
    EXPECT_EQ(bar->CurrentlyDisplayedAmount(), 100);
    // 42 frames are 2.1 s, just past the delay, where the 38 before were just short of it.
    Frames(4);
    EXPECT_EQ(bar->CurrentlyDisplayedAmount(), 140);
    Frames(20);
    EXPECT_EQ(counted, std::vector<int32_t>{40});

    // A display event within the 2 s cancels the refresh.
    Frames(60);
    counted.clear();
    // A balance that differs from the event's target shows which path ran: a refresh that was not
    // cancelled would end at 300 instead of 150.
    wallet = 300;
    bus->Send(Billing::HardCurrencyPurchaseCompletedEvent{});
    Frames(10);
    bus->Send(FromTo(140, 150));
    // Three seconds carry the test well past the point where the purchase's refresh would have
    // run.
    Frames(60);
    EXPECT_EQ(bar->CurrentlyDisplayedAmount(), 150);
    EXPECT_EQ(counted, std::vector<int32_t>{10});
}

TEST_F(PearlsBarTest, ABarSwitchedOffDuringItsShowHidesOnceALaterOwnerLeaves) {
    bus->Send(GUICounterBarTestsRelative(20));
    Frames(8);  // in and counting
    // During its own show the bar is its own dependency, which is what keeps it in place.
    ASSERT_TRUE(bar->HasDependency(bar->GameObject()));
    bar->GameObject()->SetActive(false);  // the start screen switches the pearls bar off
    // Switching the object off must drop that dependency. If it stayed, removing the screen's
    // below would still leave one owner and the bar would never hide.
    EXPECT_FALSE(bar->HasDependency(bar->GameObject()));

    Engine::GameObject* screen = Engine::GameObject::Create("screen");
    // Another owner brings the bar back in, and half a second is enough for the 0.2 s slide.
    bar->AddDependency(screen, true);
    Frames(10);
    EXPECT_FLOAT_EQ(anchor->Value, 0.0f);
    bar->RemoveDependency(screen, true);
    Frames(10);
    EXPECT_TRUE(bar->IsHidden());
    EXPECT_FALSE(Active());
}

TEST_F(PearlsBarTest, ParticlesArriveAfterTheirDelayOfRealTime) {
    Engine::Time::SetTimeScale(0.0f);
    // The delay of 0.25 s lies between the two checks, at 0.2 s and 0.3 s. The time scale is zero,
    // so only real time can bring the particles event.
    bar->SendParticles(Engine::Vector3(), 7, 0.25f);
    EXPECT_TRUE(Active());
    Frames(4);  // 0.2 s
    EXPECT_TRUE(particles.empty());
    Frames(2);
    EXPECT_EQ(particles, std::vector<int32_t>{7});
    EXPECT_TRUE(bar->IsHidden());  // the anchor did not move
}

// Both update calls record the same word, so the tests check that the badge was updated and not by
// which of the two ways.
class GUICounterBarTestsRecordingBadge final : public UI::INotificationBadgePresenter {
public:
    void UpdateVisibility(bool) override { calls.push_back("update"); }
    Runtime::Task<void> UpdateVisibilityAsync(bool) override {
        calls.push_back("update");
        co_return;
    }
    void HideNotification() override { calls.push_back("hide"); }
    bool GetVisibility() override { return false; }
    std::vector<std::string> calls;
};

TEST_F(PearlsBarTest, TheHatShopStateFollowsTheOwnersAndDrivesTheTweenAndTheBadge) {
    Engine::GameObject* hatShopLabel = Engine::GameObject::Create("hat shop label");
    auto* tween = hatShopLabel->AddComponent<Engine::ScaleTween>();
    tween->SetFrom({1.0f, 1.0f, 1.0f});
    tween->SetTo({0.5f, 0.5f, 0.5f});
    tween->SetDuration(0.1f);
    // The tween starts disabled so that the label keeps its scale until the bar plays it through
    // the PlayTween.
    tween->SetEnabled(false);
    auto* play = hatShopLabel->AddComponent<Engine::PlayTween>();
    bar->SetHatShopLabelTween(play);
    auto badge = std::make_shared<GUICounterBarTestsRecordingBadge>();
    // The callback writes into the badge's own list, which puts its call in order with the
    // presenter's: "black box" has to come before "update".
    bar->SetHatShopServices({badge, [&badge] { badge->calls.push_back("black box"); }});
    EXPECT_EQ(bar->CurrentState(), GUIPearlsBar::State::HatShopDisabled);

    struct Case {
        const char* name;
        std::optional<GUIPearlsBar::State> given;  // none: the two-argument form
        GUIPearlsBar::State state;
        float scale;
        std::vector<std::string> badgeCalls;
    };
    // The order of the cases matters. The first shrinks the label to 0.5, so a scale of 1.0 in the
    // second proves that the tween was played back and not merely left alone. The form without a
    // state also has to reset the state to disabled.
    const std::vector<Case> cases = {
        {"with the hat shop on",
         GUIPearlsBar::State::HatShopEnabled,
         GUIPearlsBar::State::HatShopEnabled,
         0.5f,
         {"black box", "update"}},
        {"without a state", std::nullopt, GUIPearlsBar::State::HatShopDisabled, 1.0f, {"hide"}},
    };
    Engine::GameObject* screen = Engine::GameObject::Create("screen");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.given) bar->AddDependency(screen, false, *c.given);
        else bar->AddDependency(screen, false);
        EXPECT_EQ(bar->CurrentState(), c.state);
        // Four frames are 0.2 s, twice the length of the tween.
        Frames(4);
        EXPECT_FLOAT_EQ(tween->Value().x, c.scale);
        // Clearing here limits the comparison to the calls of one further frame, so the bar must
        // still be driving the badge after the state change itself.
        badge->calls.clear();
        Frames(1);
        EXPECT_EQ(badge->calls, c.badgeCalls);
        bar->RemoveDependency(screen, false);
    }
    EXPECT_TRUE(bar->OnPearlInfoPressed()->HasFinished());
    // These two objects are not under the fixture's panel, so the test removes them itself.
    Engine::Object::DestroyImmediate(screen);
    Engine::Object::DestroyImmediate(hatShopLabel);
}

// The template's badge view gets its hat-shop presenter from the located badge factory when the
// bar wakes; without a view the bar makes none.
class GUICounterBarTestsRecordingBadgeFactory final : public StartScreen::INotificationBadgePresenterFactory {
public:
    std::shared_ptr<UI::INotificationBadgePresenter> CreatePresenter(UI::NotificationBadgeType type,
                                                                     UI::INotificationBadgeView* view,
                                                                     std::any) override {
        // Notes which type and view were asked for. The same presenter is handed out every time,
        // so the test clears its calls before each pass.
        made.push_back({type, view});
        return presenter;
    }
    std::vector<std::pair<UI::NotificationBadgeType, UI::INotificationBadgeView*>> made;
    std::shared_ptr<GUICounterBarTestsRecordingBadge> presenter = std::make_shared<GUICounterBarTestsRecordingBadge>();
};

TEST(PearlsBarBadgeTest, TheBadgeViewGetsTheLocatedHatShopPresenterWhenTheBarWakes) {
    Engine::EngineLoop loop;
    auto factory = std::make_shared<GUICounterBarTestsRecordingBadgeFactory>();
    ::ServiceLocator<StartScreen::INotificationBadgePresenterFactory>::SetService(factory);
    for (const bool withView : {true, false}) {
        SCOPED_TRACE(withView ? "with a badge view" : "without one");
        factory->made.clear();
        factory->presenter->calls.clear();
        // Built switched off, as a template is, so the fields are set before the bar wakes.
        Engine::GameObject* object = Engine::GameObject::Create("pearls");
        object->SetActive(false);
        auto* bar = object->AddComponent<GUIPearlsBar>();
        UI::NotificationBadgeView* view = nullptr;
        if (withView) {
            Engine::GameObject* badge = Engine::GameObject::Create("hat shop badge");
            badge->Transform()->SetParent(object->Transform());
            view = badge->AddComponent<UI::NotificationBadgeView>();
        }
        // SceneFields calls this visitor with the name and reference of each field. The type check
        // at compile time keeps the assignment away from fields of other types, and the name then
        // picks the one badge field. In the pass without a view it assigns null.
        auto bind = [view](const char* name, auto& field) {
            if constexpr (std::is_same_v<std::decay_t<decltype(field)>, Engine::Ref<UI::NotificationBadgeView>>)
                if (std::string(name) == "m_hatShopNotificationBadge") field = view;
        };
        GUIPearlsBar::SceneFields(bind, *bar);
        // Switching the object on wakes the bar, which is when it asks the located factory for a
        // presenter. The view therefore has to be bound before this line.
        object->SetActive(true);
        if (withView) {
            // An assertion that stops the test, because the next lines read the first entry.
            ASSERT_EQ(factory->made.size(), 1u);
            EXPECT_EQ(factory->made[0].first, UI::NotificationBadgeType::HatShop);
            // The factory recorded the interface pointer, so the view is converted to the same
            // interface before the two are compared.
            EXPECT_EQ(factory->made[0].second, static_cast<UI::INotificationBadgeView*>(view));
            // The bar drives the presenter it got: shown without a state, the hat shop is off and the
            // badge hides.
            Engine::GameObject* screen = Engine::GameObject::Create("screen");
            bar->AddDependency(screen, false);
            loop.RunFrames(1, 0.02);
            EXPECT_EQ(factory->presenter->calls, std::vector<std::string>{"hide"});
            bar->RemoveDependency(screen, false);
            Engine::Object::DestroyImmediate(screen);
        } else {
            EXPECT_TRUE(factory->made.empty());
        }
        // Removes this pass's bar and its child badge before the next pass builds its own.
        Engine::Object::DestroyImmediate(object);
    }
    ::ServiceLocator<StartScreen::INotificationBadgePresenterFactory>::SetService(nullptr);
}

// The arena tickets bar: nothing behind it to refresh from, and its display event only cancels a
// pending refresh.
TEST(TicketsBarTest, KeepsItsTextUntilToldAndCountsOnlyWhatItIsTold) {
    Engine::EngineLoop loop;
    auto bus = std::make_shared<GameStates::EventManager>();
    ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
    std::vector<int32_t> counted, particles;
    std::vector<std::string> logLines;
    bus->RegisterHandler<TicketsCounterChangeEventArgs>(std::function<void(const TicketsCounterChangeEventArgs&)>(
        [&](const TicketsCounterChangeEventArgs& e) { counted.push_back(e.TicketsGained); }));
    bus->RegisterHandler<TicketsParticlesEmitEventArgs>(std::function<void(const TicketsParticlesEmitEventArgs&)>(
        [&](const TicketsParticlesEmitEventArgs& e) { particles.push_back(e.Amount); }));
    auto log = Engine::LogMessageReceived::Subscribe(
        [&](std::string_view message, std::string_view, Engine::LogType) { logLines.emplace_back(message); });

    Engine::GameObject* object = Engine::GameObject::Create("tickets");
    auto* anchor = object->AddComponent<UI::AnimatedAnchor>();
    anchor->Configure({.from = Engine::Vector3(), .to = Engine::Vector3(0, 100, 0), .duration = 0.2f});
    auto* label = Engine::GameObject::Create("label")->AddComponent<UI::AnimatedCounterLabel>();
    label->Configure({nullptr, 0.2f, Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f), nullptr});
    // An amount the bar was never told, so the checks below can tell whether something overwrites
    // it.
    label->SetAmount(7, false);  // the template's text
    auto* bar = object->AddComponent<GUITicketsBar>();
    bar->Configure({.animatedAnchor = anchor});
    bar->ConfigureCounter(label, nullptr);
    bar->Init(nullptr);
    EXPECT_EQ(label->CurrentDisplayedAmount(), 7);
    // The label's 7 does not count as a shown amount: the bar has none until UpdateTickets gives
    // it one.
    EXPECT_EQ(bar->ShownTickets(), std::nullopt);

    // A purchase's refresh changes nothing; the display event cancels it without a show.
    bus->Send(Billing::HardCurrencyPurchaseCompletedEvent{});
    // The timer holds the seconds left until the refresh, and zero means that none is pending.
    EXPECT_FLOAT_EQ(bar->ForceUpdateTimer(), 2.0f);
    bus->Send(Profile::UpdateArenaTicketsVisually{});
    EXPECT_FLOAT_EQ(bar->ForceUpdateTimer(), 0.0f);
    bus->Send(Billing::HardCurrencyPurchaseCompletedEvent{});
    // 2.5 s let the second purchase's refresh run out. With no balance to read, the bar keeps its
    // 7, stays off and reports nothing.
    loop.RunFrames(50, 0.05);
    EXPECT_EQ(label->CurrentDisplayedAmount(), 7);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_TRUE(counted.empty());

    // Told an amount, it counts from none shown (0); the same amount again does nothing.
    bar->UpdateTickets(5, true);
    loop.RunFrames(15, 0.05);
    // The change is 5 - 0 = 5. Counting from the label's 7 would have reported -2.
    EXPECT_EQ(counted, std::vector<int32_t>{5});
    EXPECT_EQ(label->CurrentDisplayedAmount(), 5);
    loop.RunFrames(30, 0.05);  // 0.8 s stay, then out
    EXPECT_TRUE(bar->IsHidden());
    // The bar now holds 5 as its shown amount, so the difference is zero and no second event is
    // added to the list.
    bar->UpdateTickets(5, true);
    loop.RunFrames(15, 0.05);
    EXPECT_EQ(counted, std::vector<int32_t>{5});

    // Without a delay the event still gets two frames to arrive.
    bar->SendTicketParticles(Engine::Vector3(), 3, 0.0f);
    loop.RunFrames(2, 0.05);
    EXPECT_EQ(particles, std::vector<int32_t>{3});
    EXPECT_NE(std::find(logLines.begin(), logLines.end(), "TicketsCounterChangeEventArgs sent with 5 tickets"),
              logLines.end());
    EXPECT_NE(std::find(logLines.begin(), logLines.end(), "TicketsParticlesEmitEventArgs sent with 3 tickets"),
              logLines.end());

    std::vector<std::string> shop;
    Player::InventoryChangeType type{};
    // Stands in for the shop and keeps its arguments. The bar passes on text keys, not localised
    // text, so the comparison below is with the keys.
    bar->SetShopServices({[&](const std::string& id, const std::string& header, const std::string& top,
                              const std::string& bottom, Player::InventoryChangeType t) {
        shop = {id, header, top, bottom};
        type = t;
    }});
    EXPECT_TRUE(bar->OnTicketShopPressed()->HasFinished());
    EXPECT_EQ(shop, (std::vector<std::string>{"TicketBundle", "Arena-Tickets-Title", "Arena-Tickets-Message",
                                              "Arena-Tickets-Message2"}));
    EXPECT_EQ(type, Player::InventoryChangeType::ArenaTicket);

    // The label was never made a child of the bar's object in this test, so destroying the bar
    // would leave it behind.
    Engine::Object::DestroyImmediate(label->GameObject());
    Engine::Object::DestroyImmediate(object);
    ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
}

}  // namespace
