/*
 * Checks how the events panel turns running events into buttons, when a refresh rebuilds them, and
 * how a single event button presents its event. The fetcher holds the running list; raising its
 * refresh event makes the presenter compare that list with what it shows and, if needed, destroy
 * and recreate buttons through the panel view. The fakes count creations, destructions and clicks,
 * and the tests read those counters. A test fills the running list before it opens the rig,
 * because the first buttons are made during opening.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/startscreen/StartupAction.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "game/orchestration/events/EventManager.h"
#include "social/home/EventsPanel.h"
#include "ui/popups/StartScreenAccess.h"
#include "ui/ports/shell/StartScreenActions.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::Social::Home {
namespace {

using GameServer::Common::Models::Events::EventType;
using Tezra::Events::StartScreenPorts::LiveEvent;
using Tezra::Events::StartScreenPorts::LiveEventPtr;

// Each event gets a fresh id, so two events of one type still differ. The default end is midnight
// of 12 March, 36 hours after the noon of 10 March at which the rig's clock stands, so these
// events are still running.
LiveEventPtr MakeEvent(EventType type, Runtime::DateTime end = {2024, 3, 12}) {
    auto event = std::make_shared<LiveEvent>();
    event->SetId(Runtime::Guid::NewGuid());
    event->Type = type;
    event->EndDate = end;
    return event;
}

class EventsPanelTestsFetcher final : public Tezra::Events::StartScreenPorts::IEventFetcher {
public:
    // Hands out the public event itself, so a test triggers a refresh by raising it after changing
    // the running list.
    Runtime::EventSource<>& OnRefreshEventsCompleted() override { return refreshed; }
    std::vector<LiveEventPtr> GetRunningEventsWithPopup() override { return running; }
    Runtime::Event<> refreshed;
    std::vector<LiveEventPtr> running;
};

class EventsPanelTestsController final : public UI::EventButtonControllerBase {
public:
    EventsPanelTestsController(LiveEventPtr event, bool shown)
        : EventButtonControllerBase(std::move(event)), m_shown(shown) {}
    bool CanDisplayEventButton() override { return m_shown; }

private:
    bool m_shown;
};

class EventsPanelTestsControllers final : public UI::IEventButtonControllerFactory {
public:
    std::shared_ptr<UI::EventButtonControllerBase> CreateController(LiveEventPtr event) override {
        // Worked out before the event is moved into the controller on the next line, since the
        // pointer can't be read after that. The result is false only for a chest event while
        // refuseChests is set.
        const bool shown = event->Type != EventType::CostumeChestEvent || !refuseChests;
        return std::make_shared<EventsPanelTestsController>(std::move(event), shown);
    }
    bool refuseChests = false;
};

class EventsPanelTestsActions final : public StartScreen::IActionHandleEventFactory,
                                      public StartScreen::IEventButtonAction {
public:
    std::shared_ptr<StartScreen::IEventButtonAction> GetActionHandleEvent(const LiveEvent&) override {
        // An empty owner combined with this pointer gives a shared_ptr that is not null but owns
        // nothing. The factory thus hands itself out as the action without being deleted by the
        // last copy, and it has to outlive those copies.
        return std::shared_ptr<StartScreen::IEventButtonAction>(std::shared_ptr<void>(), this);
    }
    Runtime::Task<void> OnButtonClickedAsync(StartScreen::StartupActionContext* context) override {
        // A click without a context isn't counted, so a count of one also proves that the button
        // passed one.
        if (context != nullptr) ++clicks;
        co_return;
    }
    int clicks = 0;
};

class EventsPanelTestsIconNames final : public Tezra::Events::StartScreenPorts::IIconNameProviderFactory {
public:
    std::shared_ptr<Tezra::Events::StartScreenPorts::IIconNameProvider> Create(EventType) override { return nullptr; }
};

class EventsPanelTestsButton final : public IEventButton {
public:
    // The counter belongs to the panel that made the button, so the pointer is valid only as long
    // as that panel lives.
    EventsPanelTestsButton(EventAccessViewContext context, int* destroyed)
        : context(std::move(context)), m_destroyed(destroyed) {}
    // The reference comes from the controller kept in the context, which the button holds for its
    // whole life.
    const LiveEvent& Event() const override { return context.EventButtonController->Event(); }
    // Only counts the call. The object stays in the panel's list, so a test can still look at a
    // button after it was destroyed.
    void DestroyButton() override { ++*m_destroyed; }
    void UpdateNotificationBadgeStatus() override {}
    EventAccessViewContext context;

private:
    int* m_destroyed;
};

class EventsPanelTestsPanel final : public UI::Windows::StagebindWidgetBase, public IEventsPanelView {
public:
    std::shared_ptr<IEventButton> CreateEventButton(const EventAccessViewContext& context) override {
        auto button = std::make_shared<EventsPanelTestsButton>(context, &destroyed);
        made.push_back(button);
        return button;
    }
    // Grows with each creation and never shrinks: its size is the total made so far, not the
    // number now shown. The buttons on show are this size less the destroyed count.
    std::vector<std::shared_ptr<EventsPanelTestsButton>> made;
    int destroyed = 0;
};

// Member order matters here. The loop is built before the panel's game object and torn down last,
// the factory is built from the members above it, and the presenter, declared last, is destroyed
// first while the panel's loop still exists.
struct EventsPanelTestsPanelRig {
    Engine::EngineLoop loop;
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime(2024, 3, 10, 12, 0, 0));
    std::shared_ptr<EventsPanelTestsFetcher> fetcher = std::make_shared<EventsPanelTestsFetcher>();
    std::shared_ptr<EventsPanelTestsControllers> controllers = std::make_shared<EventsPanelTestsControllers>();
    std::shared_ptr<EventsPanelTestsActions> actions = std::make_shared<EventsPanelTestsActions>();
    std::shared_ptr<UI::Tests::TableLocalization> texts = std::make_shared<UI::Tests::TableLocalization>();
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<EventButtonFactory> factory = std::make_shared<EventButtonFactory>(
        controllers, fetcher, actions, std::make_shared<EventsPanelTestsIconNames>(), texts, clock, bus);
    EventsPanelTestsPanel* panel = Engine::GameObject::Create("panel")->AddComponent<EventsPanelTestsPanel>();
    std::unique_ptr<EventsPanelPresenter> presenter;

    // The text is in the shared table before any button is made, so that the factory can find it
    // when it fills a button's context.
    EventsPanelTestsPanelRig() { texts->texts["Daily-Challenge-Completed-Text"] = "Completed!"; }
    void Open() {
        // The presenter is connected to the view before the panel initialises, and one frame then
        // runs so that the buttons exist when Open returns. The view pointer owns nothing, because
        // the panel is a component of its game object.
        presenter = std::make_unique<EventsPanelPresenter>(
            std::shared_ptr<IEventsPanelView>(std::shared_ptr<void>(), panel), fetcher, nullptr, factory);
        panel->InitializeAsync();
        loop.RunFrames(1, 0.02);
    }
};

TEST(EventsPanelTests, ARefreshRebuildsOnlyWhenTheRunningEventsChange) {
    EventsPanelTestsPanelRig rig;
    auto a = MakeEvent(EventType::HatchlingFever);
    auto b = MakeEvent(EventType::FeatherFrenzyEvent);
    rig.fetcher->running = {a, b};
    rig.Open();
    ASSERT_EQ(rig.panel->made.size(), 2u);
    EXPECT_TRUE(rig.presenter->HasEventButtons());

    // The same two events swapped round: the comparison has to ignore order, or this refresh would
    // rebuild the panel for nothing.
    rig.fetcher->running = {b, a};
    rig.fetcher->refreshed.Raise();
    EXPECT_EQ(rig.panel->made.size(), 2u) << "the same events in another order";
    EXPECT_EQ(rig.panel->destroyed, 0);

    // Has the type and end date of b but another id, so a comparison by type or date would miss
    // the change.
    auto c = MakeEvent(EventType::FeatherFrenzyEvent);
    rig.fetcher->running = {a, c};
    rig.fetcher->refreshed.Raise();
    // Although a is still running, its button is replaced too: a rebuild drops both old buttons
    // and makes two new ones, which brings the total made to four.
    EXPECT_EQ(rig.panel->destroyed, 2);
    EXPECT_EQ(rig.panel->made.size(), 4u);
}

TEST(EventsPanelTests, AnEventItsControllerRefusesRebuildsThePanelOnEveryRefresh) {
    EventsPanelTestsPanelRig rig;
    rig.controllers->refuseChests = true;
    // Both events run, but the chest event gets no button, so the panel shows one button for two
    // running events.
    rig.fetcher->running = {MakeEvent(EventType::FeatherFrenzyEvent), MakeEvent(EventType::CostumeChestEvent)};
    rig.Open();
    EXPECT_EQ(rig.panel->made.size(), 1u);
    rig.fetcher->refreshed.Raise();
    rig.fetcher->refreshed.Raise();
    // The list didn't change between the refreshes, yet each one destroys one button and makes
    // one: 1 at opening plus 2 rebuilds gives 3 made and 2 destroyed.
    EXPECT_EQ(rig.panel->destroyed, 2);
    EXPECT_EQ(rig.panel->made.size(), 3u);
}

TEST(EventsPanelTests, OnlyAFeverButtonsEndUpdatesTheScoreMultiplier) {
    EventsPanelTestsPanelRig rig;
    int updates = 0;
    // Registered on the same bus that the factory was given, so an update sent by a button's
    // completion action arrives here.
    rig.bus->RegisterHandler<Hatchling::HatchlingScoreMultiplierUpdatedEvent>(
        std::function<void(const Hatchling::HatchlingScoreMultiplierUpdatedEvent&)>(
            [&updates](const Hatchling::HatchlingScoreMultiplierUpdatedEvent&) { ++updates; }));
    rig.fetcher->running = {MakeEvent(EventType::FeatherFrenzyEvent), MakeEvent(EventType::HatchlingFever)};
    rig.Open();
    ASSERT_EQ(rig.panel->made.size(), 2u);
    // Buttons are made in the order of the running list, so index 0 is the frenzy event and index
    // 1 the fever.
    const auto& other = rig.panel->made[0]->context;
    const auto& fever = rig.panel->made[1]->context;
    EXPECT_EQ(fever.EventCompletedText, "Completed!");
    // The completion action is called directly, so neither the clock nor a frame is needed to end
    // the countdown.
    other.TimerCompletionAction();
    EXPECT_EQ(updates, 0);
    fever.TimerCompletionAction();
    EXPECT_EQ(updates, 1);
}

TEST(EventButtonTests, TheButtonShowsItsEventsStateAndRunsItsAction) {
    Engine::EngineLoop loop;
    auto clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime(2024, 3, 10, 12, 0, 0));
    auto* object = Engine::GameObject::Create("button");
    auto* button = object->AddComponent<EventButton>();
    auto label = [object](const char* name) {
        auto* child = Engine::GameObject::Create(name);
        child->Transform()->SetParent(object->Transform());
        return child->AddComponent<Engine::Widgets::Label>();
    };
    // The widget's fields are filled by hand before Initialize, which works on these labels,
    // backgrounds and the click button.
    button->countdownLabel = label("countdown");
    button->overlayingIconLabel = label("overlay");
    button->buttonBackgroundNormal = Engine::GameObject::Create("normal");
    button->buttonBackgroundPurple = Engine::GameObject::Create("purple");
    // Starts off while the normal background is on, so the checks below prove that Initialize
    // swapped the two for a chest event.
    button->buttonBackgroundPurple->SetActive(false);
    button->button = Engine::GameObject::Create("click")->AddComponent<Engine::UI::Button>();
    auto event = std::make_shared<LiveEvent>(
        *MakeEvent(EventType::CostumeChestEvent, clock->now + Runtime::TimeSpan::FromHours(2)));
    // The clock stands at 12:00 and the event ends at 14:00. Three hours of grace put its
    // completed date at 11:00, already past, so the completed text is shown instead of a countdown
    // although the event has not ended.
    event->GracePeriod = Runtime::TimeSpan::FromHours(3);
    auto actions = std::make_shared<EventsPanelTestsActions>();
    EventAccessViewContext context;
    context.EventButtonController = std::make_shared<EventsPanelTestsController>(event, true);
    context.EventButtonAction = actions;
    context.TimeLabelProvider = std::make_shared<TimeLabelTextProvider>(nullptr);
    context.ServerTime = clock;
    context.EventCompletedText = "Completed!";
    button->Initialize(context, nullptr);
    EXPECT_EQ(button->countdownLabel->Text(), "Completed!") << "past its completed date, before its end";
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_FALSE(button->buttonBackgroundNormal->ActiveSelf());
    EXPECT_TRUE(button->buttonBackgroundPurple->ActiveSelf());
    EXPECT_FALSE(button->overlayingIconLabel->GameObject()->ActiveSelf());
    button->button->OnPointerClick({});
    EXPECT_EQ(actions->clicks, 1);
}

}  // namespace
}  // namespace Brask::Tezra::Social::Home
