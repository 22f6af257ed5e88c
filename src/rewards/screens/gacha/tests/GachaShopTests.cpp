// The gacha shop: its cards' purchase flow, the popup around them and the start-screen button.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/compliance/PaymentServicesAct.h"
#include "commons/persistence/IRepository.h"
#include "commons/system/ServiceLocator.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/Collider.h"
#include "engine/ui/widgets/Label.h"
#include "player/account/WalletExtensions.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/InventoryChange.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/ports/pet/GachaFoodDrop.h"
#include "rewards/ports/profile/InfoBarEvents.h"
#include "rewards/ports/shell/BadgePresenters.h"
#include "rewards/ports/store/GemShop.h"
#include "rewards/screens/GachaScreenEvents.h"
#include "rewards/screens/gacha/GUIGachaShopItem.h"
#include "rewards/screens/gacha/GUIGachasPopup.h"
#include "rewards/screens/gacha/GUIGachasPopupButton.h"
#include "rewards/screens/gacha/GachaShopControllerAdapter.h"
#include "rewards/screens/gacha/GachasPopupLauncher.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "rewards/tests/MappingTestSupport.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::Gacha::UI {
namespace {

using RewardTesting::RecordingRewardFactory;
using RewardTesting::TestReward;
using RewardSource = GameServer::Common::Models::Rewards::RewardSource;
using RewardType = GameServer::Common::Models::Rewards::RewardType;
using Tezra::UI::GUI::Button;
using FoodEntry = GameServer::Common::Models::Hatchlings::HatchlingDailyFoodEntry;
using FoodSource = GameServer::Common::Models::Configs::HatchlingFoodSource;
using DailyFoodResponse = GameServer::Common::Http::Hatchlings::HatchlingDailyFoodResponse;

// The gacha service as the shop sees it: the daily gacha's timer runs on `untilNext`; collecting
// starts a cooldown of ten minutes, or waits for the reset with repeatable gachas.
class FakeShopController final : public IGachaShopController {
public:
    bool available = true;
    // One minute past due, so by default the free chest is both available and unclaimed.
    Runtime::TimeSpan untilNext = Runtime::TimeSpan::FromMinutes(-1);
    bool repeatable = false;
    int32_t maximum = 5;
    // Empty until something sets a count, which lets a test tell a count left alone from one set
    // to the maximum. The getter answers with maximum while this is empty.
    std::optional<int32_t> remaining;
    int collects = 0;
    // The food the next caching prepares; a failure set here faults the caching instead.
    Rewards::RewardPtr nextFood;
    bool cacheFails = false;
    // The drop that is ready to be handed out: a successful caching overwrites it, even with null,
    // and a failed caching leaves it as it was.
    Rewards::RewardPtr food;
    Runtime::Event<> changed;

    bool DailyGachaAvailable() const override { return available; }
    Runtime::EventSource<>& OnDailyGachaAvailabilityChanged() override { return changed; }
    void CheckIfDailyGachaIsAvailable() override {
        // Zero counts as available here, whereas HasUnclaimedFreeGacha needs a time below zero. At
        // exactly zero the two answers therefore differ.
        const bool now = untilNext <= Runtime::TimeSpan::Zero();
        // The event is raised on a change of state and not on each check, so a caller may ask once
        // per frame without flooding the subscribers.
        if (now == available) return;
        available = now;
        changed.Raise();
    }
    Runtime::TimeSpan GetTimeUntilNextGacha() const override { return untilNext; }
    void CollectDailyGacha() override {
        ++collects;
        // Both spans lie in the future, so the check on the next line makes the gacha unavailable.
        // From the default state, -1 minute becomes 10 minutes, available turns false and the
        // subscribers are told before this method returns.
        untilNext = repeatable ? Runtime::TimeSpan::FromHours(6) : Runtime::TimeSpan::FromMinutes(10);
        CheckIfDailyGachaIsAvailable();
    }
    bool HasUnclaimedFreeGacha() const override { return untilNext < Runtime::TimeSpan::Zero(); }
    bool IsRepeatableGachaRewardsEnabled() const override { return repeatable; }
    int32_t GetMaxRepeatableGachaRewardCount() const override { return maximum; }
    int32_t GetRemainingRepeatableGachaCount() const override { return remaining.value_or(maximum); }
    void SetRemainingRepeatableGachaCount(int32_t count) override { remaining = count; }
    Runtime::Task<void> CacheFoodDropInGacha(GachaType, GachaRewardSource) override {
        // The failure travels inside the returned task and is not thrown by the call itself. The
        // task is complete on both paths, so a flow awaiting it need not wait for a frame.
        if (cacheFails)
            return Runtime::FromException<void>(
                std::make_exception_ptr(Runtime::InvalidOperationException("No internet connection.")));
        food = nextFood;
        return Runtime::CompletedTask();
    }
    Rewards::RewardPtr FoodDrop() const override { return food; }
    void ClearFoodDrop() override { food = nullptr; }
};

// Withdraws from a real Wallet and notes the type of each withdrawal that succeeded. A refused one
// changes neither the gems nor the list.
class FakePlayer final : public Player::IPlayerTransactions {
public:
    std::shared_ptr<Player::Wallet> wallet = std::make_shared<Player::Wallet>();
    std::vector<Player::InventoryChangeType> withdrawals;

