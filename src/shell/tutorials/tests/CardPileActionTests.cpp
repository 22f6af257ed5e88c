// The card-pile step over a running run's hand and dealer.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/ports/player/PlayerServices.h"
#include "commons/system/ServiceLocator.h"
#include "game/birds/ShootableEvents.h"
#include "game/deck/tests/HandTestSupport.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "shell/tutorials/AutomationContext.h"
#include "shell/tutorials/AutomationPlan.h"
#include "shell/tutorials/CardPileAction.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::StartScreen {
namespace {

// The player's collection as a plain map: an identifier that is not in it gives null, which stands
// for a card the player does not own. Listing by type gives nothing, so only lookups by identifier
// are useful here.
class OwnedCards final : public Cards::IGameCardRepository {
public:
    std::vector<std::shared_ptr<Cards::Card>> GetCards(Cards::CardTypes) override { return {}; }
    std::shared_ptr<Cards::Card> GetCard(const std::string& identifier) override {
        // Uses find because indexing the map would insert a null card for every name that is asked
        // for.
        auto found = cards.find(identifier);
        return found == cards.end() ? nullptr : found->second;
    }
    std::map<std::string, std::shared_ptr<Cards::Card>> cards;
};

class CardPileActionTestsPlayer final : public Tezra::Player::IPlayerController {
public:
    std::string CustomerId() const override { return "unknown"; }
    std::shared_ptr<Tezra::Player::IGameCardRepository> CardRepository() override { return cards; }
    // Kept as the concrete type so that tests can fill the map, while callers see only the
    // repository interface.
    std::shared_ptr<OwnedCards> cards = std::make_shared<OwnedCards>();
};

class CardPileActionTest : public Run::Testing::HandTest {
protected:
    // The locator is process-wide, so the destructor takes the player out again. Registering works
    // here because the member is already initialised when the constructor's body runs.
    CardPileActionTest() { ::ServiceLocator<Tezra::Player::IPlayerController>::SetService(player); }
    ~CardPileActionTest() override { ::ServiceLocator<Tezra::Player::IPlayerController>::SetService(nullptr); }

    // A full hand of three over a draw pile of one (the deck is shuffled).
    Run::Hand* FullHand() {
        // One card more than the hand holds. Which of the four stays in the draw pile is up to the
        // shuffle, so the tests read the identifiers back instead of assuming them.
        Deal({"DarEzid", "PinkBird", "ZoruDevu", "VudariZizu"});
        Run::Hand* hand = MakeHand(3);
        StartRun();
        // Full, with its rightmost card selected.
        for (int i = 0; i < 200 && !(hand->IsHandFull() && hand->GetSelectedCard()); ++i) loop.Step(kFrame);
        // The wait ends after 200 frames whether or not the hand is ready, so a test that depends
        // on it checks again.
        return hand;
    }

    // The arguments go into the settings as a plan would write them: `cards` is a comma-separated
    // list, `move` is a "$" name read from the context or plain text, and "hand" is the context
    // key of the hand.
    std::shared_ptr<CardPileAction> Step(const std::string& cards, const std::string& selectable,
                                         const std::string& move) {
        auto action = std::make_shared<CardPileAction>();
        action->HandComponent = "hand";
        action->CardName = cards;
        action->SelectableCard = selectable;
        action->MoveCardToDrawPile = move;
        return action;
    }

    // Slots without a card view are skipped, so positions count views and not slots. With the
    // middle one of three slots empty, the second flag belongs to the third slot.
    std::vector<bool> Deactivated(const Run::Hand& hand) const {
        std::vector<bool> flags;
        for (int32_t i = 0; i < static_cast<int32_t>(hand.Slots().size()); ++i) {
            if (Run::CardVisual* view = View(hand, i)) flags.push_back(view->IsDeactivated());
        }
        return flags;
    }

