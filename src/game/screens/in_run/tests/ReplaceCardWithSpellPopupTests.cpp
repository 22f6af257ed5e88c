// The replace-card-with-spell popup over a real shuffle dealer: prices by the run's swap count,
// the total reported on leaving, re-swaps that never repeat the spell shown, and no charge
// without a spell to offer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "game/deck/dealers/CardDealer.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "game/deck/views/CardVisual.h"
#include "game/orchestration/pause/PauseEvents.h"
#include "game/screens/in_run/ReplaceCardWithSpellPopup.h"
#include "game/screens/in_run/tests/InRunPopupFakes.h"
#include "player/sections/flock/cards/Card.h"
#include "engine/scene/Transform.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::RunScreens {
namespace {

using Cardgame::Testing::MakeCard;
using Cardgame::Testing::MakeCards;

// Keeps offered spells apart from the card movements, so a test can compare successive offers
// without filtering the log.
struct FakeReplaceView final : IReplaceCardWithSpellPopupView {
    void SetBackButtonLabel(const std::string& text) override { backLabel = text; }
    // The amount is ignored. Tests read the price from the presenter and check here just whether a
    // price or the free label is shown.
    void ShowCost(bool shown, bool free, int32_t) override {
        costShown = shown;
        freeShown = free;
    }
    void EnableReplaceButton(bool enable) override { replaceEnabled = enable; }
    void HideBorrowedCard() override { log.push_back("hide card"); }
    void ReturnBorrowedCard() override { log.push_back("return card"); }
    void ShowOfferedCard(const std::shared_ptr<Cards::Card>& card, bool withEffect) override {
        // A call without a card is recorded as well, so it would change the number of offers that
        // the tests count.
        offered.push_back(card ? card->CardTemplateIdentifier() : "<none>");
        if (withEffect) log.push_back("effect");
    }
    Engine::Behaviour* RoutineHost() override { return host; }

    Engine::Behaviour* host = nullptr;
    std::string backLabel;
    bool costShown = false;
    bool freeShown = false;
    // Starts enabled, so a test that finds it false knows the presenter disabled the button.
    bool replaceEnabled = true;
    std::vector<std::string> offered;
    std::vector<std::string> log;
};

class ReplaceCardWithSpellPopupTests : public ::testing::Test, protected Testing::InRunServicesFixture {
protected:
    ReplaceCardWithSpellPopupTests() {
        view.host = Engine::GameObject::Create("popup")->AddComponent<Testing::RoutineHost>();
        player->wallet->Gems = 1000;
        // Kept in a list of its own, so the view's log holds nothing but card movements and
        // effects.
        events->RegisterHandler<GameStates::ReplaceWithSpellToggledEventArgs>(
            std::function<void(const GameStates::ReplaceWithSpellToggledEventArgs&)>(
                [this](const auto& e) { toggles.push_back(e.Enabled); }));
    }

    // The discard pile supplies the spells to offer, and the dictionary names the ones that
    // qualify. DarEzid and ZoruDevu are not in it, so a pile of those two offers nothing. Call
    // this before Open, which hands the presenter a raw pointer to the dealer.
    void MakeDealer(const std::vector<std::string>& discard) {
        dealer = std::make_unique<Cardgame::ShuffleCardDealer>(events.get(), [] {
            return Runtime::OrderedDictionary<std::string, int32_t>{{"MagicDuck", 15}, {"Blizzard", 15}, {"Chili", 15}};
        });
        dealer->Initialize({}, MakeCards(discard), 5, &run);
    }
    std::unique_ptr<ReplaceCardWithSpellPopupPresenter> Open() {
        auto presenter = std::make_unique<ReplaceCardWithSpellPopupPresenter>(view, services);
        // A report becomes one string of spell and total, for example "Blizzard 14" after swaps at
        // 5 and 9 gems.
        replaced = presenter->ReplacedCard().Subscribe(
            [this](std::string spell, int32_t gems) { reports.push_back(spell + " " + std::to_string(gems)); });
        presenter->Open(handCard, dealer.get());
        return presenter;
    }
    // Five frames of 0.1 seconds see a paid or free swap through. A press that opens the shop
    // would still be waiting, so those tests press the button directly.
    void Swap(ReplaceCardWithSpellPopupPresenter& presenter) {
        auto operation = presenter.OnReplaceCardPressed();
        loop.RunFrames(5, 0.1);
        EXPECT_TRUE(operation->HasFinished());
    }