    std::shared_ptr<Player::Wallet> GetWallet() override { return wallet; }
    Player::PurchaseStatus RequestGemWithdrawal(int32_t amount, Player::InventoryChangeType type,
                                                const std::string&) override {
        // The comparison is strict, so a wallet holding exactly the price can pay: 80 gems cover
        // 80, 79 do not.
        if (wallet->Gems < amount) return Player::PurchaseStatus::Failed;
        Player::ConsumeGems(*wallet, amount);
        withdrawals.push_back(type);
        return Player::PurchaseStatus::Success;
    }
};

// Notes where the gem shop was asked to open and finishes at once. It sells nothing, so the wallet
// stays as the test set it.
class FakeGemShop final : public Shop::IGemShopFactory {
public:
    std::vector<Shop::IAPScreenEntryPointType> opened;
    Runtime::Task<void> CreateAndShowGemShopAsync(Shop::IAPScreenEntryPointType entryPoint) override {
        opened.push_back(entryPoint);
        return Runtime::CompletedTask();
    }
};

// The act applies: the confirmation is answered with `accept` whenever it may show.
class FakeConfirmation final : public Compliance::PaymentServicesAct::UI::ConfirmationHandler {
public:
    // The base is given null for both of its dependencies, which suffices here because the
    // override below calls nothing of the base.
    FakeConfirmation() : ConfirmationHandler(nullptr, nullptr) {}
    bool accept = true;
    std::vector<int32_t> shownPrices;
    Runtime::Task<void> ShowConfirmationAsync(
        std::shared_ptr<Compliance::PaymentServicesAct::UI::Spending::ConfirmationStrategyBase>, int32_t price,
        bool canShow, std::function<Runtime::Task<void>()> funcCallback, int32_t) override {
        // When the question may not be shown, the callback runs unasked and no price is noted. An
        // empty shownPrices therefore means that nobody was asked, not that somebody declined.
        if (canShow) {
            shownPrices.push_back(price);
            // Declining ends the task normally without running the callback, so the caller sees a
            // completed purchase task and has to find no side effects.
            if (!accept) co_return;
        }
        // Awaited, so this task lasts as long as the callback's work and passes on its exception.
        Runtime::Task<void> running = funcCallback();
        co_await running;
    }
};

// Shows each reward in turn, then ends the flow; or faults, or holds the flow until released.
class FakeRewardSystem final : public Rewards::IRewardSystem {
public:
    // The arguments of one GiveRewardsAsync call. The reward types are copied out, so a test can
    // compare them after the flow has let go of the rewards.
    struct Handout {
        std::vector<RewardType> types;
        RewardSource source;
        int32_t renderQueue;
        bool registered;
    };
    std::vector<Handout> handouts;
    bool fail = false;
    // The hand-out's routine is stopped (the application ends while the chest is shown): the task
    // is cancelled.
    bool stopped = false;
    // A request of the hand-out runs out of time: the task faults with the request's cancellation.
    bool timedOut = false;
    // Emplaced by a test before the purchase. While it holds a value, GiveRewardsAsync returns its
    // pending task and calls no callback, so the test can look at the state halfway through a
    // hand-out.
    std::optional<Runtime::TaskCompletionSource<void>> held;
    // Kept from the last hand-out that did not fail. Release plays them, and a test may also call
    // a single one by hand to move the flow one step.
    Rewards::RewardCallbackData lastCallbacks;
    size_t lastCount = 0;

    // Plays the held hand-out to its end in the order of the path that is not held: the rewards by
    // index, the completion callback, then the task's result. It needs held to have a value and a
    // hand-out to have been given before.
    void Release() {
        for (size_t i = 0; i < lastCount; ++i) lastCallbacks.OnVisualizeRewardIndex(static_cast<int32_t>(i));
        lastCallbacks.OnHandoutFlowCompleted();
        // The source is moved out and held emptied before the result is set. Setting it may resume
        // the waiting purchase at once, and a hand-out begun from there must not meet the finished
        // source.
        auto source = std::move(*held);
        held.reset();
        source.SetResult();
    }

    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardList rewards, RewardSource source,
                                         Rewards::RewardCallbackData callbacks, int32_t renderQueue,
                                         Rewards::RewardSourceInfoPtr, bool registered) override {
        Handout handout{{}, source, renderQueue, registered};
        for (const auto& reward : rewards) handout.types.push_back(reward->RewardType());
        // Noted before the failure switches are read, so a hand-out that fails still counts. The
        // switches are tried in the order fail, stopped, timedOut, and these three paths leave
        // lastCallbacks untouched.
        handouts.push_back(handout);
        if (fail)
            return Runtime::FromException<void>(
                std::make_exception_ptr(Runtime::InvalidOperationException("The handout screen is gone.")));
        if (stopped) {
            // The token is cancelled first, so that the task made from it is already in the
            // cancelled state and not in the faulted one.
            Runtime::CancellationTokenSource stop;
            stop.Cancel();
            return Runtime::FromCanceled<void>(stop.Token());
        }
        // The task is faulted although its exception belongs to the cancellation family. That sets
        // it apart from the stopped case, whose task is itself cancelled.
        if (timedOut)
            return Runtime::FromException<void>(std::make_exception_ptr(Runtime::TaskCanceledException(
                "The request was canceled due to the configured HttpClient.Timeout of 2 seconds elapsing.",
                std::make_exception_ptr(Runtime::TimeoutException("The operation was canceled.")))));
        lastCallbacks = callbacks;
        lastCount = rewards.size();
        if (held) return held->Task();
        // One call per reward by its place in the list. A premium chest with food gives index 0
        // for the chest and index 1 for the food, and the completion callback follows both.
        for (size_t i = 0; i < rewards.size(); ++i) callbacks.OnVisualizeRewardIndex(static_cast<int32_t>(i));
        callbacks.OnHandoutFlowCompleted();
        return Runtime::CompletedTask();
    }
    // This overload and the members below it do nothing and note nothing. A flow that took one of
    // these ways would leave handouts empty and fail the tests that count them.
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardsWithSources, Rewards::RewardCallbackData, int32_t) override {
        return Runtime::CompletedTask();
    }
    void RegisterReward(Rewards::RewardPtr, Rewards::RewardSourceInfoPtr, bool) override {}
    void RegisterRewards(const Rewards::RewardList&, Rewards::RewardSourceInfoPtr) override {}
    void BeginHandoutFlow(int32_t, RewardSource) override {}
    Engine::Routine EndHandoutFlow(RewardSource) override { return {}; }
    Engine::Routine HandoutRegisteredRewards(Rewards::RewardCallbackData) override { return {}; }
    Engine::Routine GiveRewards(Rewards::RewardList, RewardSource, Rewards::RewardCallbackData, int32_t,
                                Rewards::RewardSourceInfoPtr, bool) override {
        return {};
    }
    Engine::Routine ClaimUnclaimedRewards() override { return {}; }
    Engine::Routine HandoutFirstRegisteredRewardInQueue(Rewards::RewardCallbackData) override { return {}; }
    bool IsHandoutFlowInProgress() const override { return false; }
    void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()>) override {}
    Engine::Routine CreateRepeatableFreeGachaReward() override { return {}; }
    Engine::Routine CreateFreeGatchaReward() override { return {}; }
    Rewards::RewardList GetQueuedRewards(RewardType) override { return {}; }
};

// Answers the food line's question with daily, which a test fills in. By default there is no
// response, and no food entries are found by source.
class FakeFood final : public Hatchling::IGachaFoodDrop {
public:
    std::optional<DailyFoodResponse> daily;
    Runtime::Task<void> CheckInternetConnection() override { return Runtime::CompletedTask(); }
    std::optional<DailyFoodResponse> DailyFood() override { return daily; }
    std::vector<FoodEntry> GetFoodBySource(FoodSource, int32_t, int32_t& returned) override {
        returned = 0;
        return {};
    }
};

class Flags final : public Commons::Repositories::IRepository<bool> {
public:
    std::map<std::string, bool> values;
    void SetValue(const std::string& key, bool value) override { values[key] = value; }
    // Indexing the map inserts false for an unknown key, so a flag that was never set reads as
    // false.
    bool GetValue(const std::string& key) override { return values[key]; }
};