    std::shared_ptr<CardPileActionTestsPlayer> player = std::make_shared<CardPileActionTestsPlayer>();
    // Stays empty: a context needs a plan, but the tests call the step's methods themselves.
    AutomationPlan plan;
};

TEST_F(CardPileActionTest, MovingPutsTheHandsFirstCardBackOnceAndTheNamedDrawPileCardOnTop) {
    Run::Hand* hand = FullHand();
    ASSERT_TRUE(hand->IsHandFull() && hand->GetSelectedCard());
    // Taken before Enter, which removes a card from the hand; later checks refer to these
    // positions.
    const std::vector<std::string> before = HandIds(*hand);
    AutomationContext context(plan);
    context.Set("hand", Engine::Ref<Engine::Component>(hand));
    context.Set("move", true);
    ASSERT_EQ(dealer->GetCardsInDrawPile().size(), 1u);
    const std::string inDrawPile = dealer->GetCardsInDrawPile().front()->CardTemplateIdentifier();
    // Names one card from the draw pile and one from the hand. The blanks around the comma must be
    // trimmed for either to be recognised.
    auto action = Step(inDrawPile + " , " + before[1], before[1], "$move");
    action->Enter(context);

    // One card went back, only for the card that was in the draw pile; that card is on top (last).
    const std::vector<std::string> pile = Cardgame::Testing::Ids(dealer->GetCardsInDrawPile());
    // A pile holding only D becomes A, D: the hand's first card A goes underneath, and D stays at
    // the end, where the next draw takes it. Moving a card for both names would leave three cards.
    EXPECT_EQ(pile, (std::vector<std::string>{before[0], inDrawPile}));
    loop.Step(kFrame);  // the returned card's view goes at the end of the frame
    EXPECT_EQ(hand->NumberOfCardsInHand(), 2);
    // The selectable card alone stays active.
    const std::vector<std::string> after = HandIds(*hand);
    // True means deactivated, so only the entry of before[1] is expected to be false.
    std::vector<bool> expected;
    for (const auto& id : after) expected.push_back(id != before[1]);
    EXPECT_EQ(Deactivated(*hand), expected);

    // Waiting for a bird on the slingshot; every fired bird clears the selection until disposal.
    EXPECT_EQ(action->Update(0.02f, context), AutomationAction::Status::InProgress);
    bus->Send(Run::ShootableAttachedEventArgs{});
    // Finishing does not end the step's listening; the shot sent next still clears the selection.
    EXPECT_EQ(action->Update(0.02f, context), AutomationAction::Status::Finished);
    bus->Send(Run::ShootableFiredEventArgs{});
    EXPECT_EQ(Deactivated(*hand), std::vector<bool>(after.size(), false));
    static_cast<AutomationAction&>(*action).Dispose();
    // A selection made after the disposal has to survive the next shot, which shows that the step
    // no longer listens.
    hand->SetSelectableCard(after[0]);
    bus->Send(Run::ShootableFiredEventArgs{});
    std::vector<bool> stillSelected;
    for (const auto& id : after) stillSelected.push_back(id != after[0]);
    EXPECT_EQ(Deactivated(*hand), stillSelected);
}

TEST_F(CardPileActionTest, WithoutMovingAHandCardGoesOnTopAndAnOwnedSelectableCardIsTheOnlySelectableOne) {
    Run::Hand* hand = FullHand();
    const std::vector<std::string> before = HandIds(*hand);
    // Ownership is put in place before Enter, because a selectable card is looked up in the
    // player's collection.
    player->cards->cards[before[2]] = Run::Testing::PlayableCard(before[2]);
    AutomationContext context(plan);
    context.Set("hand", Engine::Ref<Engine::Component>(hand));
    // "no" is not a "$" name: the flag counts as false.
    auto action = Step(before[2], before[2], "no");
    action->Enter(context);
    EXPECT_EQ(hand->NumberOfCardsInHand(), 3);
    // In the hand the top is index 0, while the draw pile's top is its last entry. The card only
    // changes places, so the count stays at 3.
    EXPECT_EQ(HandIds(*hand)[0], before[2]);
    EXPECT_FALSE(Deactivated(*hand)[0]);
    EXPECT_TRUE(Deactivated(*hand)[1]);
    EXPECT_TRUE(Deactivated(*hand)[2]);
}

TEST_F(CardPileActionTest, AMissingCardPatchesTheSelectableCardInOrLogsThatThePlayerDoesNotOwnIt) {
    Run::Hand* hand = FullHand();
    AutomationContext context(plan);
    context.Set("hand", Engine::Ref<Engine::Component>(hand));
    {
        // "Nowhere" is in neither the hand nor the pile, so the step turns to the selectable card,
        // and an unowned one leaves the draw pile at its single card.
        TestSupport::ExpectLoggedErrors expected("Player does not own Absent");
        Step("Nowhere", "Absent", "no")->Enter(context);
    }
    EXPECT_EQ(dealer->GetCardsInDrawPile().size(), 1u);
    player->cards->cards["MagicPig"] = Run::Testing::PlayableCard("MagicPig");
    Step("Nowhere", "MagicPig", "no")->Enter(context);
    // This card was never dealt. Owning it is enough for the step to put it into the draw pile.
    EXPECT_NE(dealer->GetDrawPileCardByName("MagicPig"), nullptr);
}

TEST_F(CardPileActionTest, BadSettingsFailTheEnterAndAMissingHandDoesNothing) {
    Run::Hand* hand = FullHand();
    const std::vector<std::string> before = HandIds(*hand);
    AutomationContext context(plan);
    context.Set("hand", Engine::Ref<Engine::Component>(hand));
    context.Set("notAFlag", std::string("yes"));
    const std::string inDrawPile = dealer->GetCardsInDrawPile().front()->CardTemplateIdentifier();
    // In turn: no card names, an empty flag, a "$" name that holds a component instead of text,
    // and a "$" flag that holds text instead of a bool. Plain text such as "no" is accepted as a
    // flag and means false.
    EXPECT_ANY_THROW(Step("", "", "no")->Enter(context));
    EXPECT_ANY_THROW(Step("PinkBird", "", "")->Enter(context));
    EXPECT_ANY_THROW(Step("$hand", "", "no")->Enter(context));
    EXPECT_ANY_THROW(Step(inDrawPile, "", "$notAFlag")->Enter(context));
    auto handless = Step(before[0], "", "no");
    handless->HandComponent = "nothing";
    handless->Enter(context);
    // Also covers the four failed calls above: none of them changed the hand before throwing.
    EXPECT_EQ(HandIds(*hand), before);
    // Without a hand the step still waits for a bird on the slingshot, so it does not finish by
    // itself.
    EXPECT_EQ(handless->Update(0.02f, context), AutomationAction::Status::InProgress);
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen
