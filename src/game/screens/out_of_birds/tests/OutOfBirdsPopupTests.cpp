/*
 * Drives the out-of-birds popup's presenter against a recording fake screen and checks which
 * answer it gives, how often and in what order. The fixture fills the context and services; Show()
 * then builds a presenter, hooks up the listener, takes the result task and shows the popup. From
 * there a test acts as the player: it calls the stored continue handler, closes the screen, ticks
 * the countdown or invokes the callbacks captured from the confirmation. What the presenter did is
 * read back from the fake's fields, the result and the recorded lists. Separate tests cover the
 * text and gift descriptions, the real views and the service lookup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/Resources.h"
#include "engine/content/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiComponents.h"
#include "game/run/RunInfo.h"
#include "game/run/RunSceneComponents.h"
#include "game/screens/out_of_birds/OutOfBirdsPopupView.h"
#include "tezra/BuildPaths.h"
#include "ui/UISceneComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/pause/PauseEvents.h"
#include "game/run/setup/CurrentRunServices.h"
#include "game/screens/in_run/tests/InRunPopupFakes.h"
#include "game/screens/out_of_birds/ContinueCost.h"
#include "game/screens/out_of_birds/OutOfBirdsPopup.h"
#include "game/screens/out_of_birds/TimeoutCountdown.h"
#include "game/screens/run_end/SelectBirds.h"
#include "player/sections/game/run/config/RunConfiguration.h"
#include "player/sections/game/screens/config/OutOfBirdsConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::RunScreens {
namespace {

using Testing::ProgressRun;

// Holds a borrowed pointer: the run must outlive this provider, which the fixture ensures by
// declaring the run first.
struct OutOfBirdsPopupTestsFixedRun final : Run::ICurrentRunProvider {
    Run::IRun* GetCurrentRun() override { return run; }
    Run::IRun* run = nullptr;
};

// Ignores the run's progress and quotes one price in gems, so the amount alone tells which of two
// providers an offer was priced by: 60 for continuing, 80 for selecting birds.
struct OutOfBirdsPopupTestsFixedCost final : IContinueCostProvider {
    explicit OutOfBirdsPopupTestsFixedCost(int32_t amount) : amount(amount) {}
    ContinueCost GetCost(const Run::RunProgress&) override { return {CurrencyType::Gems, amount, 3}; }
    int32_t amount;
};

// Answers differ by the free flag alone, so an offer of 5 cards proves the presenter asked for the
// free amount and 3 for the paid one.
struct FixedCards final : IOutOfBirdsCardAmountProvider {
    int32_t Get(int32_t, bool isFree) override { return isFree ? 5 : 3; }
};

// The popup as the presenter drives it; closing destroys it at once, as the frame does after its tween.
struct FakeScreen final : IOutOfBirdsPopupScreen {
    // Kept so that a test can press the button itself by calling the handler with a chosen cost
    // and card count.
    void SetContinueHandler(ContinueHandler h) override { handler = std::move(h); }
    Runtime::EventSource<>& Closed() override { return closed; }
    // Null unless a test puts a component here before Show(), so the other tests run without a
    // timeout.
    TimeoutCountdown* Countdown() override { return countdown; }
    void SetDifficulty(PopupVisualDifficulty) override {}
    void SetLostGift(const std::optional<OutOfBirdsLostGift>& g) override { gift = g; }
    void SetAftermath(const OutOfBirdsAftermathTexts&) override {}
    void SetEnergyDeductionBubble(bool visible, int32_t cost) override {
        energyBubble = visible;
        energyCost = cost;
    }
    void SetCurrencyBar(OutOfBirdsCurrencyBar b) override { bar = b; }
    void HideExitButton() override { exitHidden = true; }
    void SetLayout(const std::string& l) override { layout = l; }
    void SetBottomText(const std::string&) override {}
    // Not a coroutine, so a failure is thrown out of the call itself and not carried by a returned
    // task. The presenter has to cope with that form too.
    Runtime::Task<void> ShowAsync() override {
        if (failShow) throw Runtime::InvalidOperationException("no frame");
        return Runtime::CompletedTask();
    }
    void InitContent(bool) override {}
    void ShowContinueButton(const OutOfBirdsContinueOffer& offer) override { continues.push_back(offer); }
    void ShowSelectBirdsButton(const OutOfBirdsContinueOffer& offer) override { selects.push_back(offer); }
    // Counts each request but raises the closed event only for the first. The flag is set before
    // raising, so a handler that asks to go back again while the event runs cannot raise it a
    // second time.
    Runtime::Task<void> BackAfterTweenAsync() override {
        ++backs;
        if (!gone) {
            gone = true;
            closed.Raise();
        }
        return Runtime::CompletedTask();
    }

    ContinueHandler handler;
    Runtime::Event<> closed;
    TimeoutCountdown* countdown = nullptr;
    std::optional<OutOfBirdsLostGift> gift;
    // Starts at a value that no test expects, so a matching None or FreeBirdTokens must have been
    // set by the presenter.
    OutOfBirdsCurrencyBar bar = OutOfBirdsCurrencyBar::GemsHidden;
    bool exitHidden = false;
    bool failShow = false;
    bool gone = false;
    std::string layout;
    // Offers are appended and not overwritten, so the size also shows whether a button was offered
    // twice.
    std::vector<OutOfBirdsContinueOffer> continues;
    std::vector<OutOfBirdsContinueOffer> selects;
    int backs = 0;
    bool energyBubble = false;
    int32_t energyCost = 0;
};

// The confirmation flow ends once its popup has answered through the data's callbacks.
Runtime::Task<void> Await(std::shared_ptr<Runtime::TaskCompletionSource<bool>> done) {
    // The source is a by-value parameter and so lives in the coroutine frame, which keeps it alive
    // while suspended. The bool is dropped: only the fact of completion ends the flow.
    Runtime::Task<bool> waiting = done->Task();
    co_await waiting;
}

// Supplies a popup in its ordinary state: a run with one gift, both prices known, select birds
// enabled, no tokens and no timer. Tests change the context, the services or the fake before
// Show() to reach their case.
class OutOfBirdsPopupTest : public ::testing::Test {
protected:
    OutOfBirdsPopupTest() {
        currentRun->run = &run;
        // This gift is the one expected later under the label "Hatchling-Apples".
        run.progress.GiftsPickedup = {"FoodPack"};
        context.ContinueCostProvider = std::make_shared<OutOfBirdsPopupTestsFixedCost>(60);
        context.SelectBirdsContinueCostProvider = std::make_shared<OutOfBirdsPopupTestsFixedCost>(80);
        context.CardAmountProvider = std::make_shared<FixedCards>();
        runConfiguration->EnableSelectBirdsOption = true;
        services.Events = events;
        services.CurrentRun = currentRun;
        services.RunConfiguration = runConfiguration;
        services.Confirmation = confirmation;
        // Reads the member at call time, so a test only has to set tokens before showing the
        // popup.
        services.FreeBirdTokens = [this] { return tokens; };
        // Stores the data so a test can invoke its callbacks, and returns a task that stays
        // pending until confirmationDone is set. Answering and ending the confirmation are thereby
        // two separate steps that a test can order freely.
        services.Confirm = [this](OutOfBirdsConfirmationData data) {
            confirmations.push_back(std::move(data));
            return Await(confirmationDone);
        };
        events->RegisterHandler<GameStates::OutOfBirdsScreenActiveEventArgs>(
            std::function<void(const GameStates::OutOfBirdsScreenActiveEventArgs&)>(
                [this](const GameStates::OutOfBirdsScreenActiveEventArgs& e) { screenActive.push_back(e.Enabled); }));
    }

    // The listener and the result task are taken before showing, because a popup that fails to
    // show has already answered when ShowAsync returns. The caller must hold on to the returned
    // presenter: letting it go makes it answer as closed.
    std::shared_ptr<OutOfBirdsPopupPresenter> Show() {
        auto presenter = std::make_shared<OutOfBirdsPopupPresenter>(screen, context, services);
        presenter->SetResultListener([this](const OutOfBirdsResult& result) { heard.push_back(result.Type); });
        result = presenter->WaitForResultAsync();
        Runtime::Task<void> showing = presenter->ShowAsync();
        return presenter;
    }

    // Declared first, so it is constructed before and destroyed after everything else in the
    // fixture.
    Engine::EngineLoop loop;
    ProgressRun run;
    std::shared_ptr<OutOfBirdsPopupTestsFixedRun> currentRun = std::make_shared<OutOfBirdsPopupTestsFixedRun>();
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<Run::RunConfiguration> runConfiguration = std::make_shared<Run::RunConfiguration>();
    std::shared_ptr<ConfirmationPopupConfiguration> confirmation = std::make_shared<ConfirmationPopupConfiguration>();
    OutOfBirdsPopupInitContext context;
    OutOfBirdsPopupServices services;
    FakeScreen screen;
    int32_t tokens = 0;
    std::vector<OutOfBirdsConfirmationData> confirmations;
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> confirmationDone =
        std::make_shared<Runtime::TaskCompletionSource<bool>>();
    std::vector<bool> screenActive;
    // One entry for each answer the listener hears, so a size of 1 proves that a second answer was
    // swallowed. It is not cleared between two popups of the same test.
    std::vector<OutOfBirdsResultType> heard;
    Runtime::Task<OutOfBirdsResult> result;
};

TEST(OutOfBirdsAftermathTest, TheTableIsTestedInItsOrder) {
    struct Case {
        const char* name;
        OutOfBirdsAftermathSituation situation;
        std::optional<std::string> title;
        std::optional<std::string> text;
        std::optional<std::string> argument;
    };
    // Baseline for the rows: in a run with 2 of 4 pigs alive. Each row changes only what its case
    // is about, so the "two alive" row is the baseline untouched.
    auto in = [](auto change) {
        OutOfBirdsAftermathSituation s;
        s.InRun = true;
        s.Pigs = 4;
        s.LivingPigs = 2;
        change(s);
        return s;
    };
    // Several rows satisfy more than one condition and so pin which wins: the bracket row is also
    // a score level, yet gets the bracket's title. The score rows sit on either side of the limit:
    // with a target of 1000, 899 still gets the plain title and 900 gets the second one. "All
    // alive" means living equals total, here 4 of 4.
    const std::vector<Case> cases{
        {"outside a run", OutOfBirdsAftermathSituation{}, std::nullopt, std::nullopt, std::nullopt},
        {"bracket, V2",
         in([](auto& s) { s.IsBracketTournament = true, s.IsScoreLevel = true, s.PopupVersion = "ABTest_V2"; }),
         "NewOOB-LoseWarning", "", std::nullopt},
        {"score 899 of 1000", in([](auto& s) { s.IsScoreLevel = true, s.TargetScore = 1000, s.TotalScore = 899; }),
         "Run-Out-Of-Birds-Screen-Title", "Out-Of-Birds-Popup-Score-Level-Message", std::nullopt},
        {"score 900 of 1000", in([](auto& s) { s.IsScoreLevel = true, s.TargetScore = 1000, s.TotalScore = 900; }),
         "Out-Of-Birds-Popup-Title2", "Out-Of-Birds-Popup-Score-Level-Message2", std::nullopt},
        {"alternative layout", in([](auto& s) { s.PopupVersion = "ABTest_V1", s.IsLastRoom = false; }),
         "NewOOB-LoseWarning", "NewOOB-Subtitle1", std::nullopt},
        {"room 0 of 3", in([](auto& s) { s.IsLastRoom = false, s.NumberOfRooms = 3, s.RoomIndex = 0; }),
         "Run-Out-Of-Birds-Screen-Title", "Out-Of-Birds-Popup-Message-Plural", "3"},
        {"boss room", in([](auto& s) { s.IsBossRoom = true, s.BossName = "King"; }), "Out-Of-Birds-Popup-Title2",
         "Out-Of-Birds-Popup-Message-Boss", "King"},
        {"all alive", in([](auto& s) { s.LivingPigs = 4; }), "Out-Of-Birds-Popup-Title2",
         "Out-Of-Birds-Popup-Message-Singular", std::nullopt},
        {"one alive", in([](auto& s) { s.LivingPigs = 1; }), "Out-Of-Birds-Popup-Title2",
         "Out-Of-Birds-Popup-Message2-Singular", std::nullopt},
        {"two alive, V2", in([](auto& s) { s.PopupVersion = "ABTest_V2", s.IsLastRoom = true; }), "NewOOB-LoseWarning",
         "NewOOB-Subtitle1", std::nullopt},
        {"two alive", in([](auto&) {}), "Out-Of-Birds-Popup-Title2", "Out-Of-Birds-Popup-Message2-Plural", "2"},
        {"none alive", in([](auto& s) { s.LivingPigs = 0; }), "Out-Of-Birds-Popup-Title2", std::nullopt, std::nullopt},
    };
    // EXPECT does not stop the loop, so the row's name is streamed to tell which cases failed.
    for (const Case& c : cases) {
        const OutOfBirdsAftermathTexts texts = DescribeAftermath(c.situation);
        EXPECT_EQ(texts.TitleKey, c.title) << c.name;
        EXPECT_EQ(texts.TextKey, c.text) << c.name;
        EXPECT_EQ(texts.Argument, c.argument) << c.name;
    }
}

TEST(OutOfBirdsLostGiftTest, TheFirstGiftPicksTheBoxAndItsLabel) {
    // Both kinds are present and the food pack comes first, so its label wins; the next line shows
    // the other kind's label when it stands alone.
    EXPECT_EQ(DescribeLostGift({"FoodPack", "GachaGiftPack"}, false)->LabelKey, "Hatchling-Apples");
    EXPECT_EQ(DescribeLostGift({"GachaGiftPack"}, false)->LabelKey, "Losing-Items-Treasure");
    EXPECT_FALSE(DescribeLostGift({}, false));
    // A true second argument suppresses the gift even though the same list gives a box with false.
    EXPECT_FALSE(DescribeLostGift({"FoodPack"}, true));
    ::TestSupport::ExpectLoggedErrors expected("no known kind");
    // An unknown kind yields no gift and logs an error, which the expectation declared just above
    // absorbs.
    EXPECT_FALSE(DescribeLostGift({"Mystery"}, false));
}

// The fixture still has a gift, a select-birds price and the option enabled, so their absence here
// comes from the free refill alone. The one offer left costs 0 and carries the free amount of 5
// cards.
TEST_F(OutOfBirdsPopupTest, AFreeRefillWithTheHiddenExitHasNoBackGiftBarOrSelectBirds) {
    context.CardsRefillForFree = true;
    context.HideFreeCardExitButton = true;
    auto presenter = Show();
    EXPECT_TRUE(screen.exitHidden);
    EXPECT_FALSE(screen.gift);
    EXPECT_EQ(screen.bar, OutOfBirdsCurrencyBar::None);
    EXPECT_TRUE(screen.selects.empty());
    ASSERT_EQ(screen.continues.size(), 1u);
    EXPECT_EQ(screen.continues[0].Cost, 0);
    EXPECT_EQ(screen.continues[0].Cards, 5);
    EXPECT_EQ(screen.continues[0].Currency, CurrencyType::Gems);
}

// A single token is enough to switch the offer from 60 gems to 1 token. The refill is not free
// here, so the lost gift is still shown.
TEST_F(OutOfBirdsPopupTest, TokensPayTheContinueWhenTheWalletHasOne) {
    tokens = 1;
    auto presenter = Show();
    EXPECT_EQ(screen.bar, OutOfBirdsCurrencyBar::FreeBirdTokens);
    EXPECT_EQ(screen.continues.at(0).Currency, CurrencyType::FreeBirdToken);
    EXPECT_EQ(screen.continues.at(0).Cost, 1);
    ASSERT_TRUE(screen.gift);
    EXPECT_EQ(screen.gift->LabelKey, "Hatchling-Apples");
}

TEST_F(OutOfBirdsPopupTest, SelectBirdsNeedsTheOptionAndAPriceAndThenTakesTwoButtons) {
    {
        auto presenter = Show();
        EXPECT_EQ(screen.layout, "TwoButtons");
        ASSERT_EQ(screen.selects.size(), 1u);
        EXPECT_EQ(screen.selects[0].Cost, 80);
        EXPECT_EQ(screen.selects[0].Cards, 3);
        EXPECT_TRUE(screen.selects[0].SelectBirds);
        EXPECT_EQ(screen.continues.at(0).Cost, 60);
    }
    // Takes away one requirement at a time: variant 0 keeps the option but has no price provider,
    // variant 1 has the price but the option off. Either lack alone must fall back to the
    // one-button layout.
    for (int variant = 0; variant < 2; ++variant) {
        // A fresh fake drops the offers recorded so far. The presenter of the previous round has
        // gone out of scope by now, so it does not see its screen replaced.
        screen = FakeScreen();
        runConfiguration->EnableSelectBirdsOption = variant == 0;
        context.SelectBirdsContinueCostProvider =
            variant == 0 ? nullptr : std::make_shared<OutOfBirdsPopupTestsFixedCost>(80);
        auto presenter = Show();
        EXPECT_EQ(screen.layout, "Default") << variant;
        EXPECT_TRUE(screen.selects.empty()) << variant;
    }
}

TEST_F(OutOfBirdsPopupTest, BackOpensTheConfirmationWhoseGiveUpClosesOnceWithTheListenerFirst) {
    auto presenter = Show();
    // Raises the closed event, which the presenter takes as the player leaving. It must open the
    // confirmation and leave the result pending.
    Runtime::Task<void> back = screen.BackAfterTweenAsync();
    ASSERT_EQ(confirmations.size(), 1u);
    EXPECT_FALSE(result.IsCompleted());
    const OutOfBirdsConfirmationData& data = confirmations[0];
    EXPECT_EQ(data.AmountOfCardsToReceive, 3);
    // The same provider object is passed on, so the confirmation quotes the price the popup did.
    EXPECT_EQ(data.ContinueCostProvider, context.ContinueCostProvider);
    bool listenerFirst = false;
    // Runs when the result completes and notes whether the listener had already heard the answer
    // by then, which is the order being tested.
    result.ContinueWith([&](Runtime::Task<OutOfBirdsResult>) { listenerFirst = heard.size() == 1; });
    data.OnClose(false);
    // A purchase arriving after the give-up must be ignored: the result stays closed and the
    // listener hears nothing more.
    data.OnMoreCardsBought(3, false, {}, OutOfBirdsCurrencyType::Gems);
    confirmationDone->SetResult(true);
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Result().Type, OutOfBirdsResultType::OutOfBirdsPopupClosed);
    EXPECT_TRUE(listenerFirst);
    EXPECT_EQ(heard.size(), 1u);
    // The active event is sent once with true for showing and once with false for the end, even
    // though three things tried to finish the popup.
    EXPECT_EQ(screenActive, (std::vector<bool>{true, false}));
}

TEST_F(OutOfBirdsPopupTest, ABuyInTheConfirmationPaysTheRedrawCost) {
    auto presenter = Show();
    Runtime::Task<void> back = screen.BackAfterTweenAsync();
    ASSERT_EQ(confirmations.size(), 1u);
    // The callback carries no price, so the 60 expected below has to come from the context's
    // continue cost provider. Its second argument comes out as AdditionalChili.
    confirmations[0].OnMoreCardsBought(3, true, {}, OutOfBirdsCurrencyType::Gems);
    // The purchase answers at once, while the confirmation's own task is still pending.
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Result().Type, OutOfBirdsResultType::MoreBirdsPurchased);
    EXPECT_EQ(result.Result().Cost, 60);
    EXPECT_TRUE(result.Result().AdditionalChili);
    confirmationDone->SetResult(true);
    EXPECT_TRUE(back.IsCompleted());
}

TEST_F(OutOfBirdsPopupTest, ATimeOutGivesUpWithoutTheConfirmation) {
    Engine::GameObject* object = Engine::GameObject::Create("Countdown");
    auto* countdown = object->AddComponent<TimeoutCountdown>();
    // The countdown and the timer configuration are both set before Show().
    screen.countdown = countdown;
    auto timer = std::make_shared<Cards::CardsRefillTimerConfiguration>();
    timer->UseCardsRefillTimer = true;
    timer->TimeoutInSeconds = 2;
    services.Timer = timer;
    auto presenter = Show();
    // With a timeout of 2 seconds, the first tick leaves 1 second and no answer; the second
    // reaches the limit and closes without asking for confirmation.
    countdown->Tick(1.0f);
    EXPECT_FALSE(result.IsCompleted());
    countdown->Tick(1.0f);
    EXPECT_TRUE(confirmations.empty());
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Result().Type, OutOfBirdsResultType::OutOfBirdsPopupClosed);
    Engine::Object::Destroy(object);
}

TEST_F(OutOfBirdsPopupTest, AContinueAnswersOnceAndTheClosingPopupIsNoGiveUp) {
    auto presenter = Show();
    // Taking the offer makes the presenter close the screen, and the fake raises its closed event
    // during that call. The answer must already count by then, or the close would be read as
    // leaving and open the confirmation.
    Runtime::Task<void> taking = screen.handler(60, 3, false, false, OutOfBirdsCurrencyType::Gems);
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Result().Type, OutOfBirdsResultType::MoreBirdsPurchased);
    EXPECT_EQ(result.Result().CardsPurchased, 3);
    // The result stores the currency as a plain integer, hence the cast.
    EXPECT_EQ(result.Result().CurrencyType, static_cast<int32_t>(OutOfBirdsCurrencyType::Gems));
    EXPECT_EQ(screen.backs, 1);
    EXPECT_TRUE(confirmations.empty());
    EXPECT_EQ(heard.size(), 1u);
}

// The energy a failed saga level costs is shown; an event run has no saga energy to lose.
TEST_F(OutOfBirdsPopupTest, TheEnergyBubbleShowsTheSagaLevelsCostOnlyInASagaRun) {
    context.ShowEnergyDeductionSpeechBubble = true;
    // Returns 5 for whatever level it is asked about, so the test checks that the cost is passed
    // on, not which level is used.
    services.SagaEnergyCost = [](int32_t) { return 5; };
    {
        auto presenter = Show();
        EXPECT_TRUE(screen.energyBubble);
        EXPECT_EQ(screen.energyCost, 5);
    }
    // The first half left energyBubble true on the old fake, so without a new one the second half
    // could not show that the bubble stays hidden. Only the run type differs now; the flag and the
    // cost function are still set.
    screen = FakeScreen();
    run.Type = Run::RunType::Event;
    {
        auto presenter = Show();
        EXPECT_FALSE(screen.energyBubble);
    }
}

// The shipped popup: a boss or hard level shows its visuals and tints the background.
TEST(OutOfBirdsPopupViewTest, TheDifficultyShowsItsVisualsAndTintsTheBackground) {
    Engine::EngineLoop loop;
    Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
    // Resets the resource root from a destructor because a failing ASSERT returns from the test
    // early, and a changed root would leak into later tests.
    struct Restore {
        ~Restore() { Engine::Resources::SetRoot(""); }
    } restore;
    // Templates name their components by type, so the types have to be registered before one is
    // instantiated.
    Engine::RegisterUiComponents();
    UI::RegisterUISceneComponents();
    Gameplay::RegisterRunSceneComponents();
    for (PopupVisualDifficulty difficulty : {PopupVisualDifficulty::Boss, PopupVisualDifficulty::Hard}) {
        auto* view = Engine::Templates::InstantiateComponent<OutOfBirdsPopupView>(OutOfBirdsPopupView::TemplatePath);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->PopupBackground(), nullptr);
        view->SetDifficulty(difficulty);
        const bool boss = difficulty == PopupVisualDifficulty::Boss;
        // Compares with the view's own colours, so the template can be recoloured without touching
        // this test.
        EXPECT_EQ(view->PopupBackground()->Color(), boss ? view->BossColor() : view->HardColor());
        EXPECT_EQ(view->Transform()->Find("BossVisuals")->GameObject()->ActiveSelf(), boss);
        EXPECT_EQ(view->Transform()->Find("HardVisuals")->GameObject()->ActiveSelf(), !boss);
        // Destroyed within the round, so each difficulty starts from a newly built popup and not
        // from visuals the other one switched on.
        Engine::Object::DestroyImmediate(view->GameObject());
    }
}

// The daily challenge's popup shows none of the default content and, only in a run with an
// alternative layout, its own warning; elsewhere the template's texts stay.
TEST(OutOfBirdsPopupViewTest, TheDailyChallengeFormWarnsOnlyInARunWithAnAlternativeLayout) {
    Engine::EngineLoop loop;
    Engine::RegisterUiComponents();
    Gameplay::RegisterRunSceneComponents();
    // A minimal popup built from text: the view's fields refer to the children by name, and the
    // labels start with recognisable texts so that an untouched label can be told from a rewritten
    // one.
    Engine::GameObject* object = Engine::Templates::InstantiateText(R"({
        "name": "Popup",
        "components": [{"type": "OutOfBirdsDailyChallengePopupView", "fields": {
            "m_titleLabel": "Title", "m_aftermathInformationLabel": "Text", "m_characterContainer": "Character"}}],
        "children": [
            {"name": "Title", "components": [{"type": "Widgets.Label", "fields": {"m_text": "template title"}}]},
            {"name": "Text", "components": [{"type": "Widgets.Label", "fields": {"m_text": "template text"}}]},
            {"name": "Character"}]})",
                                                                    "DailyChallengePopup", nullptr);
    auto* view = object->GetComponent<OutOfBirdsDailyChallengePopupView>();
    ASSERT_NE(view, nullptr);
    auto* title = object->Transform()->Find("Title")->GameObject()->GetComponent<Engine::Widgets::Label>();
    auto* text = object->Transform()->Find("Text")->GameObject()->GetComponent<Engine::Widgets::Label>();
    // Hides the character container, which belongs to the default content.
    view->InitContent(true);
    EXPECT_FALSE(object->Transform()->Find("Character")->GameObject()->ActiveSelf());

    auto alternative = std::make_shared<OutOfBirdsConfiguration>();
    alternative->PopupVersion = "ABTest_V1";
    view->SetConfiguration(alternative);
    OutOfBirdsAftermathTexts plain;
    plain.TitleKey = "Run-Out-Of-Birds-Screen-Title";
    // No RunInfo service has been set by this test yet, so the view finds no run, and even the
    // alternative layout leaves the title alone.
    view->SetAftermath(plain);
    EXPECT_EQ(title->Text(), "template title") << "outside a run";

    auto runInfo = std::make_shared<Run::RunInfo>(std::make_shared<GameStates::EventManager>());
    ProgressRun run;
    runInfo->SetCurrentRun(&run);
    ::ServiceLocator<Run::RunInfo>::SetService(runInfo);
    // Declared after the run, so it is destroyed first: the service is withdrawn before the run it
    // points to goes away, also when an assertion ends the test early.
    struct Unregister {
        ~Unregister() { ::ServiceLocator<Run::RunInfo>::SetService(nullptr); }
    } unregister;
    // Now the run is there but the layout is the default one, which must not warn either. Both
    // conditions are needed together.
    view->SetConfiguration(std::make_shared<OutOfBirdsConfiguration>());
    view->SetAftermath(plain);
    EXPECT_EQ(title->Text(), "template title") << "the default layout";
    view->SetConfiguration(alternative);
    view->SetAftermath(plain);
    // The view writes its own warning and ignores the title key it was handed in plain.
    EXPECT_EQ(title->Text(), "NewOOB-LoseWarning");
    EXPECT_EQ(text->Text(), "NewOOB-Subtitle2");
    Engine::Object::DestroyImmediate(object);
}

// The select-birds popup comes from the factory the deck-building screens register.
TEST(OutOfBirdsPopupServicesTest, TheSelectBirdsPopupIsTheRegisteredFactorys) {
    // Depends on no earlier test having left a factory registered, which is why the one set below
    // is withdrawn by a destructor. The services are gathered anew on each call, so the second
    // lookup sees the registration.
    EXPECT_FALSE(OutOfBirdsPopupServices::FromServiceLocator().CreateSelectBirds);
    ::ServiceLocator<SelectBirdsFactory>::SetService(std::make_shared<SelectBirdsFactory>(
        std::make_shared<UI::LazyPopupStackAdapter>(), SelectBirdsPresenter::Parts{}));
    struct Unregister {
        ~Unregister() { ::ServiceLocator<SelectBirdsFactory>::SetService(nullptr); }
    } unregister;
    EXPECT_TRUE(OutOfBirdsPopupServices::FromServiceLocator().CreateSelectBirds);
}

// Walks through five ways the popup can go wrong; in each one whoever waits for the result must
// still get an answer. Errors may be logged on the way. Each block lets its presenter go before
// the next replaces the screen.
TEST_F(OutOfBirdsPopupTest, FailuresStillAnswer) {
    ::TestSupport::ExpectLoggedErrors expected;
    {
        // Select birds paid but no popup to choose in: the birds bought, at random.
        auto presenter = Show();
        // The fourth argument asks for select birds, but the fixture sets no CreateSelectBirds.
        // The 80 paid is still reported as a purchase, with an empty choice of cards.
        Runtime::Task<void> taking = screen.handler(80, 3, false, true, OutOfBirdsCurrencyType::Gems);
        ASSERT_TRUE(result.IsCompleted());
        EXPECT_EQ(result.Result().Type, OutOfBirdsResultType::MoreBirdsPurchased);
        EXPECT_EQ(result.Result().Cost, 80);
        EXPECT_TRUE(result.Result().CustomCards.empty());
    }
    {
        // A confirmation that ends without an answer gives up.
        screen = FakeScreen();
        auto presenter = Show();
        Runtime::Task<void> back = screen.BackAfterTweenAsync();
        EXPECT_FALSE(result.IsCompleted());
        // Ends the confirmation without either callback having been invoked, so its end alone must
        // produce the give-up. The source can complete only once, and the blocks below do not need
        // it again.
        confirmationDone->SetResult(true);
        ASSERT_TRUE(result.IsCompleted());
        EXPECT_EQ(result.Result().Type, OutOfBirdsResultType::OutOfBirdsPopupClosed);
    }
    {
        // A confirmation that fails gives up.
        screen = FakeScreen();
        // Throws from the call itself and never returns a task, so merely awaiting the flow would
        // not catch it.
        services.Confirm = [](OutOfBirdsConfirmationData) -> Runtime::Task<void> {
            throw Runtime::InvalidOperationException("no confirmation");
        };
        auto presenter = Show();
        Runtime::Task<void> back = screen.BackAfterTweenAsync();
        ASSERT_TRUE(result.IsCompleted());
        EXPECT_EQ(result.Result().Type, OutOfBirdsResultType::OutOfBirdsPopupClosed);
    }
    {
        // A popup that cannot show gives up and goes.
        screen = FakeScreen();
        screen.failShow = true;
        auto presenter = Show();
        // Already complete when Show() returns, since nothing else happens in between that could
        // answer.
        ASSERT_TRUE(result.IsCompleted());
        EXPECT_EQ(result.Result().Type, OutOfBirdsResultType::OutOfBirdsPopupClosed);
        EXPECT_EQ(screen.backs, 1);
    }
    {
        // A presenter let go without an answer still answers.
        screen = FakeScreen();
        // The returned presenter is discarded, so it is released at the end of this statement; the
        // result task held by the fixture outlives it and must not be left pending.
        Show();
        ASSERT_TRUE(result.IsCompleted());
        EXPECT_EQ(result.Result().Type, OutOfBirdsResultType::OutOfBirdsPopupClosed);
    }
}

}  // namespace
}  // namespace Brask::Tezra::RunScreens