// Builds the shop's cards and popup around the fakes declared at its end. GoogleTest makes a new
// fixture for each test, so wallets, flags and recorded calls start fresh.
class GachaShopTest : public EngineTests::EngineTest {
protected:
    // The members are initialised before this body runs, so the prices can be put into tweaks and
    // the handlers registered on events. The popup's cards take their prices from here, while
    // MakeCard is given its price by the test.
    GachaShopTest() {
        tweaks->PremiumGachaCost = 80;
        tweaks->EpicGachaCost = 900;
        events->RegisterHandler<Rewards::Screens::RepeatBuyPremiumGachas>(
            [this](const Rewards::Screens::RepeatBuyPremiumGachas& e) { repeatBuys.push_back(e.TimesBought); });
        events->RegisterHandler<Player::InventoryChangeEventArgs>(
            [this](const Player::InventoryChangeEventArgs& e) { inventoryChanges.push_back(e); });
    }

    // Fills each member except ShowDropRates, so that the flows under test work with the fakes and
    // not with whatever the service locator holds.
    GachaShopServices Services() {
        GachaShopServices s;
        s.Player = player;
        s.GemShop = gemShop;
        // Hands out the same handler for each purchase, so accept can be set beforehand and
        // shownPrices gathers the prices of the whole test.
        s.NewConfirmationHandler = [this] { return confirmation; };
        s.RewardFactory = factory;
        s.RewardSystem = rewardSystem;
        s.Events = events;
        s.IncrementGachaClaimCount = [this](GachaType kind) { claims.push_back(kind); };
        s.Flags = flags;
        s.Food = food;
        s.TweakData = tweaks;
        s.Localization = localization;
        s.Coordinator = coordinator;
        // A bound function that returns null, not an empty one: an empty member would be looked up
        // in the service locator.
        s.Advisor = [] { return nullptr; };
        s.PlayerInfo = [] { return nullptr; };
        s.CardColor = [](int32_t) { return Engine::Color::White(); };
        return s;
    }

    template <class T>
    T* Child(Engine::GameObject* parent, const std::string& name) {
        Engine::GameObject* object = Make(name);
        object->Transform()->SetParent(parent->Transform(), false);
        return object->AddComponent<T>();
    }
    Engine::GameObject* ChildObject(Engine::GameObject* parent, const std::string& name) {
        Engine::GameObject* object = Make(name);
        object->Transform()->SetParent(parent->Transform(), false);
        return object;
    }

    // A card with the parts the flows touch, its parts under its object (so a copy keeps them).
    GUIGachaShopItem* BuildCard(const std::string& name) {
        auto* card = MakeWith<GUIGachaShopItem>(name);
        Engine::GameObject* root = card->GameObject();
        GUIGachaShopItem::Parts parts;
        parts.PurchaseButton = Child<Button>(root, "Purchase");
        parts.BuyButton = Child<Button>(root, "Buy");
        parts.BuyButtonLabel = Child<Engine::Widgets::Label>(root, "BuyLabel");
        parts.HeaderLabel = Child<Engine::Widgets::Label>(root, "Header");
        parts.FreeContainer = ChildObject(root, "Free");
        parts.TimeLeftLabel = Child<Engine::Widgets::Label>(root, "TimeLeft");
        parts.BuyButtonGroup = ChildObject(root, "BuyGroup");
        // The repeatable part is bound to the card's own buy button, free container and time
        // label. Both components drive the same widgets, so a change in one shows in the other.
        auto* repeatable = Child<GUIRepeatableGacha>(root, "Repeatable");
        GUIRepeatableGacha::Parts repeatableParts;
        repeatableParts.RemainingLabel = Child<Engine::Widgets::Label>(root, "Remaining");
        repeatableParts.ClaimButton = parts.BuyButton;
        repeatableParts.FreeContainer = parts.FreeContainer;
        repeatableParts.TimeLeftLabel = parts.TimeLeftLabel;
        repeatable->Bind(repeatableParts);
        parts.RepeatableGacha = repeatable;
        card->Bind(parts);
        return card;
    }

    // A card without a popup around it, already bound by BuildCard and then initialised. It is
    // used where a test looks at the purchase alone.
    GUIGachaShopItem* MakeCard(GachaType kind, int32_t price) {
        GUIGachaShopItem* card = BuildCard("Card");
        card->Init(layer, kind, price, 1, controller, Services());
        return card;
    }

    // Puts a popup together in the order it needs: back button, parts, coordinator, then Init and
    // Show. The caller tears it down itself when the test opens another one or looks at the
    // closing.
    GUIGachasPopup* OpenPopup(bool tutorial) {
        auto* popup = MakeWith<GUIGachasPopup>("GUIGachasPopup");
        auto* back = Child<Button>(popup->GameObject(), "Back");
        popup->SetBackButton(back);
        GUIGachaShopItem* prototype = BuildCard("CardTemplate");
        // The template is switched off so that it does not act as a card of its own beside the
        // ones made from it.
        prototype->GameObject()->SetActive(false);
        GUIGachasPopup::Parts parts;
        parts.CardTemplate = prototype;
        parts.FoodLabel = Child<Engine::Widgets::Label>(popup->GameObject(), "Food");
        // Overwritten by each opening, so a test that opens several popups reads it again after
        // every call.
        foodLabel = parts.FoodLabel;
        parts.FoodContainer = parts.FoodLabel->GameObject();
        parts.Rows = {{1, GachaType::Free, ChildObject(popup->GameObject(), "Row0")->Transform()},
                      {2, GachaType::Premium, ChildObject(popup->GameObject(), "Row1")->Transform()},
                      {3, GachaType::Epic, ChildObject(popup->GameObject(), "Row2")->Transform()}};
        popup->Bind(parts);
        auto context = std::make_shared<GUIGachasPopup::InitContext>(controller, tutorial, nullptr);
        // The fakes enter through the context, which is why they are set before Init receives it.
        context->Services = Services();
        popup->SetUICoordinator(coordinator);
        popup->Init(context, *stack);
        popup->Show();
        return popup;
    }

    // Skips references that have become empty and returns null when no card has the kind. The
    // tests use the result unchecked, so they ask for kinds that OpenPopup has a row for.
    static GUIGachaShopItem* CardOf(GUIGachasPopup* popup, GachaType kind) {
        for (const auto& card : popup->Cards())
            if (card.Get() != nullptr && card.Get()->Type() == kind) return card.Get();
        return nullptr;
    }

    // Steps the engine loop, which lets frame updates and waiting continuations run. The default
    // step is 0.02 s, as 70 frames make the 1.4 s of the free card's test.
    void Frames(int count, double seconds = kFrame) {
        for (int i = 0; i < count; ++i) loop.Step(seconds);
    }

    RewardTesting::RewardPtr Food(int32_t amount) {
        return std::make_shared<TestReward>(RewardType::Food, amount, RewardTesting::RewardData());
    }

