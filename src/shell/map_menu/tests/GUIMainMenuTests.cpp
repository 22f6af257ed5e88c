// The saga map's main menu: the start-level button's locks, its event effect and its first show,
// the back-to-start button, and the back key on the map.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/widgets/Label.h"
#include "game/orchestration/events/EventManager.h"
#include "player/config/TweakDataConfiguration.h"
#include "saga/map_events/SagaEventStatusNotifier.h"
#include "saga/map_events/SagaMapEventController.h"
#include "saga/screens/WorldMapButtons.h"
#include "saga/screens/EnergyBadge.h"
#include "shell/app/GamepadInput.h"
#include "shell/map_menu/GUIMainMenu.h"
#include "shell/map_menu/StartLevelAction.h"
#include "shell/map_menu/tests/MapMenuFakes.h"
#include "backend/ports/store/PaymentController.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/ILocalTime.h"
#include "engine/Resources.h"
#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"
#include "player/ports/store/PaymentProduct.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "saga/tests/KeyLocalization.h"
#include "store/billing/PaymentControllerEvents.h"
#include "store/billing/PiggyBank.h"
#include "store/billing/PiggyBankScreens.h"
#include "store/billing/PiggyBankViews.h"
#include "tezra/BuildPaths.h"
#include "ui/UISceneComponents.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/Button.h"
#include "ui/core/PopupEvents.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/saga/SagaMapEvents.h"

