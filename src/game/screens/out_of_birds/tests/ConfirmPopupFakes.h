/*
 * Joins a ConfirmPopupPresenter, a PurchaseHandler and an event bus to recording doubles, so that
 * a test can play the player's part and read back what was asked of each double. The view keeps
 * the click and time-out callbacks it receives, and the test calls them itself. Steps that should
 * wait hang on completion sources that the test settles. A test changes the fixture's service
 * fields first and calls Make afterwards, because Make copies them into the presenter's services
 * at that moment.
 */
#pragma once
// What the give-up confirmation's tests stand on: a view that records what the presenter asks of
// it (with a countdown that can be made to expire), the reward list, the speech bubble, the
// analytics and a spending confirmation that waits for the player's answer.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/compliance/PaymentServicesAct.h"
#include "backend/compliance/ports/shop/PurchaseHistory.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/orchestration/pause/PauseEvents.h"
#include "game/run/setup/CurrentRunServices.h"
#include "game/screens/in_run/tests/InRunPopupFakes.h"
#include "game/screens/out_of_birds/ConfirmPopup.h"
#include "game/screens/out_of_birds/PurchaseHandler.h"
#include "player/controller/PlayerController.h"
#include "game/tests/FakeRoom.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::RunScreens::Testing {

// Points at a run it does not own, so the run has to outlive its use. With a null run,
// PurchaseHandler falls back to room 1 and records no spending.
struct CurrentRunOf final : Run::ICurrentRunProvider {
    explicit CurrentRunOf(Run::IRun* runIn) : run(runIn) {}
    Run::IRun* GetCurrentRun() override { return run; }
    Run::IRun* run;
};

// Works on a wallet shared with whoever else holds it, so a withdrawal shows up there at once. A
// refusal changes nothing: 2 tokens asked for 3 stay 2, while 3 asked for 3 succeed and leave 0.
struct FakeTokens final : Player::IPlayerFreeBirdTokens {
    explicit FakeTokens(std::shared_ptr<Player::Wallet> walletIn) : wallet(std::move(walletIn)) {}
    Player::PurchaseStatus RequestFreeBirdTokenWithdrawal(int32_t amount, Player::InventoryChangeType,
                                                          const std::string&) override {
        if (wallet->FreeBirdTokens < amount) return Player::PurchaseStatus::Failed;
        wallet->FreeBirdTokens -= amount;
        return Player::PurchaseStatus::Success;
    }
    std::shared_ptr<Player::Wallet> wallet;
};

class FakeConfirmView final : public IConfirmPopupView {
public:
    // Four give-up types get a state, each with its own icon and a key made from the type's name,
    // so a test can tell from the text which state was used. For other types GetGiveUpState
    // answers null.
    FakeConfirmView() {
        for (GiveUpType type : {GiveUpType::Default, GiveUpType::Heart, GiveUpType::LosingStreak,
                                GiveUpType::DailyChallengeWithoutReset}) {
            GiveUpState state;
            state.Type = type;
            state.Icon = Own(Engine::GameObject::Create("Icon"));
            state.ShowSpeechBubble = true;
            state.SpeechBubbleLocalizationKey = "GiveUp-" + ToString(type);
            states.push_back(state);
        }
    }
    ~FakeConfirmView() override { DestroyObjects(); }
    // Clearing the list makes a second call harmless, which matters because the fixture calls this
    // and the view's destructor then calls it again. Pointers kept elsewhere, such as the two
    // button fields, must not be used afterwards.
    void DestroyObjects() {
        for (auto* object : objects) Engine::Object::Destroy(object);
        objects.clear();
    }

