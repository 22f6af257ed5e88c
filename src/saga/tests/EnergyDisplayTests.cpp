// The saga energy display: the level cost badge and the button it locks, and the out-of-energy
// popup's refill (confirmation only above cost 0, the gem-shop detour, the timed close).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "bootstrap/commons/persistence/PlayerDataChanged.h"
#include "game/orchestration/events/EventManager.h"
#include "rewards/ports/profile/InfoBarEvents.h"
#include "saga/screens/EnergyBadge.h"
#include "saga/screens/EnergyController.h"
#include "saga/screens/OutOfEnergyPopup.h"
#include "saga/screens/RunEndSagaParts.h"
#include "saga/screens/SagaEnergyBar.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/tests/InfoBarFakes.h"

namespace Brask::Tezra::Saga {
namespace {

// The state is read from the public fields at each call and nothing announces a change, so the
// display notices one at its next recheck.
struct FakeEnergy final : IEnergyProvider {
    bool enabled = true;
    int32_t current = 5;
    int32_t max = 5;
    int32_t cost = 0;
    int32_t refillCost = 0;
    bool IsSagaEnergyEnabled() override { return enabled; }
    int32_t GetEnergyCostForLevel(int32_t) override { return enabled ? cost : 0; }
    bool CurrentRunIsSagaLevelAndSagaEnergyFeatureIsEnabled() override { return enabled; }
    int32_t GetCurrentEnergy() override { return current; }
    int32_t GetMaxEnergy() override { return max; }
    bool IsInfiniteEnergyActive() override { return false; }
    Runtime::TimeSpan InfiniteEnergyTimeLeft() override { return {}; }
    Runtime::TimeSpan GetTimeLeftUntilNextEnergy() override { return Runtime::TimeSpan::FromSeconds(90); }
    // Ignores the enabled flag, and an exact match is enough: 7 energy covers a cost of 7. With
    // the feature off and cost left at 7, 5 energy is still refused here.
    bool HasEnoughEnergyToEnterLevel(int32_t) override { return current >= cost; }
    int32_t EnergyRewardAmountFromAds() override { return 2; }
    int32_t EnergyFromGemPurchase() override { return 5; }
    int32_t RefillGemCost() override { return refillCost; }
};

// The badge and the energy bar are not handed a provider, so the fixture puts the fake in the
// global service locator. The destructor takes it out, or it would stay registered after the test.
class EnergyBadgeTest : public EngineTests::EngineTest {
protected:
    std::shared_ptr<FakeEnergy> energy = std::make_shared<FakeEnergy>();
    EnergyBadgeTest() { ::ServiceLocator<IEnergyProvider>::SetService(energy); }
    ~EnergyBadgeTest() override { ::ServiceLocator<IEnergyProvider>::SetService(nullptr); }

