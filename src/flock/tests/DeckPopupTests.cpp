/*
 * Tests how cards are exchanged between the selected deck and the row below it, first on the
 * swapper that holds both lists and then on the popup presenter that drives it. A press travels
 * from a card presenter to the popup presenter, which keeps the first pick pending and, on the
 * second, exchanges the cards on screen and in the swapper. View, launchers and deck repository
 * write into one shared log, so the order of events across them can be checked. The fakes finish
 * their tasks at once, which lets the tests run without waiting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/localization/ILocale.h"
#include "flock/deck/BirdInfoPopup.h"
#include "flock/deck/DeckPopup.h"
#include "flock/ports/social/InfoPopups.h"
#include "flock/tests/DeckPresentationTestSupport.h"
#include "flock/tests/FlockTestSupport.h"
#include "runtime/Exception.h"
#include "runtime/text/CultureInfo.h"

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

// Joins the ids with commas in row order, so one string comparison checks content and order
// together. The card type is not included, and an empty row gives an empty text.
std::string DeckPopupTestsIds(const std::vector<Card>& cards) {
    std::string text;
    for (const auto& card : cards) text += (text.empty() ? "" : ",") + card.Id;
    return text;
}

TEST(CardSelectionSwapperTest, RowsWithADuplicateCardAreRefusedWithBothRowsNamed) {
    try {
        // DarEzid stands in both rows. Catching the error by hand allows its message to be
        // compared, which must list both rows in full.
        CardSelectionSwapper swapper(Birds({"DarEzid", "ZoruDevu"}), Birds({"VudariZizu", "DarEzid"}));
        FAIL() << "no error";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_EQ(error.Message(),
                  "Selected list (DarEzid,ZoruDevu) and unselected list (VudariZizu,DarEzid) contain duplicate cards");
    }
    // A repeat within a single row is refused as well, even when the other row is empty.
    EXPECT_THROW(CardSelectionSwapper(Birds({"DarEzid", "DarEzid"}), {}), Runtime::ArgumentException);
    // The same id as a spell is another card.
    EXPECT_NO_THROW(CardSelectionSwapper({Bird("DarEzid")}, {Card{"DarEzid", CardType::Spell}}));
}

TEST(CardSelectionSwapperTest, SwapsExchangePlacesAndASwapBackLeavesNoChanges) {
    CardSelectionSwapper swapper(Birds({"DarEzid", "ZoruDevu"}), Birds({"VudariZizu", "DazizOvev"}));
    // Each card takes the exact slot of the other: DazizOvev moves from the second place below to
    // the first place above, and DarEzid goes the opposite way.
    swapper.Swap(Bird("DazizOvev"), Bird("DarEzid"));
    EXPECT_EQ(DeckPopupTestsIds(swapper.GetSelectedCards()), "DazizOvev,ZoruDevu");
    EXPECT_EQ(DeckPopupTestsIds(swapper.GetUnselectedCards()), "VudariZizu,DarEzid");
    EXPECT_TRUE(swapper.HasChanges());
    swapper.Swap(Bird("DarEzid"), Bird("DazizOvev"));
    EXPECT_EQ(DeckPopupTestsIds(swapper.GetSelectedCards()), "DarEzid,ZoruDevu");
    // HasChanges compares the selection with the one at the start and does not count swaps, so
    // undoing a swap by hand clears it.
    EXPECT_FALSE(swapper.HasChanges());

    // Both in one row reorder it, which is no change of the selection.
    swapper.Swap(Bird("DarEzid"), Bird("ZoruDevu"));
    EXPECT_EQ(DeckPopupTestsIds(swapper.GetSelectedCards()), "ZoruDevu,DarEzid");
    EXPECT_FALSE(swapper.HasChanges());

    try {
        swapper.Swap(Bird("DarEzid"), Bird("LyssaBird"));
        FAIL() << "no error";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_EQ(error.Message(), "Can't find card with id LyssaBird");
    }
    // DarEzid exists and only LyssaBird does not, so the rows staying as they were shows that both
    // cards are looked up before either one moves.
    EXPECT_EQ(DeckPopupTestsIds(swapper.GetSelectedCards()), "ZoruDevu,DarEzid");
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
        // Kept so that a test can press the button by calling the handler.
        flockPower = std::move(handler);
    }
    void SetPresenter(std::weak_ptr<IDeckPopupPresenter>) override {}
    Log log;
    std::string layout;
    // Starts true, so that the presenter's first call to hide the buttons makes a difference a
    // test can see.
    bool cancelShown = true;
    std::function<Runtime::Task<void>()> flockPower;
};

// Writes numbers as a locale of its own would, so that the label shows whose form it is.
struct HashLocale final : Frameworks::Localization::ILocale {
    std::string ConvertNumberToString(int32_t number) override { return "#" + std::to_string(number); }
    std::string CurrentLocale() override { return "en_US"; }
    Frameworks::Localization::SupportedLanguage GetLanguage() override {
        return Frameworks::Localization::SupportedLanguage::English;
    }
    const Runtime::CultureInfo& GetCultureInfo() override { return Runtime::CultureInfo::InvariantCulture(); }
};

struct PowerLabel final : IDeckPowerView {
    void SetDeckPower(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

// The power of a deck: 1000 for every card whose id starts with "Big", 1 for the others.
struct CountingPower final : BuildYourDeck::IDeckPowerCalculator {
    int32_t CalculatePower(const std::vector<Card>& deck) override {
        int32_t power = 0;
        // rfind with start position 0 can only match at the beginning, which makes it a prefix
        // test. DarEzid with BigZoruDevu gives 1 + 1000 = 1001.
        for (const auto& card : deck) power += card.Id.rfind("Big", 0) == 0 ? 1000 : 1;
        return power;
    }
};

struct LoggedLauncher final : Social::IInfoPopupLauncher {
    LoggedLauncher(Log log, std::string name) : log(std::move(log)), name(std::move(name)) {}
    Runtime::Task<void> Launch(bool first) override {
        // The flag becomes part of the entry: Launch(true) on the deck launcher logs "deck info
        // first time".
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
    // Loading gives an empty deck; the rows in these tests come from the swapper instead.
    BuildYourDeck::Deck Load() override { return {}; }
    void Save(const BuildYourDeck::Deck& deck) override { log->push_back("save " + DeckPopupTestsIds(deck.Cards)); }
    Log log;
};

// Top row DarEzid, BigZoruDevu; bottom row VudariZizu, LyssaBird (locked), BigDazizOvev.
class DeckPopupPresenterTest : public ::testing::Test {
protected:
    DeckPopupPresenterTest() {
        DeckPresentationController::Presenters top, bottom;
        for (const auto& id : {"DarEzid", "BigZoruDevu"}) {
            // The row's size before the push serves as the card's index, so each row counts from
            // 0: the top one 0 and 1, the bottom one 0 to 2.
            cards.emplace_back(Bird(id), static_cast<int32_t>(top.size()));
            top.push_back(cards.back().presenter);
        }
        for (const auto& id : {"VudariZizu", "LyssaBird", "BigDazizOvev"}) {
            cards.emplace_back(Bird(id), static_cast<int32_t>(bottom.size()));
            bottom.push_back(cards.back().presenter);
        }
        // The swapper and the card presenters each keep their own picture of the rows. Both must
        // start with the same ids in the same order, or an exchange would show one deck and save
        // another.
        swapper = std::make_shared<CardSelectionSwapper>(Birds({"DarEzid", "BigZoruDevu"}),
                                                         Birds({"VudariZizu", "LyssaBird", "BigDazizOvev"}));
        DeckPopupPresenter::Parts parts;
        parts.View = view;
        parts.Swapper = swapper;
        parts.LockedCardHandler = locked;
        parts.DeckInfoPopupLauncher = std::make_shared<LoggedLauncher>(log, "deck info");
        parts.FlockPowerInfoPopupLauncher = std::make_shared<LoggedLauncher>(log, "flock power info");
        parts.DeckPowerPresenter = std::make_shared<DeckPowerPresenter>(power, std::make_shared<CountingPower>(),
                                                                        std::make_shared<HashLocale>());
        parts.BirdInfoPopupLauncher = std::make_shared<BirdInfos>(log);
        // Receives the same lock handler as the popup presenter, so both agree on which cards are
        // locked.
        parts.Presentation = std::make_shared<DeckPresentationController>(
            top, bottom, locked, std::make_shared<RecordedWaits>(), std::make_shared<PopupParams>(),
            std::make_shared<TestBus>(), nullptr);
        parts.SelectedDeck = std::make_shared<SavedDeck>(log);
        parts.Configuration = std::make_shared<FakeConfigurationDataProvider<BuildYourDeckConfiguration>>();
        presenter = std::make_shared<DeckPopupPresenter>(std::move(parts));
        // The cards exist before the popup presenter, so the handler is attached afterwards. It is
        // a raw pointer, and the fixture's presenter member keeps its target alive.
        for (auto& card : cards) card.presenter->SetCardPressHandler(presenter.get());
        // Each test therefore starts with an open popup and "show" already in the log. EXPECT is
        // used because a fatal googletest assertion returns from its function, which a constructor
        // does not allow.
        EXPECT_TRUE(presenter->Show().IsCompletedSuccessfully());
    }

    // Searches by the card a presenter shows at the moment. After an exchange the same id leads to
    // a different presenter, so a reference obtained earlier may show another card by then. An
    // unknown id throws, since there is no reference to return.
    CardPresenter& Card(const std::string& id) {
        for (auto& card : cards)
            if (card.presenter->GetCard().Id == id) return *card.presenter;
        throw std::runtime_error("no card " + id);
    }
    // A failing ASSERT leaves only this helper; the test that called it carries on.
    void Press(const std::string& id) { ASSERT_TRUE(Card(id).OnCardButtonPressed().IsCompletedSuccessfully()); }

    Log log = std::make_shared<std::vector<std::string>>();
    std::vector<TestCard> cards;
    std::shared_ptr<RecordingPopupView> view = std::make_shared<RecordingPopupView>(log);
    std::shared_ptr<PowerLabel> power = std::make_shared<PowerLabel>();
    std::shared_ptr<LockedIds> locked = std::make_shared<LockedIds>(std::vector<std::string>{"LyssaBird"});
    std::shared_ptr<CardSelectionSwapper> swapper;
    std::shared_ptr<DeckPopupPresenter> presenter;
};

TEST_F(DeckPopupPresenterTest, ShowingSetsThePowerTheLayoutAndHidesTheCancelButtons) {
    // A single entry means the power is written once while the popup opens, not once per card.
    EXPECT_EQ(power->shown, std::vector<std::string>{"#1001"}) << "in the locale's number form";
    EXPECT_EQ(view->layout, "SingleHeader");
    EXPECT_FALSE(view->cancelShown);
    EXPECT_EQ(*log, std::vector<std::string>{"show"});
}

TEST_F(DeckPopupPresenterTest, PressingTheSameCardTwiceOrCancellingUndoesThePick) {
    Press("DarEzid");
    // Compares addresses, so the pending card must be the very presenter that was pressed.
    EXPECT_EQ(presenter->PendingCard(), &Card("DarEzid"));
    EXPECT_TRUE(view->cancelShown);
    Press("DarEzid");
    EXPECT_EQ(presenter->PendingCard(), nullptr);
    EXPECT_FALSE(view->cancelShown);
    EXPECT_FALSE(swapper->HasChanges());
    EXPECT_EQ(Card("DarEzid").GetCard().Id, "DarEzid");

    Press("BigDazizOvev");
    ASSERT_TRUE(presenter->OnCancelOperationPressed().IsCompletedSuccessfully());
    EXPECT_EQ(presenter->PendingCard(), nullptr);
    EXPECT_FALSE(view->cancelShown);
    // Checks all five cards, so that no card in either row keeps the look it had during the pick.
    for (auto& card : cards) EXPECT_FLOAT_EQ(card.presenter->Darkening(), 1.0f);
    // A cancel with nothing picked does nothing.
    EXPECT_TRUE(presenter->OnCancelOperationPressed().IsCompletedSuccessfully());
}

TEST_F(DeckPopupPresenterTest, AnExchangeFromEitherRowSwapsTheRowsAndUpdatesThePower) {
    // The pick starts in the bottom row here and in the top row further down, because either order
    // must lead to a valid exchange.
    Press("BigDazizOvev");
    Press("DarEzid");
    EXPECT_EQ(DeckPopupTestsIds(swapper->GetSelectedCards()), "BigDazizOvev,BigZoruDevu");
    EXPECT_EQ(DeckPopupTestsIds(swapper->GetUnselectedCards()), "VudariZizu,LyssaBird,DarEzid");
    EXPECT_EQ(Card("BigDazizOvev").GetCardIndex(), 0) << "the top presenter now shows the bottom card";
    // Both selected ids now start with "Big", so the power is 1000 + 1000.
    EXPECT_EQ(power->shown.back(), "#2000");
    EXPECT_FALSE(view->cancelShown);
    EXPECT_TRUE(swapper->HasChanges());

    // And back again, from the top row this time.
    Press("BigDazizOvev");
    Press("DarEzid");
    EXPECT_EQ(DeckPopupTestsIds(swapper->GetSelectedCards()), "DarEzid,BigZoruDevu");
    EXPECT_FALSE(swapper->HasChanges());
}

TEST_F(DeckPopupPresenterTest, TheFlockPowerButtonSavesAChangedDeckBeforeItsPopupOpens) {
    // Checked first because calling an empty std::function throws.
    ASSERT_TRUE(view->flockPower);
    ASSERT_TRUE(view->flockPower().IsCompletedSuccessfully());
    EXPECT_EQ(log->back(), "flock power info") << "nothing to save yet";
    // VudariZizu takes the second slot of the top row from BigZoruDevu, which is why the deck is
    // saved as DarEzid,VudariZizu.
    Press("VudariZizu");
    Press("BigZoruDevu");
    // Removes the entries so far, so the comparison below covers just this press and proves that
    // saving comes before the popup.
    log->clear();
    ASSERT_TRUE(view->flockPower().IsCompletedSuccessfully());
    EXPECT_EQ(*log, (std::vector<std::string>{"save DarEzid,VudariZizu", "flock power info"}));
}

TEST_F(DeckPopupPresenterTest, ALockedCardIsExplainedAndAnInfoPressOpensTheBirdInfo) {
    // The press is handed to the lock handler and picks nothing, so a locked card can't become the
    // first half of an exchange.
    Press("LyssaBird");
    EXPECT_EQ(locked->advised, std::vector<std::string>{"LyssaBird"});
    EXPECT_EQ(presenter->PendingCard(), nullptr);

    log->clear();
    ASSERT_TRUE(Card("VudariZizu").OnInfoButtonPressed().IsCompletedSuccessfully());
    EXPECT_EQ(*log, std::vector<std::string>{"bird info VudariZizu"});
}

TEST_F(DeckPopupPresenterTest, BackCompletesTheClosingSignalThenPlaysTheBackAnimation) {
    // The signal is taken before the back press, so the test can watch it change from open to
    // completed.
    auto closing = presenter->WaitUntilClosingAsync();
    EXPECT_FALSE(closing.IsCompleted());
    ASSERT_TRUE(presenter->OnBackButtonPressed().IsCompletedSuccessfully());
    EXPECT_TRUE(closing.IsCompletedSuccessfully());
    EXPECT_EQ(log->back(), "back");
    // The true passed here reaches the launcher as its first-time flag, which the log entry makes
    // visible.
    ASSERT_TRUE(presenter->ShowInfoPopup(true).IsCompletedSuccessfully());
    EXPECT_EQ(log->back(), "deck info first time");
}

}  // namespace
}  // namespace Brask::Tezra::Flock
