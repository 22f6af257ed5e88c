// The ticket conversion popup from its shipped template on a real UI core, built by its factory:
// the converted reward's art sits under the anchor until the player closes the popup, and only
// then is the reward handed out. A refused quantity leaves no popup behind.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "events/content/event_tickets/ConvertEventTicketsPresenterFactory.h"
#include "events/content/event_tickets/ConvertEventTicketsView.h"
#include "events/content/jetpack_run_event/JetpackRunRewardClaim.h"
#include "events/content/tests/ContentTestSupport.h"
#include "events/core/analytics/EventTicketAnalyticsLogger.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/currency/tests/CurrencyScreenTestFakes.h"
#include "game/orchestration/events/EventManager.h"
#include "player/controller/PlayerDataController.h"
#include "rewards/core/RewardContainerType.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/mapping/RewardMapper.h"
#include "rewards/screens/HandoutServices.h"
#include "runtime/tasks/Task.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra {
namespace {

using ::Brask::Tezra::Events::EventTickets::ConvertEventTicketsPresenterFactory;
using ::Brask::Tezra::Events::EventTickets::ConvertEventTicketsView;
using ::Brask::Tezra::GameServer::Common::Models::Events::EventType;
using ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardId;
using ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardQuantity;
using ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource;
using ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;

// Maps the known id to gems of the asked amount.
class ConvertEventTicketsTemplateTestsHandler final : public Rewards::Mapping::IRewardHandler {
public:
    // The handler accepts this one id and refuses the rest, which is what lets the refusal test at
    // the end use a fresh id that nothing maps.
    explicit ConvertEventTicketsTemplateTestsHandler(RewardId known) : m_known(known) {}
    bool CanHandle(RewardId rewardId) override { return rewardId == m_known; }
    Rewards::RewardPtr CreateReward(RewardId, RewardSource, int32_t amount) override {
        // The amount passes through unchanged, so a reward of 100 in a test means the caller asked
        // for 100; nothing is scaled or clamped here.
        return std::make_shared<Rewards::BaseReward>(RewardType::HardCurrency, amount, "gems", "", "gems");
    }
    Runtime::Task<void> InitializeAsync() override { return Runtime::CompletedTask(); }

private:
    RewardId m_known;
};

// One empty object per container, with how it was asked for.
class ConvertEventTicketsTemplateTestsArt final : public Rewards::Screens::IRewardArt {
public:
    struct Made {
        int32_t amount;
        Rewards::Size size;
        Rewards::RewardContainerType type;
        int32_t renderQueue;
        // A Ref reads as false once its object is destroyed, so a test can ask about the art after
        // the popup has gone without touching a dangling pointer.
        Engine::Ref<Engine::GameObject> object;
    };
    std::vector<Made> made;
    Engine::GameObject* CreateContainerWithAmountLabel(Rewards::RewardPtr reward, Rewards::Size size,
                                                       Rewards::RewardContainerType type, int32_t queue,
                                                       const std::string&) override {
        Engine::GameObject* object = Engine::GameObject::Create("Art");
        // The amount is read through the reward, so the reward must not be null. The entry is
        // stored before the object is returned, which leaves the parent to be set by the caller.
        made.push_back({reward->Amount(), size, type, queue, Engine::Ref<Engine::GameObject>(object)});
        return object;
    }
    Engine::GameObject* CreateContainerWithAmountLabel(Rewards::RewardPtr reward, Rewards::Size size,
                                                       Rewards::RewardContainerType type, bool, int32_t queue,
                                                       const std::string& locale, const Rewards::RewardDisplayContext&,
                                                       const std::string&, std::optional<int32_t>,
                                                       const std::string&) override {
        // The longer overload drops its extra arguments and forwards, so both ways of asking land
        // in the same list and a size of 1 means one container in total.
        return CreateContainerWithAmountLabel(std::move(reward), size, type, queue, locale);
    }
};

// All four calls write to one list, so a test can check the order between popup and context calls
// and not just how often each came.
class ConvertEventTicketsTemplateTestsLogger final : public Events::IEventTicketAnalyticsLogger {
public:
    void LogPopupShown() override { calls.push_back("shown"); }
    void LogPopupClosed() override { calls.push_back("closed"); }
    void EnterContext() override { calls.push_back("enter"); }
    void LeaveContext() override { calls.push_back("leave"); }
    std::vector<std::string> calls;
};

// Counts the saves and writes nothing, so a claim can run without touching a device store.
class ConvertEventTicketsTemplateTestsStorage final : public Player::IPlayerDataStorageController {
public:
    void SaveToLocalStorage() override { ++saves; }
    int saves = 0;
};

// Puts a real UI core and recording fakes behind the global service locator for the length of one
// test. The fakes belong to the fixture, so what they record adds up across several factories
// within a test and starts empty in the next one.
class ConvertEventTicketsViewTemplateTest : public ClientCommonsTests::FrameTest {
protected:
    // The members declared at the bottom of the class are already built when this body runs, so
    // they can be handed to the locator here.
    ConvertEventTicketsViewTemplateTest() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        // The event manager and the coordinator are in the locator before the core initialises, so
        // a lookup during that call finds them. The core itself is published once it is
        // initialised.
        core->Initialize();
        ::ServiceLocator<UI::UICore>::SetService(core);
        ::ServiceLocator<Rewards::Screens::IRewardArt>::SetService(art);
    }
    // The locator is global, so its entries are cleared in the reverse order of their
    // registration; otherwise the next test would start with this test's objects. The members are
    // still alive while this body runs.
    ~ConvertEventTicketsViewTemplateTest() override {
        ::ServiceLocator<Rewards::Screens::IRewardArt>::SetService(nullptr);
        ::ServiceLocator<UI::UICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    ConvertEventTicketsPresenterFactory Factory() {
        // The popup stack pointer shares ownership with the core but points at the core's stack,
        // so holding the adapter keeps the core alive and the stack is not deleted on its own. The
        // reward system and the logger are the fixture's, whichever factory is used.
        return ConvertEventTicketsPresenterFactory(
            std::make_shared<UI::PopupStackAdapter>(
                std::shared_ptr<UI::IFullScreenPopupStack>(core, core->GetFullScreenPopupStack())),
            std::make_shared<Rewards::Mapping::RewardMapper>(
                std::vector<std::shared_ptr<Rewards::Mapping::IRewardHandler>>{
                    std::make_shared<ConvertEventTicketsTemplateTestsHandler>(gems)},
                std::vector<std::shared_ptr<Rewards::Mapping::IRewardReplacer>>{}),
            system, [this](std::string eventName, int32_t tickets) {
                // Notes the request as the event name and ticket count, such as "JetpackRun 4".
                // The lambda captures the fixture, so a factory must not be used after the test
                // has ended.
                loggersAskedFor.push_back(eventName + " " + std::to_string(tickets));
                return logger;
            });
    }
    // Hidden ones too: the factory creates the popup closed.
    static ConvertEventTicketsView* OpenView() {
        return Engine::Object::FindObjectOfType<ConvertEventTicketsView>(true);
    }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
    std::shared_ptr<ConvertEventTicketsTemplateTestsArt> art = std::make_shared<ConvertEventTicketsTemplateTestsArt>();
    std::shared_ptr<Events::Currency::ScreenTesting::RecordingRewardSystem> system =
        std::make_shared<Events::Currency::ScreenTesting::RecordingRewardSystem>();
    std::shared_ptr<ConvertEventTicketsTemplateTestsLogger> logger =
        std::make_shared<ConvertEventTicketsTemplateTestsLogger>();
    std::vector<std::string> loggersAskedFor;
    // A new id for each fixture. Factory() gives the handler a copy, so a reward has to be built
    // with this member to be mapped.
    RewardId gems{Runtime::Guid::NewGuid()};
};

TEST_F(ConvertEventTicketsViewTemplateTest, TheRewardShowsUntilTheCloseButtonThenItIsHandedOut) {
    ConvertEventTicketsPresenterFactory factory = Factory();
    // The quantity is already the total: with 100 gems and 4 tickets the art below shows 100, not
    // 400. The ticket count goes to the logger request.
    auto presenter = factory.Create(EventType::JetpackRun, RewardQuantity(gems, 100), RewardSource::JetpackRun, 4);
    ASSERT_TRUE(presenter);
    EXPECT_EQ(loggersAskedFor, std::vector<std::string>{"JetpackRun 4"});
    ConvertEventTicketsView* view = OpenView();
    ASSERT_NE(view, nullptr);
    // The raw view pointer dangles once the popup is destroyed, so the check at the end of the
    // test goes through this Ref.
    Engine::Ref<ConvertEventTicketsView> held(view);
    EXPECT_EQ(core->GetFullScreenPopupStack()->Count(), 0) << "created hidden";
    // Creating the presenter makes no art yet; the container is asked for after ShowAsync has been
    // called.
    EXPECT_TRUE(art->made.empty());

    Runtime::Task<void> shown = presenter->ShowAsync();
    // A fixed number of frames, not a wait for completion, because the task has to be still
    // pending when the popup is open.
    for (int i = 0; i < 30; ++i) Frame();
    // Stops the test here on a wrong count, since the next lines index the first entry.
    ASSERT_EQ(art->made.size(), 1u);
    EXPECT_EQ(art->made[0].amount, 100);
    EXPECT_EQ(art->made[0].size, Rewards::Size::Medium);
    EXPECT_EQ(art->made[0].type, Rewards::RewardContainerType::WithArtSidewaysAndSideNumber);
    EXPECT_EQ(art->made[0].renderQueue, 4000);
    ASSERT_TRUE(art->made[0].object);
    EXPECT_EQ(art->made[0].object->Transform()->Parent(), view->rewardAnchor.Get());
    EXPECT_EQ(core->GetFullScreenPopupStack()->Count(), 1);
    EXPECT_FALSE(shown.IsCompleted());
    EXPECT_TRUE(system->handouts.empty());

    ASSERT_TRUE(view->close);
    view->close->PerformClick();
    // The bound turns a wait that does not end into a failed assertion instead of an endless loop.
    for (int i = 0; i < 100 && !shown.IsCompleted(); ++i) Frame();
    ASSERT_TRUE(shown.IsCompleted());
    // Called after the completion check, so it cannot block the thread that has to run the frames.
    shown.Wait();
    EXPECT_EQ(core->GetFullScreenPopupStack()->Count(), 0);
    EXPECT_TRUE(system->handouts.empty()) << "handed out only when asked";

    Runtime::Task<void> handed = presenter->GiveOutRewardsAsync();
    // No frame runs between the call and this check: with the recording reward system the hand-out
    // has to finish within the call.
    ASSERT_TRUE(handed.IsCompleted());
    handed.Wait();
    ASSERT_EQ(system->handouts.size(), 1u);
    EXPECT_EQ(system->handouts[0].rewards.at(0)->Amount(), 100);
    EXPECT_EQ(system->handouts[0].source, RewardSource::JetpackRun);
    // The exact list also fixes the order: the popup is logged as closed before the context is
    // entered, and the context is left again after the hand-out.
    EXPECT_EQ(logger->calls, (std::vector<std::string>{"shown", "closed", "enter", "leave"}));
    // The stack is already empty, but the view's object may take some further frames to be
    // destroyed.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FALSE(held) << "the popup is gone";
}

// The reward claim over this factory: an ended run's 4 tickets at 25 gems each wait in the popup
// until it is closed, then 100 gems are handed out and the tickets are gone for good.
TEST_F(ConvertEventTicketsViewTemplateTest, TheClaimConvertsAnEndedRunsTicketsOnceThePlayerHasClosedThePopup) {
    Events::RegisterEventDataComponents();
    Events::Testing::ContentEvents runs;
    auto run = runs.Add(EventType::JetpackRun);
    // Lets the controller take in the added run, so that its data record can be fetched on the
    // next line.
    runs.Update();
    auto record = runs.controller->GetEventDataComponent<Events::JetpackRunEventData>(*run);
    ASSERT_TRUE(record);
    record->SetTickets(4);
    // This is the rate for one ticket, unlike the total given to the factory in the first test: 4
    // tickets at 25 gems make the 100 expected below.
    record->TicketReplacementRewardQuantity = RewardQuantity(gems, 25);
    // Emptying the source and updating again is what ends the run. The record was fetched
    // beforehand and stays in use for the ticket checks.
    runs.source->active.clear();
    runs.Update();
    auto storage = std::make_shared<ConvertEventTicketsTemplateTestsStorage>();
    auto claim = std::make_shared<Events::JetpackRunEvent::JetpackRunRewardClaim>(
        runs.controller, [] { return nullptr; }, storage,
        std::make_shared<ConvertEventTicketsPresenterFactory>(Factory()));

    Runtime::Task<void> claimed = claim->ClaimRewardsAsync(true);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FALSE(claimed.IsCompleted()) << "waits for the player";
    ASSERT_EQ(art->made.size(), 1u);
    EXPECT_EQ(art->made[0].amount, 100);
    // The tickets are still there while the popup is open; the count drops to 0 by the time the
    // claim completes.
    EXPECT_EQ(record->Tickets(), 4);
    ConvertEventTicketsView* view = OpenView();
    ASSERT_NE(view, nullptr);
    view->close->PerformClick();
    for (int i = 0; i < 100 && !claimed.IsCompleted(); ++i) Frame();
    ASSERT_TRUE(claimed.IsCompleted());
    claimed.Wait();
    ASSERT_EQ(system->handouts.size(), 1u);
    EXPECT_EQ(system->handouts[0].rewards.at(0)->Amount(), 100);
    EXPECT_EQ(record->Tickets(), 0);
    // At least one save is required, while the exact number is left open.
    EXPECT_GE(storage->saves, 1);

    // The record now holds 0 tickets, so a second claim has nothing to convert and must end
    // without a click on any popup.
    Runtime::Task<void> again = claim->ClaimRewardsAsync(true);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_EQ(system->handouts.size(), 1u) << "nothing is converted twice";
    EXPECT_EQ(OpenView(), nullptr);
}

// Shows the popup, then hands out, noting whether the view still read as alive when the wait ended.
Runtime::Task<void> ConvertEventTicketsTemplateTestsShowThenHandOut(
    std::shared_ptr<Events::EventTickets::IConvertEventTicketsPresenter> presenter,
    Engine::Ref<ConvertEventTicketsView> view, std::optional<bool>& viewAliveWhenTheWaitEnded) {
    // The presenter and the Ref are taken by value, so the coroutine keeps its own copies while it
    // is suspended. The flag is a reference, so the caller's variable has to outlive the task.
    co_await presenter->ShowAsync();
    // Read straight after the wait ends, before anything else can run. A resume from inside the
    // teardown could still find the view alive and store true; no value at all means the wait did
    // not end.
    viewAliveWhenTheWaitEnded = static_cast<bool>(view);
    co_await presenter->GiveOutRewardsAsync();
}

// A popup that goes without its close button still ends the wait, and the hand-out that follows
// starts only once the engine is done tearing the popup down, not from inside that teardown.
TEST_F(ConvertEventTicketsViewTemplateTest, APopupLeftByTheBackKeyStillEndsTheWait) {
    struct Case {
        const char* how;
        bool destroyedAtOnce;
    };
    // Both rounds share one fixture, so the recorded hand-outs add up: the first round goes from 0
    // to 1 and the second from 1 to 2, hence the count taken before each.
    for (const Case& c : {Case{"the back key", false}, Case{"torn down at once", true}}) {
        SCOPED_TRACE(c.how);
        ConvertEventTicketsPresenterFactory factory = Factory();
        auto presenter = factory.Create(EventType::JetpackRun, RewardQuantity(gems, 25), RewardSource::JetpackRun, 1);
        Engine::Ref<ConvertEventTicketsView> held(OpenView());
        ASSERT_TRUE(held);
        const size_t handoutsBefore = system->handouts.size();
        std::optional<bool> viewAliveWhenTheWaitEnded;
        // Declared after the flag it writes to, so the task is destroyed first when the round
        // ends.
        Runtime::Task<void> flow =
            ConvertEventTicketsTemplateTestsShowThenHandOut(presenter, held, viewAliveWhenTheWaitEnded);
        for (int i = 0; i < 30; ++i) Frame();
        ASSERT_EQ(core->GetFullScreenPopupStack()->Count(), 1);
        if (c.destroyedAtOnce) {
            // Destroys the object within this call and without asking the popup stack, so the wait
            // has to notice the loss of the view itself.
            Engine::Object::DestroyImmediate(held->GameObject());
        } else {
            // Goes through the topmost popup's own back handling, which is the popup under test
            // since the stack holds just one.
            core->GetFullScreenPopupStack()->Peek()->Back();
        }
        for (int i = 0; i < 10 && !flow.IsCompleted(); ++i) Frame();
        ASSERT_TRUE(flow.IsCompleted());
        flow.Wait();
        // Compared with a filled optional, so both an empty flag and a view that still read as
        // alive fail here.
        EXPECT_EQ(viewAliveWhenTheWaitEnded, std::optional<bool>(false));
        EXPECT_EQ(system->handouts.size(), handoutsBefore + 1);
        // Also matters for the next round, whose OpenView has to find the new popup and not a
        // leftover one.
        EXPECT_EQ(OpenView(), nullptr);
    }
}

TEST_F(ConvertEventTicketsViewTemplateTest, ARefusedConversionFailsBeforeAnyPopupIsMade) {
    struct Case {
        const char* what;
        bool knownReward;
        int32_t quantity;
    };
    // Each row breaks one condition alone: a mapped id with quantity 0, then a valid quantity of
    // 50 with an unmapped id. Neither refusal can hide behind the other.
    for (const Case& c : {Case{"no tickets' worth", true, 0}, Case{"a reward nothing maps", false, 50}}) {
        SCOPED_TRACE(c.what);
        ConvertEventTicketsPresenterFactory factory = Factory();
        const RewardId id = c.knownReward ? gems : RewardId(Runtime::Guid::NewGuid());
        // The throw has to come from Create itself, before there is a presenter to show; the type
        // of the exception is left open.
        EXPECT_ANY_THROW(
            factory.Create(EventType::JetpackRun, RewardQuantity(id, c.quantity), RewardSource::JetpackRun, 2));
        EXPECT_EQ(OpenView(), nullptr);
    }
}

}  // namespace
}  // namespace Brask::Tezra