    void Show() override { shown = true; }
    void SetGiveUpButtonVisibility(bool visible) override { giveUpButton = visible; }
    // The close is counted when it is asked for, not when it finishes. Without a `closing` source
    // the task is already complete; setting one beforehand lets a test look at the presenter while
    // the closing animation would still be playing.
    Runtime::Task<void> BackAfterTweenAsync() override {
        ++closes;
        return closing ? closing->Task() : Runtime::CompletedTask();
    }
    void Dismiss() override { dismissed = true; }
    void ShowCharacter(bool show) override { character = show; }
    void ShowCustomContent(Engine::GameObject* content) override { customContent = content; }
    void SetBossLevel() override { difficulty = "Boss"; }
    void SetHardLevel() override { difficulty = "Hard"; }
    void AddCloseButtonsClickDelegate(ClickAsync onClose) override { close = std::move(onClose); }
    // Hiding the states also forgets both speech bubbles, so what is recorded after this call
    // belongs to the state shown next.
    void HideAllGiveUpStates() override {
        for (GiveUpState& state : states) state.SetActive(false);
        giveUpBubble.reset();
        loseEnergyBubble = false;
    }
    // The pointer leads into the `states` vector, so adding or removing states would invalidate
    // it.
    GiveUpState* GetGiveUpState(GiveUpType type) override {
        for (GiveUpState& state : states) {
            if (state.Type == type) return &state;
        }
        return nullptr;
    }
    void ShowGiveUpSpeechBubble(const std::string& text) override { giveUpBubble = text; }
    void ShowLoseEnergySpeechBubble() override { loseEnergyBubble = true; }
    void SetLabel(const std::string& text) override { label = text; }
    // The three second values are dropped and no time is counted here; the time-out comes only
    // from Expire.
    void SetupCountDown(bool useCountdown, int32_t, int32_t, int32_t, std::function<void()> onTimeOut) override {
        countdownRunning = useCountdown;
        timeOut = std::move(onTimeOut);
    }
    void StopCountdown() override { countdownRunning = false; }
    // The click delegate is stored and not attached to the button, so a test presses the button by
    // calling `continueClick`.
    OutOfBirdsContinueButton* InstantiateContinueButton(ClickAsync onClick, Player::InventoryChangeType) override {
        continueClick = std::move(onClick);
        return continueButton = MakeButton();
    }
    OutOfBirdsContinueButton* InstantiateSelectBirdsButton(ClickAsync onClick, Player::InventoryChangeType) override {
        selectBirdsClick = std::move(onClick);
        return selectBirdsButton = MakeButton();
    }
    void SetSubtitle(const std::string& text) override { subtitle = text; }
    void SetLayout(const std::string& name) override { layouts.push_back(name); }
    void InitShopBundleHandler() override { bundle = true; }

    // The countdown reaches zero, unless it was stopped.
    void Expire() {
        if (!countdownRunning) return;
        // Cleared before the callback runs, so the callback sees a stopped countdown and a second
        // Expire does nothing.
        countdownRunning = false;
        timeOut();
    }
    // Valid only for the four types built in the constructor, since the state is used without a
    // null check.
    bool IconShown(GiveUpType type) { return GetGiveUpState(type)->Icon.Get()->ActiveSelf(); }

    std::vector<GiveUpState> states;
    bool shown = false;
    bool dismissed = false;
    // Empty means the presenter never set the visibility, which a plain bool could not tell apart
    // from hiding it. `character` works the same way.
    std::optional<bool> giveUpButton;
    std::optional<bool> character;
    int closes = 0;
    std::shared_ptr<Runtime::TaskCompletionSource<void>> closing;
    Engine::GameObject* customContent = nullptr;
    // Stays "Normal" unless the boss or hard call arrives; of several calls the last one counts.
    std::string difficulty = "Normal";
    ClickAsync close;
    ClickAsync continueClick;
    ClickAsync selectBirdsClick;
    std::optional<std::string> giveUpBubble;
    bool loseEnergyBubble = false;
    std::string label;
    std::string subtitle;
    // Keeps every layout name in the order of the calls, repeats included.
    std::vector<std::string> layouts;
    bool countdownRunning = false;
    std::function<void()> timeOut;
    bool bundle = false;
    OutOfBirdsContinueButton* continueButton = nullptr;
    OutOfBirdsContinueButton* selectBirdsButton = nullptr;

private:
    Engine::GameObject* Own(Engine::GameObject* object) {
        objects.push_back(object);
        return object;
    }
    // The button's object joins the owned list, so DestroyObjects takes it down together with the
    // icons.
    OutOfBirdsContinueButton* MakeButton() {
        auto* button = Own(Engine::GameObject::Create("Button"))->AddComponent<OutOfBirdsContinueButton>();
        button->SetServices({});
        return button;
    }
    std::vector<Engine::GameObject*> objects;
};

// Keeps the number of rewards from the last Show, not the rewards themselves. An empty list gives
// 0, while no call at all leaves `shown` empty. The entries are only noted, and their ownership
// stays with the caller.
struct RecordingRewardDisplay final : IConfirmRewardDisplayPresenter {
    void Show(const Rewards::RewardList& rewards) override { shown = rewards.size(); }
    void AddEntry(Engine::GameObject* entry) override { entries.push_back(entry); }
    void Hide() override { hidden = true; }
    std::optional<size_t> shown;
    bool hidden = false;
    std::vector<Engine::GameObject*> entries;
};

