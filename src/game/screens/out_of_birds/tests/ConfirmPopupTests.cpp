/*
 * Drives the popup presenter from Show to its result. Show fills the view and returns a task,
 * which is answered by a payment, a close, an expired countdown or the loss of the view. A gem
 * purchase runs through press, spending confirmation, withdrawal and close, and tests halt it
 * between steps by holding back spending->answer or view.closing. Across these paths screenActive
 * must read true and then false exactly once, even when set-up fails. Table tests build a fresh
 * fixture per case so nothing carries over, and the closing part checks the reward display
 * presenter separately.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/time/MockServerTime.h"
#include "engine/scene/GameObject.h"
#include "game/screens/out_of_birds/tests/ConfirmPopupFakes.h"
#include "player/sections/flock/cards/Card.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::RunScreens {
namespace {

using Testing::ConfirmFixture;

class ConfirmPopupTest : public ::testing::Test, protected ConfirmFixture {};

class ChosenCard final : public Cards::Card {};

// Holds plain pointers and frees nothing: the test that creates the objects must destroy them.
struct CustomContent final : IOutOfBirdsCustomContentProvider {
    Engine::GameObject* GetContent() override { return content; }
    Engine::GameObject* GetRecordedStatObject() override { return stat; }
    bool ShouldShowDefaultContent() override { return showDefault; }
    Engine::GameObject* content = nullptr;
    Engine::GameObject* stat = nullptr;
    // True by default, so a test that sets just stat adds to the default content instead of
    // replacing it.
    bool showDefault = true;
};

// Baseline with rewards and countdown switched on. Tests change single fields of the returned copy
// before Show, so changing a value here shifts the ground under many of them.
ConfirmPopupData DataFor(GiveUpType type, bool withGiveUpButton) {
    ConfirmPopupData data;
    data.GiveUpType = type;
    data.WithGiveUpButton = withGiveUpButton;
    data.ShowRewardsToLose = true;
    data.UseCountdown = true;
    data.CountdownTotalSeconds = 10;
    return data;
}

TEST(ConfirmPopupCases, TheGiveUpButtonDecidesBackButtonIconAndWhichBubbleSpeaks) {
    struct Case {
        bool withGiveUpButton;
        bool iconShown;
        const char* giveUpBubble;
        size_t presenterTexts;
    };
    // Without the button the icon stays hidden and the presenter's own bubble receives the one
    // text. With it the icon shows and the text moves to the button's bubble, leaving the
    // presenter's with none, so the message appears once in either layout.
    for (const Case& c : {Case{false, false, nullptr, 1}, Case{true, true, "GiveUp-Heart", 0}}) {
        SCOPED_TRACE(c.withGiveUpButton);
        ConfirmFixture f;
        auto presenter = f.Make();
        (void)presenter->Show(DataFor(GiveUpType::Heart, c.withGiveUpButton));
        EXPECT_EQ(f.view.giveUpButton, c.withGiveUpButton);
        EXPECT_EQ(f.view.IconShown(GiveUpType::Heart), c.iconShown);
        // Guards against a presenter that switches on every icon: with Heart as the state, the
        // Default icon must stay off.
        EXPECT_FALSE(f.view.IconShown(GiveUpType::Default));
        EXPECT_EQ(f.view.giveUpBubble.has_value(), c.giveUpBubble != nullptr);
        if (c.giveUpBubble) {
            EXPECT_EQ(*f.view.giveUpBubble, c.giveUpBubble);
        }
        ASSERT_EQ(f.bubble->texts.size(), c.presenterTexts);
        if (c.presenterTexts) {
            EXPECT_EQ(f.bubble->texts[0], "GiveUp-Heart");
        }
        EXPECT_TRUE(f.view.shown);
        EXPECT_EQ(f.screenActive, std::vector<bool>{true});
    }
}

TEST(ConfirmPopupCases, OnlyDailyVariantsWithDailyEnergyShowTheLoseEnergyBubble) {
    struct Case {
        ConfirmPopupVariant variant;
        bool useDailyEnergy;
        bool shown;
    };
    // The last two rows each drop one condition: DC without daily energy, then Saga with it.
    // Neither the variant nor the setting is enough alone.
    for (const Case& c : {Case{ConfirmPopupVariant::DC, true, true}, Case{ConfirmPopupVariant::GRX, true, true},
                          Case{ConfirmPopupVariant::DC, false, false}, Case{ConfirmPopupVariant::Saga, true, false}}) {
        SCOPED_TRACE(ToString(c.variant));
        ConfirmFixture f;
        f.dailyChallenge.UseDailyChallengeEnergy = c.useDailyEnergy;
        auto presenter = f.Make();
        ConfirmPopupData data = DataFor(GiveUpType::DailyChallengeWithoutReset, false);
        data.PopupVariant = c.variant;
        (void)presenter->Show(data);
        EXPECT_EQ(f.view.loseEnergyBubble, c.shown);
    }
}

TEST_F(ConfirmPopupTest, CustomContentThatHidesTheDefaultsLeavesNoCharacterRewardsOrBubble) {
    auto stat = Engine::GameObject::Create("Stat");
    auto custom = std::make_shared<CustomContent>();
    // Set on purpose even though nothing is expected to show it: with the defaults hidden, the
    // recorded statistic must stay out of the entries too.
    custom->stat = stat;
    custom->showDefault = false;
    auto presenter = Make();
    ConfirmPopupData data = DataFor(GiveUpType::Default, false);
    data.CustomContentProvider = custom;
    (void)presenter->Show(data);
    EXPECT_EQ(view.character, false);
    EXPECT_TRUE(display->hidden);
    // The optional stays unset, so the display was hidden without first being given a list, not
    // even an empty one.
    EXPECT_FALSE(display->shown.has_value());
    EXPECT_TRUE(display->entries.empty());
    EXPECT_TRUE(bubble->texts.empty());
    // Destroyed by hand after the last check, because the custom content keeps just a plain
    // pointer.
    Engine::Object::Destroy(stat);
}

TEST_F(ConfirmPopupTest, RewardsToLoseSwitchedOffShowAnEmptyListButStillTheRecordedStatistic) {
    auto stat = Engine::GameObject::Create("Stat");
    auto custom = std::make_shared<CustomContent>();
    custom->stat = stat;
    auto presenter = Make();
    ConfirmPopupData data = DataFor(GiveUpType::Default, false);
    data.ShowRewardsToLose = false;
    // Two entries that must be dropped: passing them on would give a count of 2 instead of 0.
    data.RewardsToLose = {nullptr, nullptr};
    data.CustomContentProvider = custom;
    (void)presenter->Show(data);
    EXPECT_EQ(display->shown, 0u);
    // The statistic is added as an entry apart from the rewards list, so switching the rewards off
    // does not remove it.
    EXPECT_EQ(display->entries, std::vector<Engine::GameObject*>{stat});
    EXPECT_EQ(view.character, true);
    Engine::Object::Destroy(stat);
}

TEST_F(ConfirmPopupTest, TheCountdownCannotExpireWhileTheSpendingConfirmationIsAsked) {
    auto presenter = Make();
    auto result = presenter->Show(DataFor(GiveUpType::Default, false));
    ASSERT_TRUE(view.countdownRunning);
    (void)view.continueClick();
    ASSERT_EQ(spending->assetKeys, std::vector<std::string>{"OutOfBirds"});
    EXPECT_EQ(spending->prices, std::vector<int32_t>{60});
    // The countdown runs out while the player is still being asked. Were this to give up, the
    // confirmation below would come too late and the purchase would be lost.
    view.Expire();
    EXPECT_FALSE(result.IsCompleted());

    spending->answer->SetResult(true);
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Result().Choice, ConfirmChoice::Purchased);
    EXPECT_EQ(result.Result().OutOfBirdsCurrencyType, OutOfBirdsCurrencyType::Gems);
    EXPECT_EQ(result.Result().CardsBought, 3);
    // Unset and not an empty list: the player was never offered a choice of cards.
    EXPECT_FALSE(result.Result().SelectedCustomCards.has_value());
    // The fixture's wallet starts with 500 gems and the continue costs 60, which leaves 440.
    EXPECT_EQ(player->wallet->Gems, 440);
    EXPECT_EQ(analytics->calls, std::vector<std::string>{"purchased"});
    EXPECT_EQ(screenActive, (std::vector<bool>{true, false}));
}

TEST_F(ConfirmPopupTest, NoPaymentIsTakenOnceThePopupAnsweredDuringTheConfirmation) {
    auto presenter = Make();
    auto result = presenter->Show(DataFor(GiveUpType::Default, false));
    (void)view.continueClick();
    // Losing the view answers GaveUp while the spending question is still open. The press resumes
    // afterwards, so it must check for an existing answer before it withdraws; otherwise gems
    // would be taken for a run already given up.
    presenter->OnViewDestroyed();
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Result().Choice, ConfirmChoice::GaveUp);
    spending->answer->SetResult(true);
    EXPECT_EQ(player->wallet->Gems, 500);
    EXPECT_TRUE(player->withdrawals.empty());
}

TEST_F(ConfirmPopupTest, ADeclinedOrRefusedPaymentLeavesThePopupOpenForAnotherPress) {
    // Less than the price of 60, so a confirmed payment is refused later on.
    player->wallet->Gems = 10;
    auto presenter = Make();
    auto result = presenter->Show(DataFor(GiveUpType::Default, false));
    (void)view.continueClick();
    (void)view.continueClick();  // exclusive: the first press still waits
    ASSERT_EQ(spending->assetKeys.size(), 1u);
    // Declining must also free the press guard, or the next click would be swallowed like the
    // second one above.
    spending->answer->SetResult(false);
    EXPECT_TRUE(player->withdrawals.empty());

    (void)view.continueClick();
    spending->answer->SetResult(true);
    EXPECT_EQ(player->withdrawals.size(), 1u);  // refused: too few gems, the gem shop opens
    EXPECT_EQ(shop->entryPoints.size(), 1u);
    // Neither a refusal nor the gem shop counts as an answer: the popup stays open with its task
    // pending.
    EXPECT_FALSE(result.IsCompleted());
    EXPECT_EQ(view.closes, 0);
    shop->closed.SetResult();
    presenter->OnViewDestroyed();
    EXPECT_TRUE(result.IsCompleted());
}

TEST_F(ConfirmPopupTest, SelectBirdsAsksTheSpendingConfirmationThenAnswersWithTheChosenCards) {
    runConfiguration.EnableSelectBirdsOption = true;
    // Currency, price and card count, in that order: 80 gems for 3 cards. The 3 comes back as the
    // count passed to selectBirds.
    offer.SelectBirdsCost = ContinueCost{CurrencyType::Gems, 80, 3};
    offer.SelectBirdsPurchaseCount = 1;
    // Two cards although three are asked for, so the final comparison shows that the result
    // carries exactly what the selection returned.
    const CardList chosen{std::make_shared<ChosenCard>(), std::make_shared<ChosenCard>()};
    std::vector<int32_t> asked;
    selectBirds = [&](int32_t count) {
        asked.push_back(count);
        return Runtime::FromResult(chosen);
    };
    auto presenter = Make();
    auto result = presenter->Show(DataFor(GiveUpType::Default, false));
    ASSERT_NE(view.selectBirdsButton, nullptr);
    EXPECT_TRUE(view.selectBirdsButton->IsSelectBirds());
    EXPECT_EQ(view.selectBirdsButton->Cost(), 80);

    (void)view.selectBirdsClick();
    ASSERT_EQ(spending->assetKeys, std::vector<std::string>{"OutOfBirdsSelectBird"});
    // The click alone takes no gems. The order is question, payment, then card selection.
    EXPECT_TRUE(player->withdrawals.empty());
    // The select-birds path needs the same protection from the countdown as the normal continue:
    // the purchase below must still win.
    view.Expire();
    spending->answer->SetResult(true);

    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(player->withdrawals, std::vector<std::string>{"80 BuyMoreCardsInRun 1;2;1"});
    EXPECT_EQ(asked, std::vector<int32_t>{3});
    EXPECT_EQ(result.Result().Choice, ConfirmChoice::Purchased);
    EXPECT_EQ(result.Result().SelectedCustomCards, chosen);
}

TEST_F(ConfirmPopupTest, AFailingChoiceAfterThePaymentStillAnswersWithThePurchase) {
    runConfiguration.EnableSelectBirdsOption = true;
    offer.SelectBirdsCost = ContinueCost{CurrencyType::Gems, 80, 3};
    // Throws straight from the call instead of returning a failed task, so the presenter has to
    // guard the call itself as well as the wait.
    selectBirds = [](int32_t) -> Runtime::Task<CardList> {
        throw Runtime::InvalidOperationException("No select-birds popup could be made.");
    };
    auto presenter = Make();
    auto result = presenter->Show(DataFor(GiveUpType::Default, false));
    (void)view.selectBirdsClick();
    {
        ::TestSupport::ExpectLoggedErrors errors;
        // The failure surfaces within this call, so the error has to be logged before the scope
        // ends.
        spending->answer->SetResult(true);
    }
    ASSERT_TRUE(result.IsCompleted());
    // The gems are already gone (500 - 80 = 420), so the answer must remain a purchase of 3 cards.
    // With no chosen cards set, the caller can tell that none were picked.
    EXPECT_EQ(result.Result().Choice, ConfirmChoice::Purchased);
    EXPECT_EQ(result.Result().CardsBought, 3);
    EXPECT_FALSE(result.Result().SelectedCustomCards.has_value());
    EXPECT_EQ(player->wallet->Gems, 420);
}

TEST_F(ConfirmPopupTest, TheTokenContinueShowsTheTokenPriceAndPaysWithoutAConfirmation) {
    // One token for 3 cards, matched by a wallet holding a single token, so the payment just
    // succeeds and leaves 0.
    offer.Cost = ContinueCost{CurrencyType::FreeBirdToken, 1, 3};
    player->wallet->FreeBirdTokens = 1;
    auto presenter = Make();
    auto result = presenter->Show(DataFor(GiveUpType::Default, false));
    ASSERT_NE(view.continueButton, nullptr);
    EXPECT_EQ(view.continueButton->Currency(), CurrencyType::FreeBirdToken);
    EXPECT_EQ(view.continueButton->Cost(), 1);
    (void)view.continueClick();
    // No spending question is asked, so the click itself completes the result without an answer
    // from the test.
    EXPECT_TRUE(spending->assetKeys.empty());
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Result().OutOfBirdsCurrencyType, OutOfBirdsCurrencyType::FreeBirdToken);
    EXPECT_EQ(player->wallet->FreeBirdTokens, 0);
    EXPECT_EQ(player->wallet->Gems, 500);
}

TEST_F(ConfirmPopupTest, TheCountdownOrTheCloseButtonsGiveUpOnce) {
    auto presenter = Make();
    auto result = presenter->Show(DataFor(GiveUpType::Default, false));
    view.Expire();
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Result().Choice, ConfirmChoice::GaveUp);
    // A give-up carries Free and 0 cards, so no price or card count from the offer leaks into the
    // result.
    EXPECT_EQ(result.Result().OutOfBirdsCurrencyType, OutOfBirdsCurrencyType::Free);
    EXPECT_EQ(result.Result().CardsBought, 0);
    (void)view.close();
    (void)view.continueClick();
    // The countdown has answered, so the later close and continue clicks must do nothing: one
    // event, one close of the view and a single false for the screen.
    EXPECT_EQ(analytics->calls, std::vector<std::string>{"closed"});
    EXPECT_EQ(view.closes, 1);
    EXPECT_EQ(screenActive, (std::vector<bool>{true, false}));
}

TEST_F(ConfirmPopupTest, APopupGoneWithoutAnAnswerGivesUpAndOneGoneDuringItsCloseKeepsThePurchase) {
    auto presenter = Make();
    auto result = presenter->Show(DataFor(GiveUpType::Default, false));
    // A pending source holds the close open, which lets the test step in after the payment but
    // before the popup has gone.
    view.closing = std::make_shared<Runtime::TaskCompletionSource<void>>();
    (void)view.continueClick();
    spending->answer->SetResult(true);
    EXPECT_FALSE(result.IsCompleted());  // paid, the close tween runs
    // The view vanishes in mid-close. The result must complete here, as the tween may not finish,
    // and must keep Purchased instead of falling back to the GaveUp used for an unanswered popup.
    presenter->OnViewDestroyed();
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Result().Choice, ConfirmChoice::Purchased);
    // The close finishing late must not report the screen inactive a second time.
    view.closing->SetResult();
    EXPECT_EQ(screenActive, (std::vector<bool>{true, false}));
}

// Answers the refresh of the purchase history as scripted.
class ScriptedPurchaseHistory final : public Shop::IPurchaseHistoryService {
public:
    void Init(std::shared_ptr<Commons::Vantor::IPlayerAdapter>) override {}
    Runtime::Task<void> InsertBillingPurchase(std::string, std::string) override { return Runtime::CompletedTask(); }
    Shop::PurchaseHistory GetAllBillingPurchases() const override { return {}; }
    Runtime::Task<Shop::PurchaseHistory> FetchBillingPurchasesAsync() override {
        // Counted before the failure, so a failed refresh also shows up as one fetch.
        ++fetches;
        if (fails) {
            // The error travels inside the returned task, so the presenter meets it when it waits
            // for the refresh, not when it calls.
            return Runtime::FromException<Shop::PurchaseHistory>(
                std::make_exception_ptr(Runtime::InvalidOperationException("history unavailable")));
        }
        return Runtime::FromResult(Shop::PurchaseHistory{});
    }
    bool fails = false;
    int fetches = 0;
};

TEST_F(ConfirmPopupTest, AFailedHistoryRefreshIsLoggedAndTheShopBundleStillLoads) {
    auto clock = std::make_shared<Commons::ServerTime::MockServerTime>(0);
    // The clock claims to be synced, and both it and the history replace the fixture's members
    // before Make builds the presenter from them.
    clock->SetPretendToBeSyncedWithServer(true);
    serverTime = clock;
    auto history = std::make_shared<ScriptedPurchaseHistory>();
    history->fails = true;
    purchaseHistory = history;
    TestSupport::ExpectLoggedErrors expected("history unavailable");
    auto presenter = Make();
    (void)presenter->Show(DataFor(GiveUpType::Default, false));
    // The bundle is checked after one frame of the loop, not directly after Show.
    loop.RunFrames(1, 0.1);
    EXPECT_EQ(history->fetches, 1);
    EXPECT_TRUE(view.bundle) << "shown as for a player without purchases";
    // Exactly one log entry: the failure is neither hidden nor reported twice.
    EXPECT_EQ(expected.Count(), 1u);
}

// Set-up can fail at the continue button or at the give-up state. In both cases the half-built
// popup must be dismissed and the screen reported inactive, or the game would go on treating it as
// open.
TEST(ConfirmPopupCases, AFailingSetUpClosesThePopupAndReportsTheScreenInactive) {
    struct Case {
        const char* name;
        ContinueCost cost;
        GiveUpType type;
    };
    for (const Case& c :
         {Case{"unsupported currency", ContinueCost{static_cast<CurrencyType>(3), 5, 3}, GiveUpType::Default},
          Case{"no give-up state", ContinueCost{CurrencyType::Gems, 60, 3}, GiveUpType::DailyPro}}) {
        SCOPED_TRACE(c.name);
        ConfirmFixture f;
        f.offer.Cost = c.cost;
        auto presenter = f.Make();
        // The returned task is thrown away, so the error has to leave Show directly; one stored in
        // the task would not satisfy this check.
        EXPECT_ANY_THROW((void)presenter->Show(DataFor(c.type, false)));
        EXPECT_TRUE(f.view.dismissed);
        EXPECT_FALSE(f.view.shown);
        EXPECT_EQ(f.screenActive, (std::vector<bool>{true, false}));
    }
}

TEST(ConfirmPopupMessages, AnUnsupportedContinueCurrencyIsNamedInTheError) {
    ConfirmFixture f;
    f.offer.Cost = ContinueCost{static_cast<CurrencyType>(3), 5, 3};
    auto presenter = f.Make();
    try {
        (void)presenter->Show(DataFor(GiveUpType::Default, false));
        // Reached only if Show returns normally, so a missing exception fails the test instead of
        // passing unnoticed.
        FAIL() << "no error";
    } catch (const Runtime::NotSupportedException& error) {
        // The value is cast from 3 and the message prints that number, which lets a log reader
        // identify the currency.
        EXPECT_EQ(error.Message(), "ShowContinueButton: unsupported currency type: 3");
    }
}

// --- reward display ---

struct RecordingDisplayView final : IConfirmRewardDisplayView {
    // The two scales differ, so the recorded value tells which of them the presenter picked.
    float SingleRewardScale() const override { return 1.5f; }
    float MultipleRewardsScale() const override { return 0.75f; }
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    void ReparentCharacter() override {}
    void SetRewardScale(float value) override { scale = value; }
    void AddReward(Engine::Transform* reward) override { added.push_back(reward); }
    void ShowCharacter() override { character = true; }
    // Unset until Show or Hide is called, so a false proves that Hide ran and is not merely a
    // default.
    std::optional<bool> visible;
    float scale = 0.0f;
    std::vector<Engine::Transform*> added;
    bool character = false;
};

TEST(ConfirmRewardDisplayPresenterTest, TheScaleFollowsTheNumberOfObjectsShown) {
    Engine::EngineLoop loop;
    RecordingDisplayView view;
    ConfirmRewardDisplayPresenter presenter(view, nullptr, nullptr);
    // An empty list hides the rewards but still brings up the character.
    presenter.Show({});
    EXPECT_EQ(view.visible, false);
    EXPECT_TRUE(view.character);

    auto first = Engine::GameObject::Create("Stat");
    auto second = Engine::GameObject::Create("Points");
    // Adding an entry to a hidden display must make it visible. The scale is worked out again on
    // each addition: one object gives 1.5, the second brings it down to 0.75.
    presenter.AddEntry(first);
    EXPECT_EQ(view.visible, true);
    EXPECT_FLOAT_EQ(view.scale, 1.5f);
    presenter.AddEntry(second);
    EXPECT_FLOAT_EQ(view.scale, 0.75f);
    EXPECT_EQ(view.added, (std::vector<Engine::Transform*>{first->Transform(), second->Transform()}));
    Engine::Object::Destroy(first);
    Engine::Object::Destroy(second);
}

}  // namespace
}  // namespace Brask::Tezra::RunScreens