    // The badge and its root are separate objects, so hiding the root leaves the badge running.
    // The label is made white before Bind, which gives the colour check a known green value of 1
    // to return to.
    EnergyBadge* MakeBadge(Engine::GameObject*& root, Engine::Widgets::Label*& label) {
        auto* badge = MakeWith<EnergyBadge>("Badge");
        root = Make("BadgeRoot");
        label = MakeWith<Engine::Widgets::Label>("Cost");
        label->SetColor(Engine::Color(1, 1, 1, 1));
        badge->Bind(root, label);
        return badge;
    }
};

TEST_F(EnergyBadgeTest, AFreeLevelHidesTheBadgeRootButTheLabelSaysZeroAndAShortfallColoursIt) {
    Engine::GameObject* root = nullptr;
    Engine::Widgets::Label* label = nullptr;
    EnergyBadge* badge = MakeBadge(root, label);
    badge->SetLevelNumber(12);
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_EQ(label->Text(), "0");

    energy->cost = 7;
    badge->UpdateLabelStateBasedOnSagaEnergy();
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_EQ(label->Text(), "7");
    EXPECT_EQ(label->Color().g, badge->InsufficientEnergyColor().g) << "5 energy does not cover 7";

    energy->current = 9;
    badge->UpdateLabelStateBasedOnSagaEnergy();
    EXPECT_EQ(label->Color().g, 1.0f) << "back to the label's own colour";
}

TEST_F(EnergyBadgeTest, TheDisablerFollowsTheOnceASecondRecheckUntilItIsDestroyed) {
    Engine::GameObject* root = nullptr;
    Engine::Widgets::Label* label = nullptr;
    EnergyBadge* badge = MakeBadge(root, label);
    auto* button = MakeWith<UI::GUI::Button>("Next");
    badge->SetLevelNumber(13);
    std::vector<int32_t> ticks;
    {
        // Frames are 0.02 s. The cost is 0 at first, so the button starts enabled. At 45 frames
        // (0.9 s) there has been no recheck; at 55 (1.1 s) 5 energy fails the cost of 7; at 105
        // (2.1 s) the energy equals the cost and the button is released.
        EnergyButtonDisabler disabler(energy, badge, button);
        energy->cost = 7;
        loop.RunFrames(45, kFrame);
        EXPECT_TRUE(button->IsEnabled()) << "no recheck before a second has passed";
        loop.RunFrames(10, kFrame);
        EXPECT_FALSE(button->IsEnabled());
        energy->current = 7;
        loop.RunFrames(50, kFrame);
        EXPECT_TRUE(button->IsEnabled());
    }
    // The disabler works through the badge's OnTick hook. The badge outlives it, so a hook left
    // behind would run on a destroyed object.
    EXPECT_FALSE(static_cast<bool>(badge->OnTick)) << "the destroyed disabler unhooked itself";

    energy->enabled = false;
    EnergyButtonDisabler off(energy, badge, button);
    EXPECT_FALSE(static_cast<bool>(badge->OnTick)) << "nothing is locked while saga energy is off";
}

TEST_F(EnergyBadgeTest, TheRunEndPartsSetAndLockThroughTheBadgeTheScreenNames) {
    Engine::GameObject* root = nullptr;
    Engine::Widgets::Label* label = nullptr;
    EnergyBadge* badge = MakeBadge(root, label);
    auto* button = MakeWith<UI::GUI::Button>("Next");
    // The parts are given game objects, not badges, so they have to find the EnergyBadge component
    // before they can set its level or hook its tick.
    RunEndSagaParts parts(energy);
    energy->cost = 7;
    parts.SetEnergyBadgeLevel(badge->GameObject(), 13);
    EXPECT_EQ(badge->LevelNumber(), 13);
    EXPECT_EQ(label->Text(), "7");
    auto disabler = parts.CreateEnergyButtonDisabler(badge->GameObject(), button);
    loop.RunFrames(55, kFrame);
    EXPECT_FALSE(button->IsEnabled());
    disabler.reset();
    EXPECT_FALSE(static_cast<bool>(badge->OnTick));
    // No badge: a disabler that locks nothing.
    EXPECT_NE(parts.CreateEnergyButtonDisabler(nullptr, button), nullptr);
}

TEST_F(EnergyBadgeTest, SagaEnergyTurnedOffReleasesALockedButtonAtTheNextRecheck) {
    Engine::GameObject* root = nullptr;
    Engine::Widgets::Label* label = nullptr;
    EnergyBadge* badge = MakeBadge(root, label);
    auto* button = MakeWith<UI::GUI::Button>("Next");
    badge->SetLevelNumber(13);
    EnergyButtonDisabler disabler(energy, badge, button);
    energy->cost = 7;
    loop.RunFrames(55, kFrame);
    ASSERT_FALSE(button->IsEnabled());

    // The fake still reports 5 energy as too little for 7, so the release comes from the flag or
    // the cost of 0 it brings. The recheck must go on while the feature is off, or the button
    // would stay locked.
    energy->enabled = false;
    loop.RunFrames(55, kFrame);
    EXPECT_TRUE(button->IsEnabled()) << "a disabled feature locks nothing";

    int32_t ticks = 0;
    // Assigning replaces the disabler's handler, so this counts the badge's ticks alone. 55 frames
    // are 1.1 s and can span one or two second marks, depending on where in the second they start.
    badge->OnTick = [&ticks](int32_t) { ++ticks; };
    loop.RunFrames(55, kFrame);
    EXPECT_GE(ticks, 1);
    EXPECT_LE(ticks, 2) << "still once a second while the feature is off, not every frame";
}

// Accepts at once (or declines) and records whether it was allowed to ask.
struct FakeConfirmation final : Compliance::PaymentServicesAct::UI::ConfirmationHandler {
    FakeConfirmation() : ConfirmationHandler(nullptr, nullptr) {}
    std::vector<bool> asked;
    bool decline = false;
    Runtime::Task<void> ShowConfirmationAsync(
        std::shared_ptr<Compliance::PaymentServicesAct::UI::Spending::ConfirmationStrategyBase> strategy, int32_t,
        bool canShow, std::function<Runtime::Task<void>()> funcCallback, int32_t) override {
        asked.push_back(canShow);
        // EXPECT and not ASSERT: the latter leaves with a plain return, which a coroutine does not
        // allow.
        EXPECT_EQ(strategy->AssetKey(), "SagaEnergy");
        // Declining matters only when the question may be asked. With canShow false the callback
        // runs regardless, which is the free-refill path.
        if (canShow && decline) co_return;
        co_await funcCallback();
    }
};

// The returned task stays pending until the test completes it, so the popup can be examined while
// the shop is open. The source completes once, so one instance serves one visit.
struct ManualGemShop final : Shop::IGemShopFactory {
    std::vector<Shop::IAPScreenEntryPointType> opened;
    Runtime::TaskCompletionSource<void> closed;
    Runtime::Task<void> CreateAndShowGemShopAsync(Shop::IAPScreenEntryPointType entryPoint) override {
        opened.push_back(entryPoint);
        return closed.Task();
    }
};

struct Bars final : Profile::IGUIPlayerInfo {
    Profile::IGemsBarView* gems = nullptr;
    Profile::ISagaEnergyBarView* saga = nullptr;
    void Init(Profile::GUIPlayerInfoState, std::shared_ptr<UI::UIInteractionLayer>) override {}
    Profile::IEnergyBarView* EnergyBar() const override { return nullptr; }
    Profile::ISagaEnergyBarView* SagaEnergyBarView() const override { return saga; }
    Profile::IGemsBarView* GemsBar() const override { return gems; }
    Profile::ITicketsBarView* TicketsBar() const override { return nullptr; }
    Profile::IStarLevelBarView* StarLevelBar() const override { return nullptr; }
    Profile::GUIPlayerInfoState CurrentState() const override { return Profile::GUIPlayerInfoState::Launch; }
    Engine::GameObject* InfoObject() const override { return nullptr; }
};

// Members are built in declaration order, and the stack needs uiRoot and the coordinator before
// it. The button, cost label and countdown belong to the fixture, so popups opened one after
// another share them and any state left on them carries over.
class OutOfEnergyPopupTest : public EngineTests::EngineTest {
protected:
    std::shared_ptr<FakeEnergy> energy = std::make_shared<FakeEnergy>();
    std::shared_ptr<FakeConfirmation> confirmation = std::make_shared<FakeConfirmation>();
    std::shared_ptr<ManualGemShop> shop = std::make_shared<ManualGemShop>();
    Engine::GameObject* uiRoot = Make("UIRoot");
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::FullScreenPopupStack> stack = std::make_shared<UI::FullScreenPopupStack>(
        [root = Engine::Ref<Engine::GameObject>(uiRoot)] { return root.Get() ? root->Transform() : nullptr; },
        coordinator);
    Bars bars;
    Player::PurchaseStatus purchaseResult = Player::PurchaseStatus::Success;
    int32_t purchases = 0;
    UI::GUI::Button* buy = MakeWith<UI::GUI::Button>("Buy");
    Engine::Widgets::Label* cost = MakeWith<Engine::Widgets::Label>("Cost");
    UI::GUITimeCountdown* countdown = MakeWith<UI::GUITimeCountdown>("Countdown");