namespace Brask::Tezra::StartScreen {
namespace {

using namespace MapMenuTesting;

// Stands in for the saga controller's level start. It counts presses and returns an operation that
// is already finished, so the button has nothing to wait for afterwards. The completion callback
// is dropped without being called, so a test built on this fake can't observe completions.
class StartLevel final : public IStartLevelAction {
public:
    int presses = 0;
    std::shared_ptr<UI::UIOperation> OnStartLevelPressed(std::function<void()>) override {
        ++presses;
        return std::make_shared<UI::FinishedOperation>();
    }
};

class GUIMainMenuTest : public ClientCommonsTests::FrameTest {
protected:
    // The fixture's members are declared below but are all constructed before this body runs, so
    // the services handed out here exist. The locator entries, the pushed layer and the services
    // struct are complete before the menu is created, because the menu gets no second chance to
    // receive them from this fixture.
    GUIMainMenuTest() {
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<Saga::IEnergyProvider>::SetService(energy);
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
        coordinator->PushLayer(layer);
        services.Energy = energy;
        // The quest sits in chapter 2, so a test that moves the avatar within chapter 1 sees the
        // button without a quest lock.
        services.Quests = quests.controller;
        services.MapEvents = hub;
        services.StatusListener = notifier;
        services.TweakData = std::make_shared<Configuration::TweakDataConfiguration>();
        root = Engine::GameObject::Create("UIRoot");
        menu = CreateGUIMainMenu(root->Transform(), services);
        // One frame passes between creating the menu and Init, the same sequence EnterMenu uses
        // further down. The button is fetched only after Init.
        Frame();
        menu->Init(layer, &startLevel, nullptr);
        button = menu->StartLevelButton();
    }
    ~GUIMainMenuTest() override {
        // The scene goes first, while the coordinator, energy and event services can still be
        // looked up by anything the menu does on its way out. This also ends the lifetime of the
        // raw menu and button pointers.
        Engine::Object::DestroyImmediate(root);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<Saga::IEnergyProvider>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    // Goes through the event manager, so a test also covers the button's subscription. The
    // arguments are the total level number, the chapter and the level inside that chapter: 11, 2,
    // 1 is the first level of chapter 2.
    void MoveAvatarTo(int32_t total, int32_t chapter, int32_t level) {
        events->Send(Saga::AvatarMoveEventArgs(total, chapter, level));
    }
    bool Enabled() const { return button->Button()->IsEnabled(); }
    // Reads the badge's own active flag, so the answer doesn't depend on whether a parent is
    // hidden.
    bool LockShown() const { return button->m_lockBadge->ActiveSelf(); }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<Energy> energy = std::make_shared<Energy>();
    Quests quests{2};
    std::shared_ptr<MapEvent> otherEvent = std::make_shared<MapEvent>();
    std::shared_ptr<TreasureTrove> troveEvent = std::make_shared<TreasureTrove>();
    // Both events are in the hub, so the effect has to tell the treasure trove from a neighbour
    // and can't just react to whatever event it finds.
    std::shared_ptr<Saga::SagaMapEventController> hub = std::make_shared<Saga::SagaMapEventController>(
        std::vector<std::shared_ptr<Saga::ISagaMapEvent>>{otherEvent, troveEvent});
    std::shared_ptr<Saga::SagaEventStatusNotifier> notifier = std::make_shared<Saga::SagaEventStatusNotifier>();
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("MainMenu");
    StartLevel startLevel;
    StartLevelButtonServices services;
    // These three raw pointers refer to scene objects under the root; the destructor ends them all
    // by destroying the root.
    Engine::GameObject* root = nullptr;
    GUIMainMenu* menu = nullptr;
    GUIStartLevelButton* button = nullptr;
};

TEST_F(GUIMainMenuTest, AnOpenChapterQuestLocksTheButtonUntilItIsCompleted) {
    MoveAvatarTo(11, 2, 1);
    EXPECT_FALSE(Enabled());
    EXPECT_TRUE(LockShown());

    // The quests controller reports the completion with a new object over the same quest.
    *quests.completed = true;
    // Looked up after the flag has changed, so the button is handed a different object from the
    // one it locked on. It must match the quest by its content and not by its address.
    auto completed = quests.controller->TryGetQuest(2, 1);
    ASSERT_TRUE(completed);
    button->HandleSagaQuestCompletion(completed);
    EXPECT_TRUE(Enabled());
    EXPECT_FALSE(LockShown());

    *quests.completed = false;
    // The quest is open again at this point, but it belongs to level 1 of chapter 2. Moving to
    // level 2 must drop the lock instead of keeping the chapter's earlier state.
    MoveAvatarTo(12, 2, 2);
    EXPECT_TRUE(Enabled()) << "only the chapter's first level has its quest";
}

TEST_F(GUIMainMenuTest, MissingEnergyDisablesTheButtonAtTheNextCheckAndAPressStillRunsTheAction) {
    MoveAvatarTo(3, 1, 3);
    ASSERT_TRUE(Enabled());
    energy->enough = false;
    // Five frames of 0.1 s make 0.5 s, short of the one-second check. The six that follow bring
    // the total to 1.1 s, so exactly the late change of state is seen.
    Frames(5, 0.1);
    EXPECT_TRUE(Enabled()) << "the badge checks once a second";
    Frames(6, 0.1);
    EXPECT_FALSE(Enabled());
    EXPECT_FALSE(LockShown()) << "the lock badge is the quest's";

    // The button is disabled here, and the click still has to reach the action once. Disabling it
    // for missing energy is therefore a matter of looks, and the action itself has to cope with a
    // player who lacks energy.
    button->Button()->PerformClick();
    EXPECT_EQ(startLevel.presses, 1);

    energy->enough = true;
    // 1.1 s is longer than one interval, so a check falls inside it wherever the timer stood
    // before.
    Frames(11, 0.1);
    EXPECT_TRUE(Enabled());
}

TEST_F(GUIMainMenuTest, TheEventEffectFollowsTheTreasureTroveOnly) {
    Engine::GameObject* effect = button->m_eventActiveEffect.Get();
    EXPECT_FALSE(effect->ActiveSelf());
    // The event's own active flag is still false, so the effect is driven here by the
    // notification's argument alone.
    notifier->NotifySagaEventStatusChanged(*troveEvent, true);
    EXPECT_TRUE(effect->ActiveSelf());
    // Sent with false while the effect is on: a handler that ignored which event is meant would
    // switch it off.
    notifier->NotifySagaEventStatusChanged(*otherEvent, false);
    EXPECT_TRUE(effect->ActiveSelf()) << "another event's status leaves it";
    notifier->NotifySagaEventStatusChanged(*troveEvent, false);
    EXPECT_FALSE(effect->ActiveSelf());

    // The second source of the effect: no notification is sent, and UpdateEventEffect has to find
    // the active treasure trove by asking the hub.
    troveEvent->active = true;
    button->UpdateEventEffect();
    EXPECT_TRUE(effect->ActiveSelf()) << "an active treasure trove in the hub";
}

TEST_F(GUIMainMenuTest, TheFirstShowOnlyTellsTheShellTheButtonIsIn) {
    // The flag is static and outlives a single test, so it is cleared first. Otherwise a value
    // left by earlier code could satisfy the next check.
    MenuRoot::isStartButtonAnimFinish = false;
    button->Show();
    EXPECT_TRUE(MenuRoot::isStartButtonAnimFinish);
    MenuRoot::isStartButtonAnimFinish = false;
    button->Hide();
    // Hiding and showing again must leave the flag as it was cleared; only the first show reports.
    button->Show();
    EXPECT_FALSE(MenuRoot::isStartButtonAnimFinish);
}

// Hidden on entry; the map's request brings it in (shown, its animator in its "In" state), and its
// click asks for the start screen with no state information.
TEST_F(GUIMainMenuTest, TheBackToStartButtonComesInOnTheMapsRequestAndItsClickAsksForTheStartScreen) {
    std::vector<Code::System::GameState> requested;
    std::vector<bool> withInfo;
    events->RegisterHandler<GameStateChangeEventArgs>(
        std::function<void(const GameStateChangeEventArgs&)>([&](const GameStateChangeEventArgs& e) {
            requested.push_back(e.RequestedState());
            // Filled by the same handler as the requested states, so equal positions in the two
            // vectors describe the same request.
            withInfo.push_back(e.StateInfo() != nullptr);
        }));
    Saga::GUIStartScreenButton* back = menu->BackToStartButton();
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->Animator(), nullptr);
    ASSERT_NE(back->m_startScreenButton.Get(), nullptr);
    EXPECT_FALSE(back->GameObject()->ActiveSelf()) << "hidden until the map asks for it";
    // Time alone must not bring the button in, so a few frames run before the map's request is
    // sent.
    Frames(3, 0.1);
    EXPECT_FALSE(back->GameObject()->ActiveSelf());