    // Shared pointers, because the cards, the popup and the services hold these fakes along with
    // the fixture, which keeps its own to set them up and read them.
    std::shared_ptr<FakeShopController> controller = std::make_shared<FakeShopController>();
    std::shared_ptr<FakePlayer> player = std::make_shared<FakePlayer>();
    std::shared_ptr<FakeGemShop> gemShop = std::make_shared<FakeGemShop>();
    std::shared_ptr<FakeConfirmation> confirmation = std::make_shared<FakeConfirmation>();
    std::shared_ptr<::Brask::Tezra::Rewards::Testing::FakeRewardFactory> factory = RecordingRewardFactory();
    std::shared_ptr<FakeRewardSystem> rewardSystem = std::make_shared<FakeRewardSystem>();
    std::shared_ptr<Player::Storage::Testing::TestEventManager> events =
        std::make_shared<Player::Storage::Testing::TestEventManager>();
    std::shared_ptr<Flags> flags = std::make_shared<Flags>();
    std::shared_ptr<FakeFood> food = std::make_shared<FakeFood>();
    std::shared_ptr<Configuration::TweakDataConfiguration> tweaks =
        std::make_shared<Configuration::TweakDataConfiguration>();
    std::shared_ptr<Tezra::UI::Tests::TableLocalization> localization =
        std::make_shared<Tezra::UI::Tests::TableLocalization>();
    std::shared_ptr<Tezra::UI::UICoordinator> coordinator = std::make_shared<Tezra::UI::UICoordinator>();
    std::shared_ptr<Tezra::UI::UIInteractionLayer> layer = std::make_shared<Tezra::UI::UIInteractionLayer>("Shop");
    // Declared after coordinator because its initialiser reads it, and members are built in the
    // order of their declaration.
    std::shared_ptr<Tezra::UI::FullScreenPopupStack> stack =
        std::make_shared<Tezra::UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    // Points into the popup opened last and is null before the first OpenPopup. The popup's object
    // owns the label.
    Engine::Widgets::Label* foodLabel = nullptr;
    std::vector<int32_t> repeatBuys;
    std::vector<Player::InventoryChangeEventArgs> inventoryChanges;
    std::vector<GachaType> claims;
};

// ---- The card's purchase ----

TEST_F(GachaShopTest, APremiumChestForExactlyItsPriceTakesEveryGemAndHandsOutTheChestWithItsFoodOnce) {
    // Exactly the price, the lowest wallet that can still pay: 80 - 80 leaves 0.
    player->wallet->Gems = 80;
    controller->nextFood = Food(3);
    GUIGachaShopItem* card = MakeCard(GachaType::Premium, 80);
    std::vector<GachaType> bought, poped;
    auto b = card->OnGachaBought().Subscribe([&](GachaType kind) { bought.push_back(kind); });
    auto p = card->OnGachaPoped().Subscribe([&](GachaType kind) { poped.push_back(kind); });

    Runtime::Task<void> buying = card->BuyGachaAsync();

    // The fakes finish at once, so the whole purchase has run when BuyGachaAsync returns and no
    // frame is needed.
    ASSERT_TRUE(buying.IsCompleted());
    EXPECT_EQ(player->wallet->Gems, 0);
    EXPECT_EQ(confirmation->shownPrices, (std::vector<int32_t>{80}));
    EXPECT_EQ(player->withdrawals,
              (std::vector<Player::InventoryChangeType>{Player::InventoryChangeType::BuyPremiumGacha}));
    ASSERT_EQ(rewardSystem->handouts.size(), 1u);
    // The chest comes before its food. The order matters because the callbacks name a reward by
    // its index, and the food is announced when its own index is shown.
    EXPECT_EQ(rewardSystem->handouts[0].types, (std::vector<RewardType>{RewardType::PremiumGacha, RewardType::Food}));
    EXPECT_EQ(rewardSystem->handouts[0].source, RewardSource::PremiumGacha);
    EXPECT_EQ(rewardSystem->handouts[0].renderQueue, -1);
    EXPECT_TRUE(rewardSystem->handouts[0].registered);
    EXPECT_EQ(bought, (std::vector<GachaType>{GachaType::Premium}));
    EXPECT_EQ(poped, (std::vector<GachaType>{GachaType::Premium}));
    ASSERT_EQ(inventoryChanges.size(), 1u) << "the food is announced once, as found apples";
    // The amount travels in HardCurrencyDelta although apples were found; the currency type
    // checked below tells a listener which of the two is meant.
    EXPECT_EQ(inventoryChanges[0].HardCurrencyDelta, 3);
    EXPECT_EQ(inventoryChanges[0].Type, Player::InventoryChangeType::FoundApples);
    EXPECT_EQ(inventoryChanges[0].CurrencyType, Player::InventoryChangeCurrencyType::Apples);
    EXPECT_EQ(inventoryChanges[0].Details, "Gacha_PremiumGacha");
    EXPECT_EQ(controller->FoodDrop(), nullptr) << "the shown food is cleared";
    EXPECT_EQ(controller->collects, 0);
    EXPECT_FALSE(controller->remaining.has_value()) << "a paid chest spends no repeatable free chest";
}

// Tries the wallet one gem below the price, 79 for 80 and 899 for 900, which is the nearest case
// that must be refused.
TEST_F(GachaShopTest, WithTooFewGemsNothingIsTakenOrGivenAndTheGemShopOpensAtTheKindsEntryPoint) {
    struct Case {
        GachaType kind;
        int32_t price;
        Shop::IAPScreenEntryPointType entryPoint;
    };
    for (const Case& c : std::vector<Case>{{GachaType::Premium, 80, Shop::IAPScreenEntryPointType::BuyPremiumGacha},
                                           {GachaType::Epic, 900, Shop::IAPScreenEntryPointType::BuyEpicGacha}}) {
        // Cleared for each case, so the comparison sees one entry point. The hand-outs are not
        // cleared, since neither case may add one.
        gemShop->opened.clear();
        player->wallet->Gems = c.price - 1;
        Runtime::Task<void> buying = MakeCard(c.kind, c.price)->BuyGachaAsync();
        EXPECT_TRUE(buying.IsCompleted());
        EXPECT_EQ(player->wallet->Gems, c.price - 1);
        EXPECT_EQ(gemShop->opened, (std::vector<Shop::IAPScreenEntryPointType>{c.entryPoint}));
        EXPECT_TRUE(rewardSystem->handouts.empty());
    }
    // The numbers are pinned along with the names, so that renumbering the enum shows up here.
    EXPECT_EQ(static_cast<int32_t>(Shop::IAPScreenEntryPointType::BuyPremiumGacha), 7);
    EXPECT_EQ(static_cast<int32_t>(Shop::IAPScreenEntryPointType::BuyEpicGacha), 22);
}