    OutOfEnergyPopupTest() {
        bars.gems = MakeWith<Profile::Testing::FakeGemsBar>("Gems");
        bars.saga = MakeWith<Profile::Testing::FakeSagaEnergyBar>("SagaEnergy");
    }

    // Sets the coordinator, binds the widgets, then calls Init with the stack and Show. The result
    // is a Ref because a closed popup may be destroyed, after which Get gives null.
    Engine::Ref<OutOfEnergyPopup> Open() {
        auto* popup = MakeWith<OutOfEnergyPopup>("OutOfEnergyPopup");
        popup->SetUICoordinator(coordinator);
        popup->Bind(buy, cost, MakeWith<Engine::Widgets::Label>("Ad"), MakeWith<Engine::Widgets::Label>("Gain"),
                    countdown);
        auto context = std::make_shared<OutOfEnergyPopup::InitContext>();
        context->EnergyProvider = energy;
        // The result is read when the purchase runs, so a test can change it between clicks. No
        // energy or gems move here; the popup has just the status to go by.
        context->PurchaseRefill = [this] {
            ++purchases;
            return purchaseResult;
        };
        // 40 gems would cover the refill cost of 30 used below, so the tests reach the gem shop
        // through the Failed status and not through this number.
        context->WalletGems = [] { return 40; };
        context->Confirmation = confirmation;
        context->GemShop = shop;
        context->PlayerInfo = &bars;
        popup->Init(context, *stack);
        popup->Show();
        return Engine::Ref<OutOfEnergyPopup>(popup);
    }
};

TEST_F(OutOfEnergyPopupTest, TheRefillStaysOfferedAtTheMaximumButNotAboveIt) {
    struct Case {
        int32_t current;
        bool buyEnabled;
        bool barsShown;
    };
    // The maximum is 5. At exactly 5 the refill is still offered, with both bars shown; at 6 the
    // button is disabled and neither bar appears. The button is shared between rounds, hence the
    // reset in the loop.
    for (const Case& c : {Case{5, true, true}, Case{6, false, false}}) {
        SCOPED_TRACE(c.current);
        buy->SetEnabled(true);
        energy->current = c.current;
        Engine::Ref<OutOfEnergyPopup> popup = Open();
        EXPECT_EQ(buy->IsEnabled(), c.buyEnabled);
        EXPECT_EQ(bars.saga->IsShown(), c.barsShown);
        EXPECT_EQ(bars.gems->IsShown(), c.barsShown);
        popup->Back();
        EXPECT_FALSE(bars.saga->IsShown()) << "teardown lets the bars go";
    }
}

TEST_F(OutOfEnergyPopupTest, AFreeRefillAsksNothingAndClosesAbout2Point4SecondsLaterBuyLockedForTheLastSecond) {
    Engine::Ref<OutOfEnergyPopup> popup = Open();
    EXPECT_EQ(cost->Text(), "0");
    buy->PerformClick();
    EXPECT_EQ(confirmation->asked, std::vector<bool>{false}) << "no confirmation at cost 0";
    EXPECT_EQ(purchases, 1) << "the purchase ran at once";

    // At 0.02 s a frame, 68 frames are 1.36 s, 72 are 1.44 s, 118 are 2.36 s and 124 are 2.48 s,
    // so the checks sit closely on both sides of the 1.4 s lock and the 2.4 s close.
    loop.RunFrames(68, kFrame);
    EXPECT_TRUE(buy->IsEnabled()) << "still enabled before 1.4 s";
    loop.RunFrames(4, kFrame);
    EXPECT_FALSE(buy->IsEnabled()) << "disabled from 1.4 s";
    loop.RunFrames(46, kFrame);
    ASSERT_NE(popup.Get(), nullptr);
    EXPECT_TRUE(popup->IsOpen()) << "open until 2.4 s";
    loop.RunFrames(6, kFrame);
    EXPECT_TRUE(popup.Get() == nullptr || !popup->IsOpen());
}

TEST_F(OutOfEnergyPopupTest, APaidRefillIsConfirmedAndAShortWalletGoesToTheGemShopAndBack) {
    energy->refillCost = 30;
    Engine::Ref<OutOfEnergyPopup> popup = Open();
    confirmation->decline = true;
    buy->PerformClick();
    EXPECT_EQ(confirmation->asked, std::vector<bool>{true});
    EXPECT_EQ(purchases, 0) << "a declined confirmation buys nothing";

    confirmation->decline = false;
    purchaseResult = Player::PurchaseStatus::Failed;
    loop.RunFrames(1, kFrame);
    buy->PerformClick();
    EXPECT_EQ(purchases, 1);
    ASSERT_EQ(shop->opened.size(), 1u);
    EXPECT_EQ(static_cast<int32_t>(shop->opened[0]), 32);
    EXPECT_FALSE(bars.saga->IsShown()) << "the energy bar is set aside while the shop is open";
    ::TestSupport::ExpectLoggedErrors expected("The gem shop failed: shop broke");
    shop->closed.SetException(std::make_exception_ptr(Runtime::InvalidOperationException("shop broke")));
    loop.RunFrames(1, kFrame);
    EXPECT_TRUE(bars.saga->IsShown()) << "restored even when the shop fails";
    // 200 frames are 4 s, well past the 2.4 s after which a successful refill would have closed
    // the popup.
    loop.RunFrames(200, kFrame);
    ASSERT_NE(popup.Get(), nullptr);
    EXPECT_TRUE(popup->IsOpen()) << "the popup stays after a failed purchase";
}

TEST_F(OutOfEnergyPopupTest, APopupClosedDuringTheGemShopDoesNotKeepTheEnergyBarShownAfterwards) {
    energy->refillCost = 30;
    purchaseResult = Player::PurchaseStatus::Failed;
    Engine::Ref<OutOfEnergyPopup> popup = Open();
    buy->PerformClick();
    ASSERT_EQ(shop->opened.size(), 1u);
    ASSERT_FALSE(bars.saga->IsShown());

    // The order matters: the popup closes while it still waits for the shop, and then the shop
    // finishes. What follows the wait runs for a closed popup and must not show the bar again.
    popup->Back();
    shop->closed.SetResult();
    loop.RunFrames(1, kFrame);
    EXPECT_FALSE(bars.saga->IsShown()) << "the closed popup's hold is not brought back";
    EXPECT_FALSE(bars.gems->IsShown());
}

TEST_F(EnergyBadgeTest, TheBarShowsTheProviderAndStaysShownForOneAndAHalfSecondsWhenEnergyIsGiven) {
    // The bar gets neither the event manager nor the coordinator as an argument, so both are put
    // in the service locator before Init and cleared at the end.
    auto bus = std::make_shared<GameStates::EventManager>();
    ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
    auto coordinator = std::make_shared<UI::UICoordinator>();
    ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
    auto* bar = MakeWith<SagaEnergyBar>("SagaEnergyBar");
    auto* amount = MakeWith<Engine::Widgets::Label>("Amount");
    auto* getMore = MakeWith<UI::GUI::Button>("GetMore");
    bar->Bind(amount, MakeWith<Engine::Widgets::Label>("Timer"), getMore, nullptr);
    energy->current = 3;
    bar->Init(std::make_shared<UI::UIInteractionLayer>("TopBar"));
    EXPECT_EQ(amount->Text(), "3");
    EXPECT_EQ(bar->DisplayedEnergy(), 3);
    EXPECT_FALSE(bar->IsShown());

    struct Case {
        int32_t current;
        bool canGetMore;
    };
    // More energy can be got only below the maximum of 5, unlike the popup, which still offers a
    // refill at 5. The last round leaves 6 in the fake, the amount the label shows after the
    // event.
    for (const Case& c : {Case{4, true}, Case{5, false}, Case{6, false}}) {
        energy->current = c.current;
        EXPECT_EQ(bar->CanGetMoreEnergy(), c.canGetMore) << c.current;
    }

    bus->Send(Profile::UpdateSagaEnergyVisually{});
    EXPECT_TRUE(bar->IsShown());
    EXPECT_EQ(amount->Text(), "6");
    loop.RunFrames(70, kFrame);
    EXPECT_TRUE(bar->IsShown()) << "still shown at 1.4 s";
    loop.RunFrames(10, kFrame);
    EXPECT_FALSE(bar->IsShown()) << "gone after 1.5 s";

    // A destroyed bar no longer listens: sending again reaches nothing freed.
    Engine::Object::DestroyImmediate(bar->GameObject());
    bus->Send(Profile::UpdateSagaEnergyVisually{});
    ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
}

// One object stands in for the energy amounts, the timer and the infinite hearts, so the
// controller is given the same pointer three times and all three views agree.
struct PlayerEnergy final : Player::IPlayerEnergyController,
                            Player::IPlayerEnergyTimer,
                            Progression::IReadOnlyInfiniteHeartController {
    int32_t energy = 3;
    int32_t max = 5;
    Runtime::TimeSpan untilNext = Runtime::TimeSpan::FromSeconds(30);
    bool infinite = false;
    Runtime::TimeSpan infiniteLeft;
    int32_t GetCurrentAmountOfEnergy() override { return energy; }
    void RefillEnergy() override { energy = max; }
    int32_t GetMaxAmountOfEnergy() override { return max; }
    Runtime::TimeSpan GetTimeUntilNextEnergyGain() override { return untilNext; }
    bool IsActive() override { return infinite; }
    Runtime::TimeSpan GetRemainingActivationDuration() override { return infiniteLeft; }
};

class EnergyControllerTest : public EngineTests::EngineTest {
protected:
    std::shared_ptr<PlayerEnergy> player = std::make_shared<PlayerEnergy>();
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    // The addresses are kept only to be compared. The controller reuses one event object, so the
    // handler copies TimeLeft at once; reading it later through the pointer would give the newest
    // value.
    std::vector<const EnergyTimeTickEventArgs*> tickObjects;
    std::vector<Runtime::TimeSpan> ticks;
    std::vector<std::pair<Runtime::TimeSpan, bool>> infiniteTicks;
    int32_t cooldowns = 0;
    int32_t visualChanges = 0;