    events->Send(Saga::AnimateSagaBackButtonEventArgs{});
    EXPECT_TRUE(back->GameObject()->ActiveInHierarchy());
    // The parameter is set within the event itself, whereas the animator needs frames to reach its
    // state. That is why the state's name is checked only after two more frames.
    EXPECT_TRUE(back->Animator()->GetBool(Saga::GUIStartScreenButton::AnimateParameter));
    Frames(2, 0.1);
    EXPECT_TRUE(back->Animator()->GetCurrentAnimatorStateInfo(0).IsName("In"));
    // Coming in must not already ask for the start screen; the request belongs to the click.
    EXPECT_TRUE(requested.empty());

    back->m_startScreenButton->PerformClick();
    EXPECT_EQ(requested, std::vector<Code::System::GameState>{Code::System::GameState::StartScreen});
    EXPECT_EQ(withInfo, std::vector<bool>{false});
}

TEST_F(GUIMainMenuTest, TheBackKeyWithNoPopupOpenSendsThePowerKeysShortPress) {
    std::vector<OutInputType> inputs;
    events->RegisterHandler<OnOutInputEvent>(
        std::function<void(const OnOutInputEvent&)>([&](const OnOutInputEvent& e) { inputs.push_back(e.inputType); }));
    events->Send(UI::AndroidBackPressedOnEmptyPopupStackEventArgs{});
    EXPECT_EQ(inputs, std::vector<OutInputType>{OutInputType::InputShortPressPower});
    // Pins the enumerator's number as well as its name, so reordering the enum is noticed here.
    EXPECT_EQ(static_cast<int32_t>(inputs.at(0)), 41);

    // Destroys the menu ahead of the fixture, whose destructor uses only the root and never this
    // pointer. The event that follows reaches the manager with no menu left to answer it.
    Engine::Object::DestroyImmediate(menu->GameObject());
    inputs.clear();
    events->Send(UI::AndroidBackPressedOnEmptyPopupStackEventArgs{});
    EXPECT_TRUE(inputs.empty()) << "the destroyed menu has let go of the key";
}

// The saga menu places the piggy bank's button from its shipped template over a real controller.
class PiggyBankMenuTest : public GUIMainMenuTest {
protected:
    // Time stands still for the controller, so whether the bank is cooling down depends only on
    // the end time a test writes into the bank's data.
    class Clock final : public Commons::LocalTime::ILocalTime {
    public:
        Runtime::DateTime Now() const override { return now; }
        Runtime::DateTime UtcNow() const override { return now; }
        Runtime::DateTime now{2026, 3, 1, 10, 0, 0, Runtime::DateTimeKind::Utc};
    };
    // Every read returns the same object, so a test's change to it is seen by the controller
    // without a save or a reload.
    class Bank final : public Commons::Persistence::IPersistentDataProvider<PiggyBank::PiggyBankPersistentData> {
    public:
        std::shared_ptr<PiggyBank::PiggyBankPersistentData> Value() const override { return value; }
        std::shared_ptr<PiggyBank::PiggyBankPersistentData> value =
            std::make_shared<PiggyBank::PiggyBankPersistentData>();
    };
    // One object serves as both the payment controller and the source of its events. Purchases
    // fail at once and no product is ever found, which is enough for tests that only place the
    // button and open the popup.
    class Payments final : public Store::IPaymentController, public Store::IPaymentControllerEvents {
    public:
        Runtime::Task<Player::PurchaseStatus> PurchaseProductAsync(std::string,
                                                                   std::optional<Store::PurchaseProperties>) override {
            return Runtime::FromResult(Player::PurchaseStatus::Failed);
        }
        std::shared_ptr<Store::PaymentProduct> GetProduct(const std::string&,
                                                          std::optional<Configuration::ProductDisplayGroup>) override {
            return nullptr;
        }
        bool IsInitialized() const override { return true; }
        std::vector<std::string> GetProductIds(Configuration::ProductDisplayGroup) override { return {}; }
        Runtime::EventSource<const std::shared_ptr<Store::PaymentProduct>&>& PurchaseSucceeded() override {
            return succeeded;
        }
        Runtime::EventSource<const std::shared_ptr<Store::PaymentProduct>&>& PurchaseFailed() override {
            return failed;
        }
        Runtime::Event<const std::shared_ptr<Store::PaymentProduct>&> succeeded;
        Runtime::Event<const std::shared_ptr<Store::PaymentProduct>&> failed;
    };