// Two ways to end before payment: a declined question completes the task normally, while a kind
// the shop cannot make faults it.
TEST_F(GachaShopTest, ADeclinedConfirmationOrAKindTheShopDoesNotSellTakesNoGems) {
    player->wallet->Gems = 1000;
    confirmation->accept = false;
    Runtime::Task<void> declined = MakeCard(GachaType::Epic, 900)->BuyGachaAsync();
    EXPECT_TRUE(declined.IsCompleted());
    EXPECT_EQ(player->wallet->Gems, 1000);

    confirmation->accept = true;
    // With 1000 gems against a price of 50 the wallet is no obstacle, so the refusal can come only
    // from the kind.
    Runtime::Task<void> blackBox = MakeCard(GachaType::BlackBox, 50)->BuyGachaAsync();
    ASSERT_TRUE(blackBox.IsFaulted());
    try {
        // Wait reports a fault wrapped in an AggregateException. The first inner exception is
        // rethrown to get at its type and message.
        blackBox.Wait();
        ADD_FAILURE() << "a black box is not sold in the shop";
    } catch (const Runtime::AggregateException& error) {
        ASSERT_FALSE(error.InnerExceptions().empty());
        try {
            std::rethrow_exception(error.InnerExceptions().front());
        } catch (const Runtime::NotSupportedException& inner) {
            EXPECT_EQ(inner.Message(), "This type of gacha not supported in gacha shop");
        }
    }
    EXPECT_EQ(player->wallet->Gems, 1000) << "the chest is made before any gem is taken";
    EXPECT_TRUE(rewardSystem->handouts.empty());
}

TEST_F(GachaShopTest, APaidChestIsHandedOutWhenItsFoodCannotBePreparedAndTheBuyEndsWhenTheHandoutFaults) {
    // Enough for two chests at 80, because the test buys once without food and once with a failing
    // hand-out.
    player->wallet->Gems = 160;
    controller->cacheFails = true;
    {
        // The block limits the expectation to the first purchase, so an error logged later is not
        // covered by it.
        TestSupport::ExpectLoggedErrors expected("No food with this chest");
        Runtime::Task<void> buying = MakeCard(GachaType::Premium, 80)->BuyGachaAsync();
        EXPECT_TRUE(buying.IsCompleted());
    }
    ASSERT_EQ(rewardSystem->handouts.size(), 1u);
    EXPECT_EQ(rewardSystem->handouts[0].types, (std::vector<RewardType>{RewardType::PremiumGacha}));

    controller->cacheFails = false;
    controller->nextFood = Food(2);
    // The hand-out now faults after the gems were taken and the food prepared. The check at the
    // end shows that the food is cleared on this path too, so it cannot slip into a later chest.
    rewardSystem->fail = true;
    {
        TestSupport::ExpectLoggedErrors expected("hand-out failed");
        Runtime::Task<void> buying = MakeCard(GachaType::Premium, 80)->BuyGachaAsync();
        EXPECT_TRUE(buying.IsCompleted()) << "the buy's wait ends, so its layer is usable again";
    }
    EXPECT_EQ(controller->FoodDrop(), nullptr);
}

// The stopped hand-out returns a cancelled task. The purchase has to take this as a quiet end: no
// error in the log, and its own task neither cancelled nor faulted.
TEST_F(GachaShopTest, AHandoutStoppedWithTheApplicationEndsTheBuyWithoutAnError) {
    player->wallet->Gems = 160;
    controller->nextFood = Food(2);
    rewardSystem->stopped = true;
    // The log is compared with its size before the purchase, so entries that were already there do
    // not matter.
    const size_t errorsBefore = TestSupport::UnexpectedLoggedErrors().size();
    Runtime::Task<void> buying = MakeCard(GachaType::Premium, 80)->BuyGachaAsync();
    // Stricter than IsCompleted, which is also true for a cancelled or faulted task.
    EXPECT_TRUE(buying.IsCompletedSuccessfully());
    EXPECT_EQ(TestSupport::UnexpectedLoggedErrors().size(), errorsBefore) << "a stop is not a failed hand-out";
    ASSERT_EQ(rewardSystem->handouts.size(), 1u);
    EXPECT_EQ(rewardSystem->handouts[0].types, (std::vector<RewardType>{RewardType::PremiumGacha, RewardType::Food}));
    EXPECT_EQ(player->wallet->Gems, 80) << "the price stays paid: the chest waits in the saved document";
    EXPECT_EQ(controller->FoodDrop(), nullptr);
}

// The counterpart of the stopped hand-out. The fault carries a TaskCanceledException, so code that
// catches the cancellation type without looking at the task's state would pass over a real
// failure.
TEST_F(GachaShopTest, AHandoutThatRunsOutOfTimeIsAFailedHandoutNotAStop) {
    player->wallet->Gems = 160;
    controller->nextFood = Food(2);
    rewardSystem->timedOut = true;
    {
        TestSupport::ExpectLoggedErrors expected("hand-out failed");
        Runtime::Task<void> buying = MakeCard(GachaType::Premium, 80)->BuyGachaAsync();
        EXPECT_TRUE(buying.IsCompleted()) << "the buy's wait ends, so its layer is usable again";
        // One purchase leads to one logged error; a second one would mean that two layers had both
        // reported the same fault.
        EXPECT_EQ(expected.Count(), 1u) << "the failure is told, not passed over as the application's close";
    }
    ASSERT_EQ(rewardSystem->handouts.size(), 1u);
    EXPECT_EQ(player->wallet->Gems, 80) << "the price stays paid: the reward system keeps the chest for the next start";
    EXPECT_EQ(controller->FoodDrop(), nullptr);
}

TEST_F(GachaShopTest, TheBuyStaysPendingUntilTheHandoutEnds) {
    // Held before the purchase starts, since GiveRewardsAsync looks at it once, when it is called.
    rewardSystem->held.emplace();
    GUIGachaShopItem* card = MakeCard(GachaType::Free, 0);
    Runtime::Task<void> buying = card->BuyGachaAsync();
    // The wait depends on the hand-out's task and not on time, so stepping frames must not end it.
    Frames(3);
    EXPECT_FALSE(buying.IsCompleted());
    EXPECT_TRUE(confirmation->shownPrices.empty()) << "a free chest asks for no confirmation";
    // Release sets the task's result, and the frame after it gives the waiting purchase a chance
    // to go on.
    rewardSystem->Release();
    Frames(1);
    EXPECT_TRUE(buying.IsCompleted());
}

// With repeatable chests off, one opening uses up the day. Collecting moves the timer from -1
// minute to 10 minutes, and remaining stays empty because no count was written.
TEST_F(GachaShopTest, AFreeChestWithoutRepeatablesCollectsTheDailyGachaAndLeavesTheCountAlone) {
    GUIGachaShopItem* card = MakeCard(GachaType::Free, 0);
    Runtime::Task<void> buying = card->BuyGachaAsync();
    EXPECT_TRUE(buying.IsCompleted());
    EXPECT_EQ(controller->collects, 1);
    EXPECT_EQ(controller->untilNext, Runtime::TimeSpan::FromMinutes(10));
    EXPECT_FALSE(controller->remaining.has_value());
    EXPECT_EQ(rewardSystem->handouts.at(0).source, RewardSource::FreeGacha);
}