    // Before the loop: a popup the loop destroys at teardown still sends its toggled event.
    std::vector<bool> toggles;
    Engine::EngineLoop loop;
    FakeReplaceView view;
    std::unique_ptr<Cardgame::ShuffleCardDealer> dealer;
    std::shared_ptr<Cards::Card> handCard = MakeCard("ZoruDevu");
    std::vector<std::string> reports;
    Runtime::Connection replaced;
};

TEST_F(ReplaceCardWithSpellPopupTests, OpeningAsksTheFirstPriceAndEachSwapTheRunsNextOne) {
    MakeDealer({"Chili", "Blizzard", "MagicDuck"});
    // Two swaps earlier in the run tell the opening price apart from the later ones, which follow
    // the run's count.
    dealer->SetNumberOfSpellSwapsCompleted(2);
    auto presenter = Open();
    // An opening asks the first price, 5, whatever the run's count is.
    EXPECT_EQ(presenter->Cost(), 5);
    EXPECT_EQ(view.backLabel, "Replace-Spell-Popup-Button-Cancel");
    Swap(*presenter);
    // The text ends in a space because the context after the reason is empty here.
    EXPECT_EQ(player->withdrawals, std::vector<std::string>{"5 CardSwap "});
    // The swap raised the run's count from 2 to 3, and 3 selects 20. Counting within this opening
    // alone would have given 9, the price after one swap.
    EXPECT_EQ(presenter->Cost(), 20);
    EXPECT_EQ(dealer->NumberOfSpellSwapsCompleted(), 3);
    // Once a spell has been bought, leaving accepts it, so the button's text key changes from
    // cancel to accept.
    EXPECT_EQ(view.backLabel, "Replace-Spell-Popup-Button-Accept");
    ASSERT_EQ(run.progress.GemsSpent.size(), 1u);
    EXPECT_EQ(run.progress.GemsSpent[0].Category, "CardSwap");
}

TEST_F(ReplaceCardWithSpellPopupTests, TwoSwapsInOneOpeningReportTheirTotalAndTheSecondSpellNeverRepeatingTheFirst) {
    // Chili is in the pile twice, so a re-swap has to exclude the shown spell by name. Excluding
    // one card would leave the other copy on offer.
    MakeDealer({"Chili", "Blizzard", "MagicDuck", "Chili"});
    auto presenter = Open();
    Swap(*presenter);
    Swap(*presenter);
    // The run's count goes from 0 to 1 between the presses, so the second swap costs the second
    // price, 9.
    EXPECT_EQ(player->withdrawals, (std::vector<std::string>{"5 CardSwap ", "9 CardSwap "}));
    ASSERT_EQ(view.offered.size(), 2u);
    EXPECT_NE(view.offered[0], view.offered[1]);
    // A swap reports nothing by itself. The replacement is reported on leaving, when the final
    // spell and the total are known.
    EXPECT_TRUE(reports.empty());
    presenter->OnLeaving();
    // Leaving twice must still give one report, or the same replacement would be passed on twice.
    presenter->OnLeaving();
    // The last spell shown is the one reported, with 5 + 9 = 14 gems for both swaps together.
    EXPECT_EQ(reports, std::vector<std::string>{view.offered[1] + " 14"});
    // The hand's card was replaced, so it must not go back to the hand.
    EXPECT_EQ(std::count(view.log.begin(), view.log.end(), "return card"), 0);
    presenter->TearDown();
    // The presenter sends one toggle when it opens and one when it is torn down. The swaps and the
    // two leaves add none.
    EXPECT_EQ(toggles, (std::vector<bool>{true, false}));
}

TEST_F(ReplaceCardWithSpellPopupTests, RepeatedReSwapsNeverOfferTheSpellOnDisplay) {
    // Five cards but three different names, so names come up again while the spell on display must
    // still be left out.
    MakeDealer({"Chili", "Blizzard", "MagicDuck", "Chili", "Blizzard"});
    tweak->SwapSpellCosts.clear();  // every swap free
    auto presenter = Open();
    EXPECT_TRUE(view.freeShown);
    // Eight swaps are more than the pile has cards, so spells that were offered and replaced must
    // become available again.
    for (int i = 0; i < 8; ++i) Swap(*presenter);
    ASSERT_EQ(view.offered.size(), 8u);
    // Compares neighbours, as the rule covers the spell on display. An earlier spell may return
    // once another has been shown in between.
    for (size_t i = 1; i < view.offered.size(); ++i) EXPECT_NE(view.offered[i], view.offered[i - 1]) << i;
    EXPECT_TRUE(player->withdrawals.empty());
    presenter->OnLeaving();
    // A free replacement is reported too, with a total of 0, so a total of zero does not mean that
    // nothing was swapped.
    EXPECT_EQ(reports, std::vector<std::string>{view.offered.back() + " 0"});
}

TEST_F(ReplaceCardWithSpellPopupTests, WithoutASpellToOfferNoGemsGoAndTheButtonIsDisabled) {
    // Neither card is among the dealer's spells. The wallet still holds 1000 gems, so the missing
    // offer and not the price stops the swap.
    MakeDealer({"DarEzid", "ZoruDevu"});
    auto presenter = Open();
    auto operation = presenter->OnReplaceCardPressed();
    // Finished without a frame, since there is neither a payment nor an effect to wait for.
    EXPECT_TRUE(operation->HasFinished());
    EXPECT_TRUE(player->withdrawals.empty());
    EXPECT_FALSE(view.replaceEnabled);
    EXPECT_FALSE(view.costShown);
    EXPECT_TRUE(view.offered.empty());
    // A press without an offer must not raise the run's count, or later swaps would cost more.
    EXPECT_EQ(dealer->NumberOfSpellSwapsCompleted(), 0);
    presenter->OnLeaving();
    EXPECT_TRUE(reports.empty());
    // Nothing was bought, so leaving returns the hand's card and sends no report.
    EXPECT_EQ(view.log, std::vector<std::string>{"return card"});
}

TEST_F(ReplaceCardWithSpellPopupTests, TooFewGemsOpenTheShopAndThePaidRetryOffersTheSameProposal) {
    MakeDealer({"Chili", "Blizzard", "MagicDuck"});
    // Less than the first price of 5, so the press leads to the shop.
    player->wallet->Gems = 3;
    auto presenter = Open();
    auto operation = presenter->OnReplaceCardPressed();
    EXPECT_EQ(shop->entryPoints,
              std::vector<Shop::IAPScreenEntryPointType>{Shop::IAPScreenEntryPointType::BuyMoreSpellsScreen});
    shop->closed.SetResult();
    // Closing the shop ends the operation without buying. The player has to press again, even with
    // enough gems.
    EXPECT_TRUE(operation->HasFinished());
    EXPECT_TRUE(view.offered.empty());
    player->wallet->Gems = 100;
    Swap(*presenter);
    // The refused press showed no spell and added nothing to the total, so there is one offer and
    // a total of 5 after the paid press.
    EXPECT_EQ(view.offered.size(), 1u);
    EXPECT_EQ(presenter->TotalCost(), 5);
}

// The popup component under the spell tutorial: a free swap to the forced spell, then only the back button.
TEST_F(ReplaceCardWithSpellPopupTests, TheTutorialSwapIsFreeYieldsTheForcedSpellAndLeavesOnlyTheBackButton) {
    MakeDealer({"Chili", "Blizzard", "MagicDuck"});
    auto coordinator = std::make_shared<UI::UICoordinator>();
    auto stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    auto* popup = Engine::GameObject::Create("GUIReplaceCardWithSpell")->AddComponent<GUIReplaceCardWithSpell>();
    auto* back = Engine::GameObject::Create("back")->AddComponent<UI::GUI::Button>();
    // The buttons, the labels and the coordinator are set by hand before Init, which already
    // updates the price label.
    popup->SetBackButton(back);
    auto* replace = Engine::GameObject::Create("replace")->AddComponent<UI::GUI::Button>();
    popup->m_replaceButton = replace;
    popup->m_costLabel = Engine::GameObject::Create("cost")->AddComponent<Engine::Widgets::Label>();
    popup->m_freeLabel = Engine::GameObject::Create("free");
    popup->SetUICoordinator(coordinator);
    auto* handVisual = Engine::GameObject::Create("hand card")->AddComponent<Run::CardVisual>();
    handVisual->Card = handCard;
    // The context carries the hand's card visual and the dealer, and the services are added to it
    // before Init uses them.
    auto context = std::make_shared<GUIReplaceCardWithSpell::InitContext>(handVisual, dealer.get());
    context->Services = services;
    popup->Init(context, *stack);
    // The price is visible after a normal Init, so the checks that follow show that the tutorial
    // setup is what hides it.
    EXPECT_TRUE(popup->m_costLabel->GameObject()->ActiveSelf());

    // Comes after Init, because it replaces the price and the offer that Init has prepared.
    popup->SetupForTutorial("Blizzard");
    EXPECT_FALSE(popup->m_costLabel->GameObject()->ActiveSelf());
    EXPECT_TRUE(popup->m_freeLabel->ActiveSelf());
    EXPECT_EQ(popup->GetNextButtonForTutorialAndDisableTheOther(Tutorials::SpellTutorialStep::SwapSpell),
              replace->Transform());
    // During the swap step neither the back button nor the back key may close the popup, or the
    // player could leave the tutorial without a spell.
    EXPECT_FALSE(back->IsEnabled());
    EXPECT_TRUE(popup->BlockAndroidBackButton());

    // Pressed through the presenter, so the test holds the operation and can check that it
    // finishes.
    auto operation = popup->Presenter()->OnReplaceCardPressed();
    loop.RunFrames(5, 0.1);
    EXPECT_TRUE(operation->HasFinished());
    EXPECT_TRUE(player->withdrawals.empty());
    // Stops the test when no spell is offered, because the next line dereferences it.
    ASSERT_TRUE(popup->Presenter()->OfferedSpell());
    EXPECT_EQ(popup->Presenter()->OfferedSpell()->CardTemplateIdentifier(), "Blizzard");
    EXPECT_EQ(popup->Presenter()->TotalCost(), 0);
    // The tutorial swap is not counted, so it does not raise the price of the player's next swaps
    // in the run.
    EXPECT_EQ(dealer->NumberOfSpellSwapsCompleted(), 0);

    // The confirm step turns the buttons round: back is enabled again and replace is disabled, so
    // a second swap is impossible.
    EXPECT_EQ(popup->GetNextButtonForTutorialAndDisableTheOther(Tutorials::SpellTutorialStep::Confirm),
              back->Transform());
    EXPECT_TRUE(back->IsEnabled());
    EXPECT_FALSE(replace->IsEnabled());
    EXPECT_FALSE(popup->m_costLabel->GameObject()->ActiveSelf());
    // With swapping over, the free label goes as well as the price, since neither applies any
    // longer.
    EXPECT_FALSE(popup->m_freeLabel->ActiveSelf());
    // The last step has no button to point at, so callers must expect null.
    EXPECT_EQ(popup->GetNextButtonForTutorialAndDisableTheOther(Tutorials::SpellTutorialStep::Complete), nullptr);
}

// A component, so it can be attached to an object and set on the popup like a real borrower. It
// logs the calls and moves nothing.
struct FakeBorrower final : Flock::BorrowCardFromOtherPanel {
    void BorrowCard(Deck::ICardVisualView* cardVisual, const std::string& animation) override {
        // Logs the visual's object name, which proves that the popup lends the card from the
        // context and not some other one.
        log.push_back("borrow " + cardVisual->VisualObject()->Name() + " " + animation);
    }
    void ReturnCard(const std::string& animation) override { log.push_back("return " + animation); }
    std::vector<std::string> log;
};

// The popup component lends the hand's card through its borrower on opening and, when nothing was
// bought, gives it back on leaving.
TEST_F(ReplaceCardWithSpellPopupTests, TheHandsCardIsBorrowedOnOpeningAndReturnedWhenNothingWasBought) {
    MakeDealer({"Chili", "Blizzard"});
    auto coordinator = std::make_shared<UI::UICoordinator>();
    auto stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    auto* popup = Engine::GameObject::Create("GUIReplaceCardWithSpell")->AddComponent<GUIReplaceCardWithSpell>();
    auto* borrower = Engine::GameObject::Create("borrower")->AddComponent<FakeBorrower>();
    // Must be set before Init, because the card is borrowed during Init and not when the popup is
    // shown.
    popup->m_borrowCard = borrower;
    popup->SetUICoordinator(coordinator);
    auto* handVisual = Engine::GameObject::Create("hand card")->AddComponent<Run::CardVisual>();
    handVisual->Card = handCard;
    auto context = std::make_shared<GUIReplaceCardWithSpell::InitContext>(handVisual, dealer.get());
    context->Services = services;
    popup->Init(context, *stack);
    // Checked before any Show or frame, so the borrowing has to happen within Init itself.
    EXPECT_EQ(borrower->log, std::vector<std::string>{"borrow hand card CardMoving"});
    // Calls the leaving step directly, without a press or a tween. The card has to be returned
    // within this call, and exactly once.
    popup->BackAfterTween();
    EXPECT_EQ(borrower->log, (std::vector<std::string>{"borrow hand card CardMoving", "return CardMoving"}));
}

}  // namespace
}  // namespace Brask::Tezra::RunScreens
