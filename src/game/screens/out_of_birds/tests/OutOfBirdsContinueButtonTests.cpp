/*
 * Checks the continue button from its display to the finished payment, along with the services,
 * factory and card view around it. A show call sets price, currency and cards; a press then stops
 * the countdown, asks for a spending confirmation if gems are due, takes the payment and hands the
 * purchase to the popup. A refused payment opens the gem shop instead, and the press stays pending
 * until the shop closes. The confirmation and the shop are completed by hand, so a test can look
 * at the state in between. The button is locked while a press is under way.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/compliance/PaymentServicesAct.h"
#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/deck/tests/TextAssets.h"
#include "game/ports/store/PriceLabel.h"
#include "game/run/setup/CurrentRunServices.h"
#include "game/screens/in_run/tests/InRunPopupFakes.h"
#include "game/screens/out_of_birds/OutOfBirdsContinueButton.h"
#include "game/tests/FakeRoom.h"
#include "testing/ExpectLoggedErrors.h"
#include "game/tests/HudTestRun.h"
#include "player/account/Wallets.h"
#include "player/sections/game/screens/config/OutOfBirdsConfiguration.h"
#include "rewards/ports/profile/InfoBarEvents.h"
#include "rewards/ports/season_pass/SeasonPassServices.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::RunScreens {
namespace {

using Testing::FakeGemShop;
using Testing::FakePlayer;
using Testing::ProgressRun;
using OutOfBirdsContinueButtonTestsEntry = Shop::IAPScreenEntryPointType;

// Keeps a plain pointer, so the run it returns has to outlive the presses made with it.
struct OutOfBirdsContinueButtonTestsFixedRun final : Run::ICurrentRunProvider {
    Run::IRun* GetCurrentRun() override { return run; }
    Run::IRun* run = nullptr;
};

struct OutOfBirdsContinueButtonTestsFakeTokens final : Player::IPlayerFreeBirdTokens {
    explicit OutOfBirdsContinueButtonTestsFakeTokens(std::shared_ptr<Player::Wallet> walletIn)
        : wallet(std::move(walletIn)) {}
    Player::PurchaseStatus RequestFreeBirdTokenWithdrawal(int32_t amount, Player::InventoryChangeType,
                                                          const std::string& details) override {
        // Amount and details are joined by a space, so one token with empty details reads "1 ".
        // The entry is made before the balance check and therefore covers refused requests too.
        requests.push_back(std::to_string(amount) + " " + details);
        if (wallet->FreeBirdTokens < amount) return Player::PurchaseStatus::Failed;
        wallet->FreeBirdTokens -= amount;
        return Player::PurchaseStatus::Success;
    }
    std::shared_ptr<Player::Wallet> wallet;
    std::vector<std::string> requests;
};

// The spending confirmation shown to the player: it waits for an answer.
struct AskingConfirmation final : Compliance::PaymentServicesAct::UI::ConfirmationHandler {
    AskingConfirmation() : ConfirmationHandler(std::make_shared<Testing::NoConfirmation>(), nullptr) {}
    Runtime::Task<void> ShowConfirmationAsync(
        std::shared_ptr<Compliance::PaymentServicesAct::UI::Spending::ConfirmationStrategyBase> strategy, int32_t price,
        bool canShow, std::function<Runtime::Task<void>()> callback, int32_t) override {
        // A missing strategy is written as "none", so it shows up in the comparison instead of
        // crashing the fake.
        assetKeys.push_back(strategy ? strategy->AssetKey() : "none");
        prices.push_back(price);
        EXPECT_TRUE(canShow);
        // Each request gets a fresh source, and Answer reaches the latest one only.
        answer = std::make_shared<Runtime::TaskCompletionSource<bool>>();
        return Flow(answer, std::move(callback));
    }
    // As the real handler: the purchase runs on a confirmation and is awaited.
    static Runtime::Task<void> Flow(std::shared_ptr<Runtime::TaskCompletionSource<bool>> accepted,
                                    std::function<Runtime::Task<void>()> callback) {
        // The source and the callback are by-value parameters and live in the coroutine's frame,
        // so they survive the wait even if answer is replaced meanwhile.
        Runtime::Task<bool> answered = accepted->Task();
        const bool ok = co_await answered;
        // A refusal ends the flow normally, without an exception and without the callback having
        // run. The caller can't tell it from a paid purchase by the task alone.
        if (!ok) co_return;
        // Awaiting the payment keeps the flow pending for as long as the callback's own task is.
        Runtime::Task<void> paying = callback();
        co_await paying;
    }
    // Needs an earlier ShowConfirmationAsync, since answer is null until then.
    void Answer(bool confirm) { answer->SetResult(confirm); }
    std::vector<std::string> assetKeys;
    std::vector<int32_t> prices;
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> answer;
};

// Records what the button hands over and when the shop opens and closes. The handover completes at
// once, so a press isn't held up by the popup.
struct OutOfBirdsContinueButtonTestsFakePopup final : IOutOfBirdsPopupView {
    Runtime::Task<void> ContinueButtonPressed(int32_t cost, int32_t cards, bool chili, bool selectBirds,
                                              OutOfBirdsCurrencyType currency) override {
        handed.push_back({cost, cards, chili, selectBirds, currency});
        return Runtime::CompletedTask();
    }
    void OnShopOpened() override { events.push_back("shop opened"); }
    void OnShopClosed() override { events.push_back("shop closed"); }
    struct Purchase {
        int32_t cost, cards;
        bool chili, selectBirds;
        OutOfBirdsCurrencyType currency;
        // Lets whole lists of purchases be compared, so a wrong field, an extra handover and a
        // missing one fail in the same check.
        bool operator==(const Purchase&) const = default;
    };
    std::vector<Purchase> handed;
    std::vector<std::string> events;
};

// The button is given the price object alone, so it has to find the label on it through this
// component.
class RecordingPriceLabel final : public KXBehaviour, public Shop::IPriceLabel {
public:
    void Init(int32_t cost, std::shared_ptr<Player::Wallet>, CurrencyType currency, bool autoRefresh,
              bool setText) override {
        EXPECT_TRUE(autoRefresh && setText);
        inits.push_back({cost, currency});
    }
    std::vector<std::pair<int32_t, CurrencyType>> inits;
};

// Puts a button together by hand from separate engine objects and fakes. The fixture keeps its own
// pointers to the parts, so they can be inspected and destroyed even after a test binds others to
// the button.
class ContinueButtonTest : public ::testing::Test {
protected:
    ContinueButtonTest() {
        Engine::ComponentRegistry::Register<RecordingPriceLabel>("RecordingPriceLabel");
        run.currentRoom = &room;
        currentRun->run = &run;
        auto* object = Engine::GameObject::Create("ContinueButton");
        button = object->AddComponent<OutOfBirdsContinueButton>();
        auto* card = Engine::GameObject::Create("Card")->AddComponent<OutOfBirdsCardAmountView>();
        back1 = Engine::GameObject::Create("Back1")->AddComponent<Engine::Widgets::Label>();
        back2 = Engine::GameObject::Create("Back2")->AddComponent<Engine::Widgets::Label>();
        // Two labels are bound to show that the card writes its amount to both.
        card->Bind(nullptr, nullptr, {back1, back2});
        priceObject = Engine::GameObject::Create("Price");
        price = priceObject->AddComponent<RecordingPriceLabel>();
        freeBadge = Engine::GameObject::Create("Free");
        costBadge = Engine::GameObject::Create("Cost");
        chili = Engine::GameObject::Create("Chili");
        plus = Engine::GameObject::Create("Plus");
        // No text label is bound here; the layout test supplies one of its own.
        button->Bind(nullptr, nullptr, priceObject, card, plus, chili, freeBadge, costBadge);
        OutOfBirdsContinueButtonServices services;
        services.Player = player;
        // The token fake works on the player's wallet, so the balance set through player is the
        // one it checks.
        services.FreeBirdTokens = tokens;
        services.Events = events;
        services.GemShop = shop;
        services.Confirmation = confirmation;
        services.CurrentRun = currentRun;
        // The lambda returns the fixture's current configuration each time it is called, so a test
        // may still change it after the services are set.
        services.Configuration = [this] { return configuration; };
        // Joins key and number with a bar, which shows in one string which text was requested and
        // with what count.
        services.LocalizeFormat = [](const std::string& key, int32_t n) { return key + "|" + std::to_string(n); };
        button->SetServices(services);
        // The callback counts how often the button stops the countdown, so a press that is ignored
        // can be told from one that is acted on.
        button->Init(
            &popup, nullptr, [this] { ++countdownStops; }, Player::InventoryChangeType::BuyMoreCardsInRun);
        events->RegisterHandler<Core::Player::Wallets::UpdateGemsVisually>(
            [this](const Core::Player::Wallets::UpdateGemsVisually& e) {
                gemUpdates.push_back({e.From, e.To});
            });
        events->RegisterHandler<Profile::UpdateFreeBirdTokenVisually>(
            [this](const Profile::UpdateFreeBirdTokenVisually& e) {
                // A missing old balance is recorded as -1, which differs from the balances
                // expected here.
                tokenUpdates.push_back({e.From.value_or(-1), e.To});
            });
    }
    ~ContinueButtonTest() override {
        for (auto* object : {button->GameObject(), back1->GameObject(), back2->GameObject(), priceObject, freeBadge,
                             costBadge, chili, plus}) {
            Engine::Object::Destroy(object);
        }
        // The frame after the Destroy calls has to run in this body, where the loop and the fakes
        // that the button refers to are still alive.
        loop.RunFrames(1, 0.1);
    }

    // Declared first, so the loop exists before the constructor creates engine objects and is the
    // last member to be destroyed.
    Engine::EngineLoop loop;
    ProgressRun run;
    Run::Testing::FakeRoom room{1};
    std::shared_ptr<OutOfBirdsContinueButtonTestsFixedRun> currentRun =
        std::make_shared<OutOfBirdsContinueButtonTestsFixedRun>();
    std::shared_ptr<FakePlayer> player = std::make_shared<FakePlayer>();
    std::shared_ptr<OutOfBirdsContinueButtonTestsFakeTokens> tokens =
        std::make_shared<OutOfBirdsContinueButtonTestsFakeTokens>(player->wallet);
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<FakeGemShop> shop = std::make_shared<FakeGemShop>();
    std::shared_ptr<AskingConfirmation> confirmation = std::make_shared<AskingConfirmation>();
    std::shared_ptr<OutOfBirdsConfiguration> configuration = std::make_shared<OutOfBirdsConfiguration>();
    OutOfBirdsContinueButtonTestsFakePopup popup;
    OutOfBirdsContinueButton* button = nullptr;
    Engine::Widgets::Label* back1 = nullptr;
    Engine::Widgets::Label* back2 = nullptr;
    Engine::GameObject* priceObject = nullptr;
    RecordingPriceLabel* price = nullptr;
    Engine::GameObject* freeBadge = nullptr;
    Engine::GameObject* costBadge = nullptr;
    Engine::GameObject* chili = nullptr;
    Engine::GameObject* plus = nullptr;
    int countdownStops = 0;
    std::vector<std::pair<int32_t, int32_t>> gemUpdates;
    std::vector<std::pair<int32_t, int32_t>> tokenUpdates;
};

TEST_F(ContinueButtonTest, TheShowFormsSetPriceCurrencyBadgesAndCard) {
    // The 3 is the number of cards, shown as "+3". The price isn't passed in, as a token continue
    // costs one token.
    button->ShowWithToken(3, "");
    EXPECT_EQ(button->Cost(), 1);
    EXPECT_EQ(button->Currency(), CurrencyType::FreeBirdToken);
    EXPECT_FALSE(button->IncludesAdditionalChili());
    EXPECT_EQ(button->PurchaseCount(), 0);
    EXPECT_TRUE(costBadge->ActiveSelf());
    EXPECT_FALSE(freeBadge->ActiveSelf());
    EXPECT_EQ(back1->Text(), "+3");
    EXPECT_EQ(back2->Text(), "+3");
    EXPECT_EQ(price->inits.size(), 2u) << "a priced button initialises its label once more after the content";

    // Emptied so that the count below covers the free form alone.
    price->inits.clear();
    button->ShowFree(2, "");
    EXPECT_EQ(button->Cost(), 0);
    // A free refill of cards still carries the gem currency, and a press relies on this to take
    // the gem path with a price of 0. Having no price to show, it initialises the label just once.
    EXPECT_EQ(button->Currency(), CurrencyType::Gems);
    EXPECT_TRUE(freeBadge->ActiveSelf());
    EXPECT_FALSE(costBadge->ActiveSelf());
    EXPECT_EQ(price->inits.size(), 1u);

    button->ShowWithSelectBirds(3, true, 80, "", 2);
    EXPECT_TRUE(button->IsSelectBirds());
    EXPECT_TRUE(chili->ActiveSelf());
    EXPECT_TRUE(plus->ActiveSelf());
    EXPECT_EQ(button->GetOutOutOfBirdsStrategy()->AssetKey(), "OutOfBirdsSelectBird");
    // The same button is shown again, so what the previous form left behind has to go: the chili
    // is hidden and the strategy returns from select-birds to the plain one.
    button->ShowWithGemCost(3, false, 60, "", 0);
    EXPECT_FALSE(chili->ActiveSelf());
    EXPECT_EQ(button->GetOutOutOfBirdsStrategy()->AssetKey(), "OutOfBirds");
}

TEST_F(ContinueButtonTest, TheSecondAbTestLayoutLabelsTheButtonWithTheCardCount) {
    auto* label = Engine::GameObject::Create("Label")->AddComponent<Engine::Widgets::Label>();
    // Binds the label and nothing else, so the show call must also manage without price, card and
    // badges.
    button->Bind(nullptr, label, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    configuration->PopupVersion = "ABTest_V2";
    button->ShowWithGemCost(4, false, 60, "", 0);
    EXPECT_EQ(label->Text(), "NewOOB-PlusMoreBirdCards|4");
    // The fixture's destructor doesn't know this object, so it is destroyed here.
    Engine::Object::Destroy(label->GameObject());
}

TEST_F(ContinueButtonTest, ATokenContinueTakesOneTokenHandsItOverAndAnimatesTheBar) {
    // Two tokens, so that one is left and the balance update reads 2 to 1.
    player->wallet->FreeBirdTokens = 2;
    button->ShowWithToken(3, "");
    Runtime::Task<void> press = button->OnPressedAsync();
    // The press is finished as soon as the call returns: there is no confirmation to answer and no
    // frame to wait for.
    EXPECT_TRUE(press.IsCompletedSuccessfully());
    EXPECT_EQ(countdownStops, 1);
    EXPECT_EQ(tokens->requests, std::vector<std::string>{"1 "});
    EXPECT_TRUE(confirmation->prices.empty()) << "tokens ask no spending confirmation";
    EXPECT_EQ(popup.handed, (std::vector<OutOfBirdsContinueButtonTestsFakePopup::Purchase>{
                                {1, 3, false, false, OutOfBirdsCurrencyType::FreeBirdToken}}));
    EXPECT_EQ(tokenUpdates, (std::vector<std::pair<int32_t, int32_t>>{{2, 1}}));
    EXPECT_FALSE(button->IsOperationInProgress());
}

TEST_F(ContinueButtonTest, AGemContinueAsksTheConfirmationOnceAndBooksTheRunsSpend) {
    player->wallet->Gems = 500;
    // Rooms are counted from 0 here and booked from 1, so index 1 appears as room 2 in the details
    // and in the spend record.
    room.roomIndex = 1;
    button->ShowWithSelectBirds(3, false, 80, "", 2);
    Runtime::Task<void> press = button->OnPressedAsync();
    // The first press still waits for the confirmation and holds the lock. This one must return
    // without stopping the countdown again or asking a second time.
    Runtime::Task<void> second = button->OnPressedAsync();
    EXPECT_TRUE(second.IsCompleted()) << "a second press during the confirmation does nothing";
    EXPECT_EQ(countdownStops, 1);
    ASSERT_EQ(confirmation->prices, std::vector<int32_t>{80});
    EXPECT_EQ(confirmation->assetKeys, std::vector<std::string>{"OutOfBirdsSelectBird"});
    EXPECT_TRUE(player->withdrawals.empty()) << "nothing is taken before the player confirms";

    confirmation->Answer(true);
    EXPECT_TRUE(press.IsCompletedSuccessfully());
    // Room 2, third purchase after two earlier ones, and 1 for select-birds.
    EXPECT_EQ(player->withdrawals, std::vector<std::string>{"80 BuyMoreCardsInRun 2;3;1"});
    ASSERT_EQ(run.progress.GemsSpent.size(), 1u);
    EXPECT_EQ(run.progress.GemsSpent[0].Category, "BuyMoreCardsInRun_Selected");
    EXPECT_EQ(run.progress.GemsSpent[0].GemCost, 80);
    EXPECT_EQ(run.progress.GemsSpent[0].RoomNumber, 2);
    EXPECT_EQ(popup.handed, (std::vector<OutOfBirdsContinueButtonTestsFakePopup::Purchase>{
                                {80, 3, false, true, OutOfBirdsCurrencyType::Gems}}));
    // The update runs from the balance before the withdrawal to the one after it, 500 - 80 = 420.
    EXPECT_EQ(gemUpdates, (std::vector<std::pair<int32_t, int32_t>>{{500, 420}}));
    EXPECT_FALSE(button->IsOperationInProgress());
}

TEST_F(ContinueButtonTest, ADeclinedConfirmationTakesAndRecordsNothingAndFreesTheButton) {
    player->wallet->Gems = 500;
    button->ShowWithGemCost(3, false, 60, "", 0);
    Runtime::Task<void> press = button->OnPressedAsync();
    // The payment callback doesn't run on a refusal, so the press has to end and release the lock
    // without it.
    confirmation->Answer(false);
    EXPECT_TRUE(press.IsCompleted());
    EXPECT_TRUE(player->withdrawals.empty());
    EXPECT_TRUE(run.progress.GemsSpent.empty());
    EXPECT_TRUE(popup.handed.empty());
    EXPECT_FALSE(button->IsOperationInProgress());
}

TEST_F(ContinueButtonTest, ARefusedPaymentOpensTheGemShopByRunKindAndKeepsThePopup) {
    struct Case {
        bool newArena;
        CurrencyType currency;
        OutOfBirdsContinueButtonTestsEntry entry;
    };
    // The shop's entry point follows the kind of run, not the currency: a new arena run gives
    // ArenaRestart, the others OutOfBirdsPopup. A lack of tokens leads to the gem shop too,
    // whereas the purchase handler just returns false for it.
    for (const Case& c :
         {Case{false, CurrencyType::Gems, OutOfBirdsContinueButtonTestsEntry::OutOfBirdsPopup},
          Case{true, CurrencyType::Gems, OutOfBirdsContinueButtonTestsEntry::ArenaRestart},
          Case{false, CurrencyType::FreeBirdToken, OutOfBirdsContinueButtonTestsEntry::OutOfBirdsPopup}}) {
        run.Info = c.newArena ? Run::Testing::EventRunInfo(GameStates::EventRunType::NewArena)
                              : std::make_shared<Run::StartRunInfo>();
        shop->entryPoints.clear();
        // A completion source can be completed once, so without a new one the second case would
        // find the shop already closed and wouldn't wait.
        shop->closed = Runtime::TaskCompletionSource<void>();
        popup.events.clear();
        if (c.currency == CurrencyType::Gems) {
            button->ShowWithGemCost(3, false, 60, "", 0);
        } else {
            button->ShowWithToken(3, "");
        }
        Runtime::Task<void> press = button->OnPressedAsync();
        // Tokens ask for no confirmation. Answering in the token case would reach the source that
        // the gem case before it has already completed.
        if (c.currency == CurrencyType::Gems) confirmation->Answer(true);
        EXPECT_EQ(shop->entryPoints, std::vector<OutOfBirdsContinueButtonTestsEntry>{c.entry});
        EXPECT_EQ(popup.events, std::vector<std::string>{"shop opened"});
        // The lock is kept during the shop visit and released once it closes, with the popup told
        // of both moments.
        EXPECT_FALSE(press.IsCompleted()) << "the press waits for the shop";
        shop->closed.SetResult();
        EXPECT_TRUE(press.IsCompleted());
        EXPECT_EQ(popup.events, (std::vector<std::string>{"shop opened", "shop closed"}));
        EXPECT_TRUE(popup.handed.empty());
        EXPECT_TRUE(run.progress.GemsSpent.empty());
        // No balance update may be raised for a refused payment, or the bar would show a change
        // that didn't happen.
        EXPECT_TRUE(gemUpdates.empty() && tokenUpdates.empty());
        EXPECT_FALSE(button->IsOperationInProgress()) << "the player may press again";
    }
}

TEST_F(ContinueButtonTest, TheFreeRefillTakesTheGemPathAndTheTutorialRefillPaysNothing) {
    button->ShowFree(2, "");
    Runtime::Task<void> press = button->OnPressedAsync();
    // A price of 0 isn't a shortcut: the confirmation is asked, the withdrawal of 0 gems is booked
    // and the spend is recorded with cost 0.
    ASSERT_EQ(confirmation->prices, std::vector<int32_t>{0});
    confirmation->Answer(true);
    EXPECT_EQ(player->withdrawals, std::vector<std::string>{"0 BuyMoreCardsInRun 2;1;0"});
    EXPECT_EQ(popup.handed.at(0),
              (OutOfBirdsContinueButtonTestsFakePopup::Purchase{0, 2, false, false, OutOfBirdsCurrencyType::Gems}));
    EXPECT_EQ(run.progress.GemsSpent.at(0).GemCost, 0);

    popup.handed.clear();
    player->withdrawals.clear();
    // Zero cards is what sets the tutorial refill apart from the free refill above. It skips
    // confirmation and withdrawal and is handed over with the Free currency.
    button->ShowFree(0, "");
    Runtime::Task<void> tutorial = button->OnPressedAsync();
    EXPECT_EQ(confirmation->prices.size(), 1u) << "no confirmation";
    EXPECT_TRUE(player->withdrawals.empty());
    EXPECT_EQ(popup.handed, (std::vector<OutOfBirdsContinueButtonTestsFakePopup::Purchase>{
                                {0, 0, false, false, OutOfBirdsCurrencyType::Free}}));
    EXPECT_TRUE(button->IsOperationInProgress()) << "the tutorial refill keeps the button locked";
    // The lock from the tutorial press is still held although that press is done, so this one
    // returns without a second handover.
    Runtime::Task<void> again = button->OnPressedAsync();
    EXPECT_EQ(popup.handed.size(), 1u);
}

TEST(ContinueButtonServicesTest, TheSpendingConfirmationComesFromThePublishedHandlerFactory) {
    using Compliance::PaymentServicesAct::UI::ConfirmationHandlerFactory;
    // Only the factory is published; without a handler from it a gem continue would never be
    // confirmed.
    ::ServiceLocator<ConfirmationHandlerFactory>::SetService(
        std::make_shared<ConfirmationHandlerFactory>(nullptr, nullptr));
    // The services are collected while the factory is published and keep their handler after it is
    // withdrawn.
    const auto services = OutOfBirdsContinueButtonServices::FromServiceLocator();
    ::ServiceLocator<ConfirmationHandlerFactory>::SetService(nullptr);
    EXPECT_NE(services.Confirmation, nullptr);
    // A second collection, made with no factory published, gives no handler instead of failing.
    EXPECT_EQ(OutOfBirdsContinueButtonServices::FromServiceLocator().Confirmation, nullptr);
}

TEST(ContinueButtonFactoryTest, ThePathFollowsTheRunsContextAndAMissingTemplateIsNull) {
    auto loader = std::make_shared<Run::Testing::TextAssets>();
    // The loader knows the arena template alone, so the arena button can be created while the last
    // lookup of the test misses.
    loader->texts["Run/EndOfRun/ArenaRestartButton"] = "{}";
    auto configuration = std::make_shared<OutOfBirdsConfiguration>();
    ProgressRun arena;
    Run::Testing::MakeEventRun(arena, GameStates::EventRunType::NewArena);
    ContinueButtonFactory arenaFactory(&arena, loader, configuration);
    EXPECT_NE(arenaFactory.Create(), nullptr);

    ProgressRun goldenPig;
    Run::Testing::MakeEventRun(goldenPig, GameStates::EventRunType::Gameplay, true);
    // For a Gameplay event run made with the extra true, the golden pig's own button path is
    // chosen.
    EXPECT_EQ(ContinueButtonFactory(&goldenPig, loader, configuration).PathProvider().Get(),
              "Run/EndOfRun/GoldenPigChallengeContinueButton");
    configuration->PopupVersion = "ABTest_V2";
    // Without a run the factory uses the default path, which follows PopupVersion to the second
    // test layout.
    ContinueButtonFactory saga(nullptr, loader, configuration);
    EXPECT_EQ(saga.PathProvider().Get(), "Run/EndOfRun/OOB_AB_Test/ContinueButton_AB_Test");
    ::TestSupport::ExpectLoggedErrors expected("No continue button at");
    EXPECT_EQ(saga.Create(), nullptr);
    // The path was really requested from the loader, so the null comes from the missing template
    // and not from a lookup that was skipped.
    EXPECT_EQ(loader->asked.back(), "Run/EndOfRun/OOB_AB_Test/ContinueButton_AB_Test");
}

// The optional amount decides both answers: while it is empty there is no passive reward and no
// amount.
struct SeasonPassGrants final : SeasonPass::ISeasonPassPassiveRewardsProvider {
    bool HasPassiveReward(SeasonPass::PassiveRewardTypes) override { return amount.has_value(); }
    std::optional<int32_t> TryGetAmountForPassiveReward(SeasonPass::PassiveRewardTypes type) override {
        asked.push_back(type);
        return amount;
    }
    std::optional<int32_t> amount;
    std::vector<SeasonPass::PassiveRewardTypes> asked;
};

struct SeasonArt final : IOutOfBirdsCardSpriteOverrider {
    // The prefix makes a replaced sprite visible in the name, "Card" becoming "Season_Card".
    std::string Get(const std::string& spriteName) override { return "Season_" + spriteName; }
};

TEST(OutOfBirdsCardAmountViewTest, ThePassiveExtraCardRewardShowsItsAmountOnTheSeasonsCard) {
    Engine::EngineLoop loop;
    auto* card = Engine::GameObject::Create("Card")->AddComponent<OutOfBirdsCardAmountView>();
    auto* sprite = Engine::GameObject::Create("CardSprite")->AddComponent<Engine::Widgets::Sprite>();
    auto* back = Engine::GameObject::Create("Back")->AddComponent<Engine::Widgets::Label>();
    sprite->SetSpriteName("Card");
    card->Bind(sprite, nullptr, {back});
    // The overrider is set from the start, yet the sprite must stay "Card" until a passive reward
    // exists.
    card->SetSpriteOverrider(std::make_shared<SeasonArt>());
    card->SetAmount(3);
    auto season = std::make_shared<SeasonPassGrants>();
    ::ServiceLocator<SeasonPass::ISeasonPassPassiveRewardsProvider>::SetService(season);

    card->ReloadWithPassiveRewards();
    EXPECT_EQ(back->Text(), "+3") << "no passive reward: unchanged";
    EXPECT_EQ(sprite->SpriteName(), "Card");

    // The reward's amount replaces the 3 on the card and isn't added to it, so the label reads
    // "+4".
    season->amount = 4;
    card->ReloadWithPassiveRewards();
    EXPECT_EQ(back->Text(), "+4");
    EXPECT_EQ(sprite->SpriteName(), "Season_Card");
    EXPECT_EQ(season->asked.back(), SeasonPass::PassiveRewardTypes::OOBExtraCard);
    ::ServiceLocator<SeasonPass::ISeasonPassPassiveRewardsProvider>::SetService(nullptr);
    // No fixture cleans up here, so the three objects are destroyed by hand while the local loop
    // is still alive.
    for (Engine::GameObject* object : {card->GameObject(), sprite->GameObject(), back->GameObject()}) {
        Engine::Object::Destroy(object);
    }
}

}  // namespace
}  // namespace Brask::Tezra::RunScreens