// Follows a whole day with a maximum of 5: the first chest leaves 4, four videos bring that to 0,
// and the reset restores 5.
TEST_F(GachaShopTest, RepeatableFreeChestsCountDownToAnInactiveCardUntilTheResetRestoresThem) {
    controller->repeatable = true;
    GUIGachaShopItem* card = MakeCard(GachaType::Free, 0);
    GUIRepeatableGacha* repeatable = card->RepeatableGacha();
    Frames(1);
    EXPECT_TRUE(card->Active());

    Runtime::Task<void> first = card->BuyGachaAsync();
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_EQ(controller->collects, 1);
    EXPECT_EQ(controller->GetRemainingRepeatableGachaCount(), 4) << "set when the hand-out completes";
    // The argument 1 reports a video watched to its end. Each call hands out a chest and takes one
    // from the count, so four calls make five hand-outs with the first purchase.
    for (int video = 0; video < 4; ++video) repeatable->OnWatchedVideoAd(1);
    EXPECT_EQ(controller->GetRemainingRepeatableGachaCount(), 0);
    EXPECT_EQ(rewardSystem->handouts.size(), 5u);
    // The daily gacha is collected by the first chest and again by the one that brings the count
    // to 0. The three between them leave the timer alone.
    EXPECT_EQ(controller->collects, 2) << "the last chest collects the day";
    Frames(1);
    EXPECT_FALSE(card->Active());

    // The argument 0 reports a video that failed. The number of hand-outs staying at 5 shows that
    // this result is told apart from a watched one.
    repeatable->OnWatchedVideoAd(0);
    EXPECT_EQ(rewardSystem->handouts.size(), 5u) << "a failed video gives nothing";

    // Moves the timer past due by hand. Nothing is called on the card afterwards, so the count and
    // the card's state come back through the frame updates.
    controller->untilNext = Runtime::TimeSpan::FromSeconds(-1);
    Frames(2);
    EXPECT_EQ(controller->GetRemainingRepeatableGachaCount(), 5);
    EXPECT_TRUE(card->Active());
}

// ---- The popup ----

TEST_F(GachaShopTest, PremiumPurchasesAreCountedPerOpeningAndEveryShopChestIsClaimed) {
    // Pays for both premium chests of the first opening: 1000 - 80 - 80 leaves 840.
    player->wallet->Gems = 1000;
    GUIGachasPopup* popup = OpenPopup(false);
    ASSERT_EQ(popup->Cards().size(), 3u);
    EXPECT_EQ(CardOf(popup, GachaType::Premium)->Price(), 80);
    EXPECT_EQ(CardOf(popup, GachaType::Epic)->Price(), 900);
    Runtime::Task<void> one = CardOf(popup, GachaType::Premium)->BuyGachaAsync();
    Runtime::Task<void> two = CardOf(popup, GachaType::Premium)->BuyGachaAsync();
    // The event carries the running total of this opening and not 1 per purchase, hence 1 and then
    // 2.
    EXPECT_EQ(repeatBuys, (std::vector<int32_t>{1, 2}));
    popup->TearDown();

    repeatBuys.clear();
    // Filled up again because the second opening buys for 80 + 900 = 980, more than the 840 gems
    // left over from the first.
    player->wallet->Gems = 1000;
    GUIGachasPopup* again = OpenPopup(false);
    Runtime::Task<void> three = CardOf(again, GachaType::Premium)->BuyGachaAsync();
    Runtime::Task<void> epic = CardOf(again, GachaType::Epic)->BuyGachaAsync();
    // The new popup starts its count at 1 again. The epic purchase raises no such event, so the
    // list stays at one entry.
    EXPECT_EQ(repeatBuys, (std::vector<int32_t>{1}));
    // Claims are not cleared between the openings, so the list covers both: two premium chests
    // from the first, then one premium and one epic from the second.
    EXPECT_EQ(claims,
              (std::vector<GachaType>{GachaType::Premium, GachaType::Premium, GachaType::Premium, GachaType::Epic}));
}

TEST_F(GachaShopTest, TheFoodLineCountsTheApplesTheGachasGaveToday) {
    // Entries count as gacha food unless the case names another source.
    auto entry = [](int32_t amount, bool claimed, FoodSource source = FoodSource::Gachas) {
        FoodEntry e;
        e.Amount = amount;
        e.Claimed = claimed;
        e.Source = source;
        return e;
    };
    struct Case {
        std::vector<FoodEntry> entries;
        bool disabled;
        // Empty where the label has to be hidden. Otherwise it is the localization key with its
        // arguments in brackets, which shows the numbers and the word form that were chosen.
        std::optional<std::string> line;
    };
    // In the first case the claimed gacha entries give 2 + 1 = 3 of a total of 2 + 1 + 2 = 5, and
    // the 4 from a run are left out. The second case needs the singular, the third has nothing
    // claimed and takes the line without numbers, and in the fourth the switched-off giveaway wins
    // over a claimed amount.
    for (const Case& c : std::vector<Case>{
             {{entry(2, true), entry(1, true), entry(2, false), entry(4, true, FoodSource::Run)},
              false,
              "Apple-Gacha-Subheader2(3,5,Hatchling-Apples)"},
             {{entry(1, true)}, false, "Apple-Gacha-Subheader2(1,1,Hatchling-Apple)"},
             {{entry(2, false), entry(3, false)}, false, "Apple-Gacha-Subheader1"},
             {{entry(2, true)}, true, std::nullopt},
         }) {
        DailyFoodResponse daily;
        daily.Entries = c.entries;
        daily.DisableFoodGiveaway = c.disabled;
        food->daily = daily;
        GUIGachasPopup* popup = OpenPopup(false);
        Engine::Widgets::Label* label = foodLabel;
        if (c.line) {
            EXPECT_TRUE(label->GameObject()->ActiveSelf());
            EXPECT_EQ(label->Text(), *c.line);
        } else {
            EXPECT_FALSE(label->GameObject()->ActiveSelf()) << "no line while the giveaway is off";
        }
        // Closed before the next case, since the cases share one stack and one coordinator.
        popup->TearDown();
    }
}

// The popup is opened with the tutorial on while the free chest is due, so the free card is the
// one way forward.
TEST_F(GachaShopTest, TutorialModeBlocksThePaidCardsAndBackUntilTheFreeChestIsOpened) {
    GUIGachasPopup* popup = OpenPopup(true);
    Frames(2);
    GUIGachaShopItem* premium = CardOf(popup, GachaType::Premium);
    GUIGachaShopItem* epic = CardOf(popup, GachaType::Epic);
    GUIGachaShopItem* free = CardOf(popup, GachaType::Free);
    EXPECT_TRUE(popup->InTutorialMode());
    EXPECT_TRUE(popup->BlockAndroidBackButton());
    EXPECT_FALSE(popup->BackButton()->IsEnabled());
    EXPECT_FALSE(premium->PurchaseButton()->IsEnabled());
    EXPECT_FALSE(epic->PurchaseButton()->IsEnabled());
    EXPECT_TRUE(free->PurchaseButton()->IsEnabled());

    Runtime::Task<void> opening = free->BuyGachaAsync();
    // No frame is stepped after the purchase, so the tutorial has to end inside the purchase
    // itself.
    EXPECT_FALSE(popup->InTutorialMode());
    EXPECT_FALSE(popup->BlockAndroidBackButton());
    EXPECT_TRUE(popup->BackButton()->IsEnabled());
    EXPECT_TRUE(premium->PurchaseButton()->IsEnabled());
    // The same key that GachasPopupLauncher reads, so with this store a later launch does not
    // start the tutorial again.
    EXPECT_TRUE(flags->values["dailyGachaTutorialShown"]);
    EXPECT_EQ(claims, (std::vector<GachaType>{GachaType::Free}));
}