    // The base constructor has already built a menu by the time this body sets the piggy bank's
    // services. Tests therefore use EnterMenu for a second menu that is created with those
    // services, the resource root and the component registrations in place.
    PiggyBankMenuTest() {
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
        Engine::RegisterUiComponents();
        UI::RegisterUISceneComponents();
        Engine::ComponentRegistry::Register<Engine::Animator>("Animator");
        PiggyBank::RegisterPiggyBankComponents();
        UI::UI::Initialize();
        config->value.IsFeatureAvailable = true;
        PiggyBank::PiggyBankFactoryServices factory;
        // Each call builds a new controller over the fixture's shared configuration, data and
        // payments. The closure holds a bare this, so the factory must be reset before the
        // fixture's members go.
        factory.CreateController = [this] {
            PiggyBank::PiggyBankController::Services s;
            s.LocalTime = std::make_shared<Clock>();
            s.Configuration = config;
            s.EventManager = events;
            s.PaymentController = payments;
            s.PaymentEvents = payments;
            s.Data = bank;
            s.LastRunUnlocked = [] { return 20; };
            s.SaveToLocalStorage = [] {};
            s.StoreOfferIntent = [](const std::string&, const std::string&, const std::string&) {};
            return std::make_shared<PiggyBank::PiggyBankController>(std::move(s));
        };
        factory.Localization = std::make_shared<SagaTests::KeyLocalization>();
        factory.PopupStack = [this] { return stack.get(); };
        PiggyBank::PiggyBankFactory::SetServices(std::move(factory));
    }
    ~PiggyBankMenuTest() override {
        // Popups close while their factory still has its services, and Reset then drops the
        // closures that point at this fixture. All of it runs before the base destructor takes
        // down the menus.
        stack->ClearEverything();
        PiggyBank::PiggyBankFactory::Reset();
        Engine::Resources::SetRoot("");
        UI::UI::Initialize();
    }
    // A menu entered now, as the saga controller builds and initialises it.
    GUIMainMenu* EnterMenu() {
        // Placed under the same root as the fixture's first menu, so no extra cleanup is needed,
        // but a search from the root could meet the older menu. Callers search from the returned
        // one.
        GUIMainMenu* entered = CreateGUIMainMenu(root->Transform(), services);
        Frame();
        entered->Init(layer, &startLevel, nullptr);
        return entered;
    }

    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<PiggyBank::PiggyBankConfiguration>>
        config = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<PiggyBank::PiggyBankConfiguration>>();
    std::shared_ptr<Bank> bank = std::make_shared<Bank>();
    std::shared_ptr<Payments> payments = std::make_shared<Payments>();
    std::shared_ptr<UI::FullScreenPopupStack> stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
};

TEST_F(PiggyBankMenuTest, TheMapMenuPlacesTheBankButtonBoundToItsPopupWhileTheFeatureIsAvailable) {
    // The label shows the amount against the capacity, so 600 of 600 is a full bank, the case in
    // which the badge must be on.
    bank->value->GemsCollected = 600;
    GUIMainMenu* entered = EnterMenu();
    PiggyBank::UI::PiggyBankButton* piggy = entered->PiggyBankButton();
    // A template with an unknown component or a broken reference may still yield an object, so
    // logged errors are checked before the button itself.
    for (const auto& entry : log.Entries()) EXPECT_NE(entry.type, Engine::LogType::Error) << entry.message;
    ASSERT_NE(piggy, nullptr) << "the template is placed under the menu";
    EXPECT_EQ(piggy->Transform()->Parent(), entered->Transform());
    ASSERT_NE(piggy->m_progressLabel.Get(), nullptr);
    EXPECT_EQ(piggy->m_progressLabel->Text(), "600/600");
    ASSERT_NE(piggy->m_notificationBadge.Get(), nullptr);
    EXPECT_TRUE(piggy->m_notificationBadge->ActiveSelf()) << "a full bank shows its badge";
    ASSERT_NE(piggy->m_button.Get(), nullptr);

    // Establishes that no popup is there before the press, so the one found afterwards can only
    // come from the click.
    EXPECT_EQ(stack->Find<PiggyBank::UI::PiggyBankPopup>(), nullptr);
    piggy->m_button->PerformClick();
    Frames(2, 0.02);
    EXPECT_NE(stack->Find<PiggyBank::UI::PiggyBankPopup>(), nullptr) << "the press opens the bank's popup";
}

TEST_F(PiggyBankMenuTest, AnUnavailableOrCooledDownBankPlacesNoButton) {
    struct Case {
        const char* name;
        bool enabled;
        bool coolingDown;
    };
    // Each case has a single reason for the missing button: the first is switched off with no
    // cooldown, the second is switched on but cooling down.
    for (const Case& c : {Case{"switched off", false, false}, Case{"cooling down", true, true}}) {
        SCOPED_TRACE(c.name);
        config->value.IsFeatureAvailable = c.enabled;
        // The cooldown ends exactly 24 hours after the fixed clock. The default time clears it, so
        // one case can't leak into another.
        bank->value->CooledDownTime =
            c.coolingDown ? Runtime::DateTime(2026, 3, 2, 10, 0, 0, Runtime::DateTimeKind::Utc) : Runtime::DateTime{};
        GUIMainMenu* entered = EnterMenu();
        EXPECT_EQ(entered->PiggyBankButton(), nullptr);
        // The template must not be placed at all; a hidden or unbound child under the menu would
        // fail here although the getter returns null.
        EXPECT_EQ(entered->Transform()->Find("PiggyBankButton"), nullptr);
    }
}

}  // namespace

}  // namespace Brask::Tezra::StartScreen
