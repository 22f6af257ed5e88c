#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flock/deck/BirdInfoPopup.h"
#include "flock/deck/DeckPopup.h"
#include "flock/ports/social/InfoPopups.h"
#include "flock/tests/DeckPresentationTestSupport.h"
#include "flock/tests/FlockTestSupport.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Flock {
namespace {

using namespace Testing;
using BuildYourDeck::Card;
using BuildYourDeck::CardType;

using Log = std::shared_ptr<std::vector<std::string>>;

Card Bird(std::string id) { return Card{std::move(id), CardType::Bird}; }

std::vector<Card> Birds(const std::vector<std::string>& ids) {
    std::vector<Card> cards;
    for (const auto& id : ids) cards.push_back(Bird(id));
    return cards;
}

std::string Ids(const std::vector<Card>& cards) {
    std::string text;
    for (const auto& card : cards) text += (text.empty() ? "" : ",") + card.Id;
    return text;
}

TEST(CardSelectionSwapperTest, RowsWithADuplicateCardAreRefusedWithBothRowsNamed) {
    try {
        CardSelectionSwapper swapper(Birds({"Red", "Chuck"}), Birds({"Bomb", "Red"}));
        FAIL() << "no error";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_EQ(error.Message(), "Selected list (Red,Chuck) and unselected list (Bomb,Red) contain duplicate cards");
    }
    EXPECT_THROW(CardSelectionSwapper(Birds({"Red", "Red"}), {}), Runtime::ArgumentException);
    // The same id as a spell is another card.
    EXPECT_NO_THROW(CardSelectionSwapper({Bird("Red")}, {Card{"Red", CardType::Spell}}));
}

TEST(CardSelectionSwapperTest, SwapsExchangePlacesAndASwapBackLeavesNoChanges) {
    CardSelectionSwapper swapper(Birds({"Red", "Chuck"}), Birds({"Bomb", "Matilda"}));
    swapper.Swap(Bird("Matilda"), Bird("Red"));
    EXPECT_EQ(Ids(swapper.GetSelectedCards()), "Matilda,Chuck");
    EXPECT_EQ(Ids(swapper.GetUnselectedCards()), "Bomb,Red");
    EXPECT_TRUE(swapper.HasChanges());
    swapper.Swap(Bird("Red"), Bird("Matilda"));
    EXPECT_EQ(Ids(swapper.GetSelectedCards()), "Red,Chuck");
    EXPECT_FALSE(swapper.HasChanges());

    // Both in one row reorder it, which is no change of the selection.
    swapper.Swap(Bird("Red"), Bird("Chuck"));
    EXPECT_EQ(Ids(swapper.GetSelectedCards()), "Chuck,Red");
    EXPECT_FALSE(swapper.HasChanges());

    try {
        swapper.Swap(Bird("Red"), Bird("Stella"));
        FAIL() << "no error";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_EQ(error.Message(), "Can't find card with id Stella");
    }
    EXPECT_EQ(Ids(swapper.GetSelectedCards()), "Chuck,Red");
}

struct RecordingPopupView final : IDeckPopupView {
    explicit RecordingPopupView(Log log) : log(std::move(log)) {}
    Runtime::Task<void> Show() override {
        log->push_back("show");
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> BackAfterTween() override {
        log->push_back("back");
        return Runtime::CompletedTask();
    }
    void SetLayout(const std::string& name) override { layout = name; }
    void SetActiveCancelOperationButtons(bool active) override { cancelShown = active; }
    void SetFlockPowerInfoButtonCallback(std::function<Runtime::Task<void>()> handler) override {
        flockPower = std::move(handler);
    }
    void SetPresenter(std::weak_ptr<IDeckPopupPresenter>) override {}
    Log log;
    std::string layout;
    bool cancelShown = true;
    std::function<Runtime::Task<void>()> flockPower;
};

struct PowerLabel final : IDeckPowerView {
    void SetDeckPower(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

// The power of a deck: 1000 for every card whose id starts with "Big", 1 for the others.
struct CountingPower final : BuildYourDeck::IDeckPowerCalculator {
    int32_t CalculatePower(const std::vector<Card>& deck) override {
        int32_t power = 0;
        for (const auto& card : deck) power += card.Id.rfind("Big", 0) == 0 ? 1000 : 1;
        return power;
    }
};

struct LoggedLauncher final : Social::IInfoPopupLauncher {
    LoggedLauncher(Log log, std::string name) : log(std::move(log)), name(std::move(name)) {}
    Runtime::Task<void> Launch(bool first) override {
        log->push_back(name + (first ? " first time" : ""));
        return Runtime::CompletedTask();
    }
    Log log;
    std::string name;
};

struct BirdInfos final : IBirdInfoPopupLauncher {
    explicit BirdInfos(Log log) : log(std::move(log)) {}
    Runtime::Task<void> Launch(std::string id) override {
        log->push_back("bird info " + id);
        return Runtime::CompletedTask();
    }
    Log log;
};

struct SavedDeck final : BuildYourDeck::IDeckRepository {
    explicit SavedDeck(Log log) : log(std::move(log)) {}
    BuildYourDeck::Deck Load() override { return {}; }
    void Save(const BuildYourDeck::Deck& deck) override { log->push_back("save " + Ids(deck.Cards)); }
    Log log;
};

// Top row Red, BigChuck; bottom row Bomb, Stella (locked), BigMatilda.
class DeckPopupPresenterTest : public ::testing::Test {
protected:
    DeckPopupPresenterTest() {
        DeckPresentationController::Presenters top, bottom;
        for (const auto& id : {"Red", "BigChuck"}) {
            cards.emplace_back(Bird(id), static_cast<int32_t>(top.size()));
            top.push_back(cards.back().presenter);
        }
        for (const auto& id : {"Bomb", "Stella", "BigMatilda"}) {
            cards.emplace_back(Bird(id), static_cast<int32_t>(bottom.size()));
            bottom.push_back(cards.back().presenter);
        }
        swapper =
            std::make_shared<CardSelectionSwapper>(Birds({"Red", "BigChuck"}), Birds({"Bomb", "Stella", "BigMatilda"}));
        DeckPopupPresenter::Parts parts;
        parts.View = view;
        parts.Swapper = swapper;
        parts.LockedCardHandler = locked;
        parts.DeckInfoPopupLauncher = std::make_shared<LoggedLauncher>(log, "deck info");
        parts.FlockPowerInfoPopupLauncher = std::make_shared<LoggedLauncher>(log, "flock power info");
        parts.DeckPowerPresenter = std::make_shared<DeckPowerPresenter>(power, std::make_shared<CountingPower>());
        parts.BirdInfoPopupLauncher = std::make_shared<BirdInfos>(log);
        parts.Presentation = std::make_shared<DeckPresentationController>(
            top, bottom, locked, std::make_shared<RecordedWaits>(), std::make_shared<PopupParams>(),
            std::make_shared<TestBus>(), nullptr);
        parts.SelectedDeck = std::make_shared<SavedDeck>(log);
        parts.Configuration = std::make_shared<FixedConfiguration<BuildYourDeckConfiguration>>();
        presenter = std::make_shared<DeckPopupPresenter>(std::move(parts));
        for (auto& card : cards) card.presenter->SetCardPressHandler(presenter.get());
        EXPECT_TRUE(presenter->Show().IsCompletedSuccessfully());
    }

    CardPresenter& Card(const std::string& id) {
        for (auto& card : cards)
            if (card.presenter->GetCard().Id == id) return *card.presenter;
        throw std::runtime_error("no card " + id);
    }
    void Press(const std::string& id) { ASSERT_TRUE(Card(id).OnCardButtonPressed().IsCompletedSuccessfully()); }

    Log log = std::make_shared<std::vector<std::string>>();
    std::vector<TestCard> cards;
    std::shared_ptr<RecordingPopupView> view = std::make_shared<RecordingPopupView>(log);
    std::shared_ptr<PowerLabel> power = std::make_shared<PowerLabel>();
    std::shared_ptr<LockedIds> locked = std::make_shared<LockedIds>(std::vector<std::string>{"Stella"});
    std::shared_ptr<CardSelectionSwapper> swapper;
    std::shared_ptr<DeckPopupPresenter> presenter;
};

TEST_F(DeckPopupPresenterTest, ShowingSetsThePowerTheLayoutAndHidesTheCancelButtons) {
    EXPECT_EQ(power->shown, std::vector<std::string>{"1,001"});
    EXPECT_EQ(view->layout, "SingleHeader");
    EXPECT_FALSE(view->cancelShown);
    EXPECT_EQ(*log, std::vector<std::string>{"show"});
}

TEST_F(DeckPopupPresenterTest, PressingTheSameCardTwiceOrCancellingUndoesThePick) {
    Press("Red");
    EXPECT_EQ(presenter->PendingCard(), &Card("Red"));
    EXPECT_TRUE(view->cancelShown);
    Press("Red");
    EXPECT_EQ(presenter->PendingCard(), nullptr);
    EXPECT_FALSE(view->cancelShown);
    EXPECT_FALSE(swapper->HasChanges());
    EXPECT_EQ(Card("Red").GetCard().Id, "Red");

    Press("BigMatilda");
    ASSERT_TRUE(presenter->OnCancelOperationPressed().IsCompletedSuccessfully());
    EXPECT_EQ(presenter->PendingCard(), nullptr);
    EXPECT_FALSE(view->cancelShown);
    for (auto& card : cards) EXPECT_FLOAT_EQ(card.presenter->Darkening(), 1.0f);
    // A cancel with nothing picked does nothing.
    EXPECT_TRUE(presenter->OnCancelOperationPressed().IsCompletedSuccessfully());
}

TEST_F(DeckPopupPresenterTest, AnExchangeFromEitherRowSwapsTheRowsAndUpdatesThePower) {
    Press("BigMatilda");
    Press("Red");
    EXPECT_EQ(Ids(swapper->GetSelectedCards()), "BigMatilda,BigChuck");
    EXPECT_EQ(Ids(swapper->GetUnselectedCards()), "Bomb,Stella,Red");
    EXPECT_EQ(Card("BigMatilda").GetCardIndex(), 0) << "the top presenter now shows the bottom card";
    EXPECT_EQ(power->shown.back(), "2,000");
    EXPECT_FALSE(view->cancelShown);
    EXPECT_TRUE(swapper->HasChanges());

    // And back again, from the top row this time.
    Press("BigMatilda");
    Press("Red");
    EXPECT_EQ(Ids(swapper->GetSelectedCards()), "Red,BigChuck");
    EXPECT_FALSE(swapper->HasChanges());
}

TEST_F(DeckPopupPresenterTest, TheFlockPowerButtonSavesAChangedDeckBeforeItsPopupOpens) {
    ASSERT_TRUE(view->flockPower);
    ASSERT_TRUE(view->flockPower().IsCompletedSuccessfully());
    EXPECT_EQ(log->back(), "flock power info") << "nothing to save yet";
    Press("Bomb");
    Press("BigChuck");
    log->clear();
    ASSERT_TRUE(view->flockPower().IsCompletedSuccessfully());
    EXPECT_EQ(*log, (std::vector<std::string>{"save Red,Bomb", "flock power info"}));
}

TEST_F(DeckPopupPresenterTest, ALockedCardIsExplainedAndAnInfoPressOpensTheBirdInfo) {
    Press("Stella");
    EXPECT_EQ(locked->advised, std::vector<std::string>{"Stella"});
    EXPECT_EQ(presenter->PendingCard(), nullptr);

    log->clear();
    ASSERT_TRUE(Card("Bomb").OnInfoButtonPressed().IsCompletedSuccessfully());
    EXPECT_EQ(*log, std::vector<std::string>{"bird info Bomb"});
}

TEST_F(DeckPopupPresenterTest, BackCompletesTheClosingSignalThenPlaysTheBackAnimation) {
    auto closing = presenter->WaitUntilClosingAsync();
    EXPECT_FALSE(closing.IsCompleted());
    ASSERT_TRUE(presenter->OnBackButtonPressed().IsCompletedSuccessfully());
    EXPECT_TRUE(closing.IsCompletedSuccessfully());
    EXPECT_EQ(log->back(), "back");
    ASSERT_TRUE(presenter->ShowInfoPopup(true).IsCompletedSuccessfully());
    EXPECT_EQ(log->back(), "deck info first time");
}

}  // namespace
}  // namespace Brask::Tezra::Flock