// Leaving the tutorial by teardown must release the back key but store no flag. The launcher then
// starts the tutorial again as long as the free chest is unclaimed.
TEST_F(GachaShopTest, TearingTheTutorialDownGivesTheBackKeyBack) {
    GUIGachasPopup* popup = OpenPopup(true);
    Frames(1);
    ASSERT_TRUE(popup->BlockAndroidBackButton());
    popup->TearDown();
    EXPECT_FALSE(popup->BlockAndroidBackButton());
    EXPECT_FALSE(flags->values["dailyGachaTutorialShown"]) << "the tutorial was not finished";
}

TEST_F(GachaShopTest, TheFreeCardStaysActiveForItsFirstRewardThenGreysOutWhileTheCooldownRuns) {
    GUIGachasPopup* popup = OpenPopup(false);
    GUIGachaShopItem* free = CardOf(popup, GachaType::Free);
    EXPECT_TRUE(free->Active());
    // Holds the hand-out open, so that the test can call the callbacks itself and watch the card
    // between them.
    rewardSystem->held.emplace();
    Runtime::Task<void> opening = free->BuyGachaAsync();
    EXPECT_FALSE(free->Active()) << "collecting the daily gacha greys the card";
    // Showing the first reward makes the card active again although the cooldown is already
    // running.
    rewardSystem->lastCallbacks.OnVisualizeRewardIndex(0);
    EXPECT_TRUE(free->Active());
    Frames(70);  // 1.4 s of game time
    EXPECT_TRUE(free->Active());
    // Three more frames make 73 * 0.02 = 1.46 s, so the card has to turn grey after 1.4 s and by
    // 1.46 s.
    Frames(3);
    EXPECT_FALSE(free->Active());
    // Ends the pending purchase, so that its task is not left waiting when the test is over.
    rewardSystem->Release();
}

// ---- The start-screen button ----

class RecordingLauncher final : public GachasPopupLauncher {
public:
    // Passes the controller on because the base constructor throws when it is null. Launch is
    // replaced, so no popup is opened.
    explicit RecordingLauncher(std::shared_ptr<IGachaShopController> controller)
        : GachasPopupLauncher(std::move(controller)) {}
    std::vector<Engine::Transform*> origins;
    // Kept unfinished so that the test decides when a launch is over. Until it calls
    // MarkAsFinished, the button's layer stays busy.
    std::vector<std::shared_ptr<Tezra::UI::AsyncOperation>> operations;
    void Launch(std::shared_ptr<Tezra::UI::AsyncOperation> operation, Engine::Transform* origin) override {
        origins.push_back(origin);
        operations.push_back(std::move(operation));
    }
};

// A badge whose visibility is the resolver's answer, asked at each update.
class ResolvedBadge final : public Tezra::UI::INotificationBadgePresenter {
public:
    explicit ResolvedBadge(std::shared_ptr<Tezra::UI::INotificationBadgeResolver> resolver)
        : m_resolver(std::move(resolver)) {}
    // Reads the result on the spot, so the resolver has to answer with a completed task. The
    // argument is ignored.
    void UpdateVisibility(bool) override { m_visible = m_resolver->GetNotificationState().Result(); }
    Runtime::Task<void> UpdateVisibilityAsync(bool) override {
        UpdateVisibility(true);
        return Runtime::CompletedTask();
    }
    void HideNotification() override { m_visible = false; }
    bool GetVisibility() override { return m_visible; }

private:
    std::shared_ptr<Tezra::UI::INotificationBadgeResolver> m_resolver;
    bool m_visible = false;
};

// Gives the button a presenter built on the real resolver for the free chest, so the badge tests
// cover the resolver's judgement and not a fixed answer.
class BadgeFactory final : public StartScreen::INotificationBadgePresenterFactory {
public:
    std::vector<Tezra::UI::NotificationBadgeType> types;
    std::shared_ptr<Tezra::UI::INotificationBadgePresenter> CreatePresenter(Tezra::UI::NotificationBadgeType type,
                                                                            Tezra::UI::INotificationBadgeView*,
                                                                            std::any) override {
        types.push_back(type);
        // NoFactories is declared further down, which works because a member function's body is
        // compiled as if its class were complete.
        NoFactories none;
        NotificationBadge::FreeGachaBadgeResolverFactory factory;
        return std::make_shared<ResolvedBadge>(factory.Create(none));
    }

private:
    // The free chest's resolver asks no other kind's factory.
    struct NoFactories final : Tezra::UI::IBadgeResolverFactoryProvider {
        std::shared_ptr<Tezra::UI::IBadgeResolverFactory> GetResolverFactory(
            Tezra::UI::NotificationBadgeType) override {
            return nullptr;
        }
        std::shared_ptr<Tezra::UI::IBadgeResolverFactory> GetResolverFactory(Tezra::UI::NotificationBadgeType,
                                                                             std::any) override {
            return nullptr;
        }
    };
};

// A component with fixed answers, there because the button needs a view. The tests read the
// visibility from the button and not from here.
class BadgeView final : public KXBehaviour, public Tezra::UI::INotificationBadgeView {
public:
    void SetPresenter(std::shared_ptr<Tezra::UI::NotificationBadgePresenter>) override {}
    void SetVisibility(bool) override {}
    bool GetVisibility() override { return false; }
    int32_t GetNotificationId() override { return 0; }
    float GetJumpAnimationTime() override { return 0.0f; }
    void SetJumpAnimationTime(float) override {}
    bool IsJumpAnimationEnabled() override { return false; }
};

class GachaButtonTest : public GachaShopTest {
protected:
    // The controller goes into the service locator as well as into the button's services, because
    // the badge factory above makes its resolver without handing it one. The layer is pushed so
    // that the coordinator knows it when the button is tapped.
    GachaButtonTest() {
        ::ServiceLocator<IGachaShopController>::SetService(controller);
        coordinator->PushLayer(layer);
    }
    // The service locator outlives the fixture, so the entry is taken out again and the next test
    // does not find this controller.
    ~GachaButtonTest() override { ::ServiceLocator<IGachaShopController>::SetService(nullptr); }