struct RecordingBubble final : ISpeechBubblePresenter {
    void Show(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

// All four events go into one list, so a test can check their order as well as their number.
struct RecordingAnalytics final : IConfirmationPopupAnalytics {
    void PopupShown() override { calls.push_back("shown"); }
    void PurchasedContinue() override { calls.push_back("purchased"); }
    void PopupClosed() override { calls.push_back("closed"); }
    void WatchedVideo() override { calls.push_back("video"); }
    std::vector<std::string> calls;
};

// The spending confirmation of a player under the payment-services act: it waits for an answer.
struct WaitingSpendingConfirmation final : Compliance::PaymentServicesAct::UI::ConfirmationHandler {
    // The base gets a strategy that needs no confirmation and a null second argument; the override
    // below never turns to them, and the test alone decides the answer.
    WaitingSpendingConfirmation() : ConfirmationHandler(std::make_shared<NoConfirmation>(), nullptr) {}
    Runtime::Task<bool> ShowConfirmationAsync(
        std::shared_ptr<Compliance::PaymentServicesAct::UI::Spending::ConfirmationStrategyBase> strategy, int32_t price,
        int32_t) override {
        assetKeys.push_back(strategy ? strategy->AssetKey() : "none");
        prices.push_back(price);
        // Each request gets a fresh source that replaces the previous one, so a test settles
        // `answer` before the next request if the earlier task is to finish. It is null until the
        // first request.
        answer = std::make_shared<Runtime::TaskCompletionSource<bool>>();
        return answer->Task();
    }
    std::vector<std::string> assetKeys;
    std::vector<int32_t> prices;
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> answer;
};

// A presenter over the fake view with a wallet of 500 gems, in room 1 of a run.
struct ConfirmFixture {
    ConfirmFixture() {
        run.currentRoom = &room;
        player->wallet->Gems = 500;
        // The handler captures the fixture, so the bus must not send this event once the fixture
        // is gone. The flags are kept in order, which shows the screen being marked active and
        // inactive again.
        events->RegisterHandler<GameStates::OutOfBirdsScreenActiveEventArgs>(
            [this](const GameStates::OutOfBirdsScreenActiveEventArgs& e) { screenActive.push_back(e.Enabled); });
        offer.Cost = ContinueCost{CurrencyType::Gems, 60, 3};
        offer.NumberOfCardsReceived = 3;
    }

    // The view's objects are destroyed first and one frame is run after that, while the loop and
    // the other members still exist; member destructors run only after this body.
    ~ConfirmFixture() {
        view.DestroyObjects();
        loop.RunFrames(1, 0.1);
    }

    // Each call builds a new presenter and purchase handler, but they share the fixture's view,
    // wallet and bus, so records of several presenters mix. The presenter works on the fixture's
    // own view and must not be used after the fixture ends.
    std::shared_ptr<ConfirmPopupPresenter> Make() {
        PurchaseHandler::Services purchase;
        purchase.Player = player;
        purchase.FreeBirdTokens = tokens;
        purchase.Events = events;
        purchase.GemShop = shop;
        purchase.CurrentRun = currentRun;
        ConfirmPopupPresenter::Services services;
        services.Events = events;
        services.RewardDisplay = display;
        services.SpeechBubble = bubble;
        services.Purchase = std::make_shared<PurchaseHandler>(purchase, Player::InventoryChangeType::BuyMoreCardsInRun);
        services.Analytics = analytics;
        services.SpendingConfirmation = spending;
        services.SelectBirds = selectBirds;
        services.ServerTime = serverTime;
        services.PurchaseHistory = purchaseHistory;
        return std::make_shared<ConfirmPopupPresenter>(view, offer, services, dailyChallenge, runConfiguration,
                                                       Player::InventoryChangeType::BuyMoreCardsInRun,
                                                       OutOfBirdsConfiguration{});
    }

    // Declared first, so it exists before the view's constructor creates engine objects and is
    // destroyed after the other members.
    Engine::EngineLoop loop;
    ProgressRun run;
    Run::Testing::FakeRoom room{0};
    std::shared_ptr<CurrentRunOf> currentRun = std::make_shared<CurrentRunOf>(&run);
    std::shared_ptr<FakePlayer> player = std::make_shared<FakePlayer>();
    // Built from the player's wallet, so `player` has to be declared earlier. Giving the player
    // another wallet object later would leave the tokens on the old one; changing the wallet's
    // contents is seen by both.
    std::shared_ptr<FakeTokens> tokens = std::make_shared<FakeTokens>(player->wallet);
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<FakeGemShop> shop = std::make_shared<FakeGemShop>();
    std::shared_ptr<WaitingSpendingConfirmation> spending = std::make_shared<WaitingSpendingConfirmation>();
    std::shared_ptr<RecordingRewardDisplay> display = std::make_shared<RecordingRewardDisplay>();
    std::shared_ptr<RecordingBubble> bubble = std::make_shared<RecordingBubble>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    // Empty unless a test sets it before Make.
    ConfirmPopupPresenter::SelectBirdsFlow selectBirds;
    // None: no shop bundle is loaded.
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime;
    std::shared_ptr<Shop::IPurchaseHistoryService> purchaseHistory;
    ConfirmPopupPresenter::Offer offer;
    Events::DailyChallengeConfiguration dailyChallenge;
    Run::RunConfiguration runConfiguration;
    FakeConfirmView view;
    std::vector<bool> screenActive;
};

}  // namespace Brask::Tezra::RunScreens::Testing