    EnergyControllerTest() {
        bus->RegisterHandler<EnergyTimeTickEventArgs>(
            std::function<void(const EnergyTimeTickEventArgs&)>([this](const EnergyTimeTickEventArgs& e) {
                tickObjects.push_back(&e);
                ticks.push_back(e.TimeLeft);
            }));
        bus->RegisterHandler<InfiniteEnergyTimeTickEventArgs>(
            std::function<void(const InfiniteEnergyTimeTickEventArgs&)>(
                [this](const InfiniteEnergyTimeTickEventArgs& e) {
                    infiniteTicks.emplace_back(e.TimeLeft, e.Activate);
                }));
        bus->RegisterHandler<Player::Ports::Game::EnergyCooldownCompleteEventArgs>(
            std::function<void(const Player::Ports::Game::EnergyCooldownCompleteEventArgs&)>(
                [this](const Player::Ports::Game::EnergyCooldownCompleteEventArgs&) { ++cooldowns; }));
        bus->RegisterHandler<EnergyVisualChangeEventArgs>(std::function<void(const EnergyVisualChangeEventArgs&)>(
            [this](const EnergyVisualChangeEventArgs&) { ++visualChanges; }));
    }
    EnergyController* MakeController() {
        auto* controller = MakeWith<EnergyController>("EnergyController");
        controller->Inject(player, player, player, bus);
        return controller;
    }
};

TEST_F(EnergyControllerTest, BelowTheMaximumItTicksAtOnceThenEverySecondWithOneReusedEventAndReportsADuePoint) {
    MakeController();
    loop.RunFrames(1, kFrame);
    ASSERT_EQ(ticks.size(), 1u) << "the first tick is sent at once";
    // The second tick falls within the next 50 frames, when the wait has dropped to zero. A tick
    // with zero time left also sends the cooldown event, hence one cooldown for two ticks.
    player->untilNext = Runtime::TimeSpan();
    loop.RunFrames(50, kFrame);
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_EQ(ticks[1], Runtime::TimeSpan());
    EXPECT_EQ(tickObjects[0], tickObjects[1]) << "the same event object every time";
    EXPECT_EQ(cooldowns, 1);

    // The data event makes the controller compare amounts: 3 to 5 gives one visual change. The
    // second event finds 5 again and gives none, so the last amount has to be remembered.
    player->energy = 5;
    bus->Send(Commons::Persistence::EventArguments::PlayerDataChanged{});
    EXPECT_EQ(visualChanges, 1);
    loop.RunFrames(100, kFrame);
    EXPECT_EQ(ticks.size(), 2u) << "no ticks at the maximum";
    bus->Send(Commons::Persistence::EventArguments::PlayerDataChanged{});
    EXPECT_EQ(visualChanges, 1) << "an unchanged amount is ignored";
}

TEST_F(EnergyControllerTest, InfiniteHeartsTickEachSecondAndEndWithAZeroTickThatDoesNotActivate) {
    // At the maximum the ordinary ticks are silent, so the last check can expect none of them
    // beside the infinite ones.
    player->energy = 5;
    player->infinite = true;
    player->infiniteLeft = Runtime::TimeSpan::FromSeconds(2);
    MakeController();
    // Each wait gives one tick carrying the time left set before it: 2 s in the first 52 frames, 1
    // s by frame 102 and 0 by frame 152. The further 100 frames show that the zero tick is not
    // repeated.
    loop.RunFrames(52, kFrame);
    player->infiniteLeft = Runtime::TimeSpan::FromSeconds(1);
    loop.RunFrames(50, kFrame);
    player->infiniteLeft = Runtime::TimeSpan();
    loop.RunFrames(50, kFrame);
    loop.RunFrames(100, kFrame);
    using Tick = std::pair<Runtime::TimeSpan, bool>;
    // Activate is true on the first tick only, so a listener can tell the start from the ticks
    // that follow.
    EXPECT_EQ(infiniteTicks, (std::vector<Tick>{{Runtime::TimeSpan::FromSeconds(2), true},
                                                {Runtime::TimeSpan::FromSeconds(1), false},
                                                {Runtime::TimeSpan(), false}}));
    EXPECT_TRUE(ticks.empty());
}

}  // namespace
}  // namespace Brask::Tezra::Saga