    // Adds the button, the collider and the badge view first, then sets the services and calls
    // Init last, so that Init finds both the parts and the fakes in place.
    GUIGachasPopupButton* MakeButton() {
        auto* button = MakeWith<GUIGachasPopupButton>("GachasButton");
        button->m_button = button->GameObject()->AddComponent<Button>();
        // SetInTutorialMode switches this collider off and on, and the tutorial test looks it up
        // by its base type.
        button->GameObject()->AddComponent<Engine::BoxCollider>();
        button->m_badgeView = Child<BadgeView>(button->GameObject(), "Badge");
        GUIGachasPopupButton::Services services;
        services.Launcher = launcher;
        services.Controller = controller;
        services.Badges = badges;
        services.Events = events;
        services.Coordinator = coordinator;
        services.GameExists = [] { return true; };
        button->SetServices(services);
        button->Init(layer);
        return button;
    }

    // Built after the base fixture's members, so controller already exists when it is passed in.
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>(controller);
    std::shared_ptr<BadgeFactory> badges = std::make_shared<BadgeFactory>();
};

TEST_F(GachaButtonTest, AShopRequestOpensTheShopAsATapDoesAndNothingWithoutAButton) {
    // Sent before a button exists, so nobody is there to launch the shop.
    events->Send(RequestGachaShopOpenEventArgs{});
    EXPECT_TRUE(launcher->origins.empty());

    GUIGachasPopupButton* button = MakeButton();
    button->m_button->PerformClick();
    events->Send(RequestGachaShopOpenEventArgs{});
    ASSERT_EQ(launcher->origins.size(), 1u) << "the tap's operation keeps the layer busy, so the request waits";
    EXPECT_EQ(launcher->origins[0], button->Transform());
    // Frees the layer, after which the same request does launch.
    launcher->operations[0]->MarkAsFinished();
    events->Send(RequestGachaShopOpenEventArgs{});
    EXPECT_EQ(launcher->origins.size(), 2u);

    // The second operation is finished before the button is destroyed. The layer is then free, so
    // the last request stays unanswered because the button is gone and not because the layer is
    // busy.
    launcher->operations[1]->MarkAsFinished();
    Engine::Object::Destroy(button->GameObject());
    // Gives the engine a frame to carry out the destruction before the request is sent.
    Frames(1);
    events->Send(RequestGachaShopOpenEventArgs{});
    EXPECT_EQ(launcher->origins.size(), 2u);
}

TEST_F(GachaButtonTest, TheBadgeIsLitFromTheStoredTimeUntilTheFreeChestIsOpened) {
    // Five seconds to go and not available: a consistent starting state in which the badge has to
    // be dark.
    controller->untilNext = Runtime::TimeSpan::FromSeconds(5);
    controller->available = false;
    GUIGachasPopupButton* button = MakeButton();
    EXPECT_EQ(badges->types, (std::vector<Tezra::UI::NotificationBadgeType>{Tezra::UI::NotificationBadgeType::Gacha}));
    EXPECT_FALSE(button->BadgeVisible());
    // The time alone is moved here. The fake's available stays false until something calls
    // CheckIfDailyGachaIsAvailable.
    controller->untilNext = Runtime::TimeSpan::FromSeconds(-1);
    Frames(1);  // the button's frame check turns the daily gacha on
    EXPECT_TRUE(controller->available);
    EXPECT_TRUE(button->BadgeVisible());
    controller->CollectDailyGacha();
    // Collecting raises the availability event, and the badge has to go out through it, since no
    // frame is stepped in between.
    EXPECT_FALSE(button->BadgeVisible());
}

// Scale and collider change together, and leaving the mode has to restore both, because the same
// button is used afterwards.
TEST_F(GachaButtonTest, InTutorialModeTheButtonIsATenthOfItsSizeAndTakesNoTaps) {
    GUIGachasPopupButton* button = MakeButton();
    auto* collider = button->GameObject()->GetComponent<Engine::Collider>();
    button->SetInTutorialMode(true);
    EXPECT_FLOAT_EQ(button->Transform()->LocalScale().x, 0.1f);
    EXPECT_FLOAT_EQ(button->Transform()->LocalScale().y, 0.1f);
    EXPECT_FALSE(collider->Enabled());
    button->SetInTutorialMode(false);
    EXPECT_FLOAT_EQ(button->Transform()->LocalScale().x, 1.0f);
    EXPECT_TRUE(collider->Enabled());
}

// ---- The controller's view ----

// The names the adapter forwards to, as the gacha controller has them.
struct ControllerShape {
    // Derives from no interface, so the adapter has to reach these members by their names and
    // signatures. There is no HasUnclaimedFreeGacha and no ClearFoodDrop among them; the view has
    // to make those up from other means.
    bool daily = true;
    Runtime::Event<> changed;
    Rewards::RewardPtr food;
    int32_t remaining = 5;
    int collected = 0;
    bool DailyGachaAvailable() const { return daily; }
    Runtime::EventSource<>& OnDailyGachaAvailabilityChanged() { return changed; }
    void CheckIfDailyGachaIsAvailable() {}
    Runtime::TimeSpan GetTimeUntilNextGacha() { return Runtime::TimeSpan::FromSeconds(3); }
    void CollectDailyGacha() { ++collected; }
    bool IsRepeatableGachaRewardsEnabled() { return true; }
    int32_t GetMaxRepeatableGachaRewardCount() { return 5; }
    int32_t GetRemainingRepeatableGachaCount() { return remaining; }
    void SetRemainingRepeatableGachaCount(int32_t count) { remaining = count; }
    Runtime::Task<void> CacheFoodDropInGacha(GachaType, GachaRewardSource) { return Runtime::CompletedTask(); }
    Rewards::RewardPtr FoodDrop() const { return food; }
    // The way to empty the drop on this type is to store null, which is what the view's
    // ClearFoodDrop has to amount to.
    void SetFoodDrop(Rewards::RewardPtr value) { food = std::move(value); }
};

// Needs neither the engine nor the fixture, so it is a plain TEST.
TEST(GachaShopControllerAdapterTest, ClearingTheFoodDropClearsTheControllersAndTheRestIsForwarded) {
    auto shape = std::make_shared<ControllerShape>();
    shape->food = std::make_shared<TestReward>(RewardType::Food, 1, RewardTesting::RewardData());
    auto view = MakeGachaShopController(shape, [] { return true; });
    view->ClearFoodDrop();
    EXPECT_EQ(shape->food, nullptr);
    view->SetRemainingRepeatableGachaCount(2);
    view->CollectDailyGacha();
    EXPECT_EQ(shape->remaining, 2);
    EXPECT_EQ(shape->collected, 1);
    // The answer comes from the function passed in and not from the timer, which stands at 3
    // seconds to go here.
    EXPECT_TRUE(view->HasUnclaimedFreeGacha());
    // A null function is refused when the view is made, so the mistake shows there and not at the
    // first question.
    EXPECT_THROW(MakeGachaShopController(shape, nullptr), Runtime::ArgumentNullException);
}

}  // namespace
}  // namespace Brask::Tezra::Gacha::UI
