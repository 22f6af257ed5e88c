/*
 * Exercises two card dealers, one that shuffles and one that keeps the given order, over their
 * draw and discard piles. The fixture supplies a run, an event bus that records redraw events, and
 * spell weights, and builds an initialised dealer from two card lists and a seed. Tests then move
 * cards between piles and compare returned cards, pile contents and recorded events. The end of
 * the draw pile's list is the top for the shuffling dealer, while the ordered dealer deals from
 * the front. Changes to the piles need Initialize first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "game/deck/dealers/CardDealer.h"
#include "game/deck/dealers/RedrawCardsEventArgs.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "game/deck/tests/FakeRun.h"
#include "game/orchestration/events/EventManager.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Cardgame {
namespace {

using Testing::Ids;
using Testing::MakeCard;
using Testing::MakeCards;

using Weights = Runtime::OrderedDictionary<std::string, int32_t>;

struct CardDealerTest : ::testing::Test {
    Testing::FakeRun run;
    GameStates::EventManager bus;
    std::vector<RedrawCardsEventArgs> redraws;
    // BrandSpell is left out on purpose of this table, and one case below relies on an unlisted
    // spell counting as 0.
    Weights weights{{"MagicDuck", 15}, {"Blizzard", 15}, {"Chili", 15}, {"PigInflater", 10}, {"AquilorCaller", 4}};

    void SetUp() override {
        // Keeps a copy of each event in sending order, so tests can check both how many were sent
        // and what they held.
        bus.RegisterHandler<RedrawCardsEventArgs>([this](const RedrawCardsEventArgs& e) { redraws.push_back(e); });
    }

    // The weights are read through a callback to the fixture's member, so a test can replace the
    // table. The dealer gets plain pointers to the bus and run, which outlive it because they
    // belong to the fixture.
    template <class Dealer>
    std::unique_ptr<Dealer> Make(const std::vector<CardPtr>& draw, const std::vector<CardPtr>& discard,
                                 int32_t seed = 7) {
        auto dealer = std::make_unique<Dealer>(&bus, [this] { return weights; });
        dealer->Initialize(draw, discard, seed, &run);
        return dealer;
    }
};

TEST_F(CardDealerTest, SameSeedAndCardsInAnyOrderGiveTheSameDeck) {
    const auto cards = MakeCards({"ZoruDevu", "DarEzid", "Chili", "VudariZizu", "Blizzard", "DazizOvev"});
    std::vector<CardPtr> reversed(cards.rbegin(), cards.rend());
    auto a = Make<ShuffleCardDealer>(cards, {});
    auto b = Make<ShuffleCardDealer>(reversed, {});
    // Both piles hold the same card objects, so equality covers identity as well as order. It can
    // hold for reversed input only if the cards are put in a fixed order before the seeded
    // shuffle.
    EXPECT_EQ(a->GetCardsInDrawPile(), b->GetCardsInDrawPile());
    EXPECT_EQ(Ids(cards)[0], "ZoruDevu") << "the caller's list keeps its order";
}

TEST_F(CardDealerTest, IdentifierCollationIgnoresCaseFirstThenPutsLowerCaseFirst) {
    // Plain byte order would fail here: it puts Blizzard before blizzard, and chilis after
    // ZoruDevu. Ignoring case first places chilis after Chili and before DarEzid; case then
    // decides only between names that are otherwise equal.
    const char* const ordered[] = {"AquilorCaller", "blizzard", "Blizzard", "Chili", "chilis", "DarEzid", "ZoruDevu"};
    for (size_t i = 0; i + 1 < std::size(ordered); ++i) {
        EXPECT_TRUE(CompareIdentifiers(ordered[i], ordered[i + 1])) << ordered[i] << " < " << ordered[i + 1];
        EXPECT_FALSE(CompareIdentifiers(ordered[i + 1], ordered[i])) << ordered[i + 1];
    }
    // A name must not sort before itself, since a sort needs a strict ordering.
    EXPECT_FALSE(CompareIdentifiers("Chili", "Chili"));
}

TEST_F(CardDealerTest, RedrawReportsWhatWasAskedAndKeepsBorrowedCardsOut) {
    auto dealer = Make<ShuffleCardDealer>(MakeCards({"DarEzid"}), {});
    const CardPtr borrowed = MakeCard("ZoruDevu");
    dealer->DiscardCard(borrowed);
    // Set once the card is already in the discard pile. The redraw then takes it out and reports
    // it but does not put it in the draw pile, so the draw pile stays at 1 and the discard pile
    // falls to 0.
    borrowed->IsBorrowed = true;
    const auto redrawn = dealer->RedrawCards(3, 0.0f, false, false, true, "", true);
    EXPECT_EQ(redrawn, std::vector<CardPtr>{borrowed});
    ASSERT_EQ(redraws.size(), 1u);
    // This is the number asked for, 3, and not the single card that was found.
    EXPECT_EQ(redraws[0].NumberOfCards, 3);
    EXPECT_EQ(redraws[0].RedrawnCards, std::vector<CardPtr>{borrowed});
    EXPECT_TRUE(redraws[0].PushCameraBackToSlingshot);
    EXPECT_TRUE(redraws[0].FromDestructometer);
    EXPECT_EQ(redraws[0].NumberOfCardsInDrawPile, 1);
    EXPECT_EQ(Ids(dealer->GetCardsInDrawPile()), std::vector<std::string>{"DarEzid"});
    EXPECT_EQ(dealer->CountCardsDiscarded(), 0);

    // The discard pile is empty by now, so the result is empty and the event count stays at 1.
    EXPECT_TRUE(dealer->RedrawCards(2, 0.0f, false, false, false, "", false).empty());
    EXPECT_EQ(redraws.size(), 1u) << "nothing redrawn, no event";
}

TEST_F(CardDealerTest, PrioritisedRedrawPutsEveryMatchOnTop) {
    auto dealer = Make<ShuffleCardDealer>(MakeCards({"ZoruDevu", "VudariZizu"}), {});
    const auto discarded = MakeCards({"DarEzid", "Chili", "DarEzid"});
    for (const auto& card : discarded) dealer->DiscardCard(card);
    // Two cards are asked for and two match the identifier, so Chili is passed over. The matches
    // come back in the order they were discarded and sit at the end of the draw pile.
    const auto redrawn = dealer->RedrawCards(2, 0.0f, false, false, false, "DarEzid", false);
    EXPECT_EQ(redrawn, (std::vector<CardPtr>{discarded[0], discarded[2]}));
    const auto& draw = dealer->GetCardsInDrawPile();
    EXPECT_EQ((std::vector<CardPtr>{draw.end() - 2, draw.end()}), (std::vector<CardPtr>{discarded[0], discarded[2]}));
}

TEST_F(CardDealerTest, EachZoruDevuDiscardRemovesOneBlizzard) {
    auto dealer = Make<ShuffleCardDealer>({}, MakeCards({"Blizzard", "Chili", "Blizzard"}));
    dealer->DiscardCard(MakeCard("ZoruDevu"));
    // Three spells minus one Blizzard leaves Chili and one Blizzard; the discarded bird is not
    // counted.
    EXPECT_EQ(dealer->CountCardsOfTypes(false, false, true, true), 2);
    dealer->DiscardCard(MakeCard("zorudevu"));
    EXPECT_EQ(dealer->CountCardsOfTypes(false, false, true, true), 2) << "the identifier is compared exactly";
    dealer->DiscardCard(MakeCard("ZoruDevu"));
    // Both Blizzards are gone, so the pile holds Chili and the three discarded birds, including
    // the lower case one that removed nothing.
    EXPECT_EQ(Ids(dealer->GetCardsInDiscardPile()).size(), 4u);
    EXPECT_EQ(dealer->GetDiscardedCardByName("blizzard"), nullptr);
}

TEST_F(CardDealerTest, SpellSwapNeedsTwoRedrawableSpells) {
    auto dealer = Make<ShuffleCardDealer>({}, MakeCards({"Chili", "DarEzid"}));
    // One spell and one bird are not enough, as the bird does not count. Adding Blizzard makes two
    // spells.
    EXPECT_FALSE(dealer->CanRetrySpellSwap());
    dealer->DiscardCard(MakeCard("Blizzard"));
    EXPECT_TRUE(dealer->CanRetrySpellSwap());
}

TEST_F(CardDealerTest, WeightedProposalAlwaysDrawsOneInteger) {
    struct Case {
        const char* what;
        std::vector<std::string> discard;
        const char* current;
        const char* expected;
    };
    // Each case leaves at most one spell that can win, so the expected answer does not depend on
    // the seed. In the third, BrandSpell weighs 0 and MagicDuck 15, so MagicDuck takes the whole
    // range.
    const Case cases[] = {
        {"only the current spell's cards: none", {"Chili", "Chili", "DarEzid"}, "Chili", nullptr},
        {"empty pile: none", {}, nullptr, nullptr},
        {"an unweighted spell counts 0", {"BrandSpell", "MagicDuck"}, nullptr, "MagicDuck"},
        {"the current one is skipped", {"Chili", "Blizzard"}, "Chili", "Blizzard"},
    };
    for (const auto& c : cases) {
        // Shared with the dealer, so the test can see afterwards how far the generator has moved.
        auto random = std::make_shared<DeckRandom>(11);
        ShuffleCardDealer dealer(&bus, [this] { return weights; });
        dealer.Initialize({}, {}, random, &run);  // empty piles: the set-up draws nothing
        for (const auto& card : MakeCards(c.discard)) dealer.DiscardCard(card);
        const CardPtr proposal =
            dealer.GetRandomWeightedSpellFromDiscardPile(c.current ? MakeCard(c.current) : nullptr);
        EXPECT_EQ(proposal ? proposal->CardTemplateIdentifier() : "<none>", c.expected ? c.expected : "<none>")
            << c.what;
        // A second generator with the same seed is moved one step. The next values agree only if
        // the proposal also used one step, even when it proposed nothing; otherwise later draws
        // for that seed would shift.
        DeckRandom reference(11);
        reference.Next();
        EXPECT_EQ(random->Next(), reference.Next()) << c.what << ": exactly one step";
        EXPECT_EQ(dealer.CountCardsDiscarded(), static_cast<int32_t>(c.discard.size())) << "the card stays";
    }
}

TEST_F(CardDealerTest, MissingOrNegativeWeightsAreLoggedAndCountZero) {
    // Chili is negative and the other two spells are absent, so the weights add up to 0 and
    // nothing can be proposed.
    weights = Weights{{"Chili", -5}};
    std::vector<std::string> errors;
    auto previous = Engine::Debug::SetSink([&](Engine::LogType type, std::string_view message, std::string_view) {
        if (type == Engine::LogType::Error) errors.emplace_back(message);
    });
    auto dealer = Make<ShuffleCardDealer>({}, MakeCards({"Chili", "Blizzard", "MagicDuck"}));
    EXPECT_EQ(dealer->GetRandomWeightedSpellFromDiscardPile(nullptr), nullptr);
    // Restored before the ASSERT below, which leaves the test on failure. The sink refers to the
    // local errors list and must not outlive it.
    Engine::Debug::SetSink(previous);
    ASSERT_EQ(errors.size(), 1u) << "one line per call";
    EXPECT_NE(errors[0].find("Chili"), std::string::npos);
    EXPECT_NE(errors[0].find("Blizzard"), std::string::npos);
}

TEST_F(CardDealerTest, LookupsByIdentifierIgnoreCaseExceptOverAllCards) {
    auto dealer = Make<ShuffleCardDealer>(MakeCards({"DarEzid", "Chili"}), MakeCards({"Blizzard"}));
    EXPECT_TRUE(dealer->GetDrawPileCardByName("darezid"));
    // Found despite the case because the card is still in a pile. Clear then also empties the
    // record of all cards, so even the exact name is unknown.
    EXPECT_TRUE(dealer->HasCard("darezid"));
    dealer->Clear();
    EXPECT_FALSE(dealer->HasCard("DarEzid"));
    EXPECT_FALSE(dealer->HasCardsToDraw());

    auto fresh = Make<ShuffleCardDealer>(MakeCards({"DarEzid"}), {});
    // The card is now in neither pile, so HasCard can find it only in the list of all cards given
    // at set-up, and that comparison is exact.
    const CardPtr card = fresh->DrawCardFromDrawPile();
    EXPECT_TRUE(fresh->HasCard("DarEzid")) << "every card given at set-up counts";
    EXPECT_FALSE(fresh->HasCard("darezid"));
    EXPECT_EQ(fresh->RequestCardFromDiscardPile("Chili"), nullptr) << "no redrawable spell discarded";
}

TEST_F(CardDealerTest, RequestFromDiscardPileTakesTheNamedSpellOrARandomOne) {
    auto dealer = Make<ShuffleCardDealer>({}, MakeCards({"DarEzid", "Chili", "Blizzard"}));
    const CardPtr chili = dealer->RequestCardFromDiscardPile("Chili");
    ASSERT_TRUE(chili);
    EXPECT_EQ(chili->CardTemplateIdentifier(), "Chili");
    // Chili has already left the pile, so no name matches and a random draw follows. It takes
    // spells before birds, and Blizzard is the only spell left, so the result is the same for any
    // seed.
    const CardPtr other = dealer->RequestCardFromDiscardPile("chili");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->CardTemplateIdentifier(), "Blizzard") << "the spell step of a random draw";
    EXPECT_EQ(Ids(dealer->GetCardsInDiscardPile()), std::vector<std::string>{"DarEzid"});
    // A requested card goes to the caller and is not placed in the draw pile.
    EXPECT_TRUE(dealer->GetCardsInDrawPile().empty());
}

TEST_F(CardDealerTest, CustomAndExtraCardsGoToRandomPlacesWithOneEvent) {
    auto dealer = Make<ShuffleCardDealer>(MakeCards({"DarEzid"}), {});
    const CardPtr discarded = MakeCard("Chili");
    dealer->DiscardCard(discarded);
    const auto inserted = dealer->DrawCustomCards(MakeCards({"Chili", "MagicDuck"}));
    ASSERT_EQ(inserted.size(), 2u);
    // Compares pointers: the dealer reuses the discarded Chili in place of the new one passed in.
    // With DarEzid and MagicDuck the draw pile then holds 3 cards.
    EXPECT_EQ(inserted[0], discarded) << "the discarded card of that identifier comes back";
    EXPECT_EQ(dealer->CountCardsToDraw(), 3);
    ASSERT_EQ(redraws.size(), 1u);
    EXPECT_EQ(redraws[0].NumberOfCards, 2);
    EXPECT_TRUE(redraws[0].PushCameraBackToSlingshot);

    dealer->DrawExtraCard(MakeCard("PigInflater"));
    ASSERT_EQ(redraws.size(), 2u);
    EXPECT_EQ(redraws[1].NumberOfCards, 1);
    EXPECT_EQ(redraws[1].NumberOfCardsInDrawPile, 4);
}

TEST_F(CardDealerTest, MulliganReportsWhetherTheOldHandIsOnTopAgain) {
    auto dealer = Make<ShuffleCardDealer>(MakeCards({"A", "B"}), {});
    // Two cards: whichever order, both names are on top.
    EXPECT_TRUE(dealer->TryShuffleForMulligan({"A", "B"}));
    // C is not in the deck, so no shuffle can bring it to the top.
    EXPECT_FALSE(dealer->TryShuffleForMulligan({"C"}));
}

TEST_F(CardDealerTest, BeforeInitialisationQueriesAreEmptyAndChangesAreRefused) {
    // Initialize is left out here, and the weight callback is empty. Reads must give empty, null
    // or false, while calls that would change the piles throw.
    ShuffleCardDealer dealer(&bus, {});
    EXPECT_FALSE(dealer.HasCardsToDraw());
    EXPECT_EQ(dealer.DrawCardFromDrawPile(), nullptr);
    EXPECT_FALSE(dealer.HasCard("DarEzid"));
    EXPECT_THROW(dealer.DiscardCard(MakeCard("DarEzid")), Runtime::InvalidOperationException);
    EXPECT_THROW(dealer.RedrawCards(1, 0.0f, false, false, false, "", false), Runtime::InvalidOperationException);
}

TEST_F(CardDealerTest, OrderedDealerDealsFromTheBottom) {
    const auto cards = MakeCards({"ZoruDevu", "DarEzid", "Chili"});
    auto dealer = Make<OrderedCardDealer>(cards, MakeCards({"Blizzard", "DarEzid"}));
    EXPECT_EQ(dealer->GetCardsInDrawPile(), cards) << "kept as given";
    EXPECT_EQ(Ids(dealer->GetCardsInDiscardPile()), (std::vector<std::string>{"Blizzard", "DarEzid"}));

    const CardPtr back = MakeCard("VudariZizu");
    // The added card goes to the far end from where this dealer deals, so it comes out last in the
    // loop below.
    dealer->AddCardToDrawPile(back);
    std::vector<std::string> dealt;
    while (auto card = dealer->DrawCardFromDrawPile()) dealt.push_back(card->CardTemplateIdentifier());
    EXPECT_EQ(dealt, (std::vector<std::string>{"ZoruDevu", "DarEzid", "Chili", "VudariZizu"}));

    // Unlike the shuffling dealer, this one returns the card without removing it; the discard
    // count is still 2 a few lines down.
    EXPECT_EQ(dealer->RequestCardFromDiscardPile("Blizzard"), dealer->GetCardsInDiscardPile()[0]);
    EXPECT_EQ(dealer->RequestCardFromDiscardPile("blizzard"), nullptr);
    EXPECT_EQ(dealer->GetRandomWeightedSpellFromDiscardPile(MakeCard("Blizzard")), nullptr);
    EXPECT_EQ(dealer->CountCardsDiscarded(), 2);

    // Three are asked for but only two are discarded, so both move in pile order. The DarEzid
    // priority has no effect, as Blizzard still comes first.
    const auto redrawn = dealer->RedrawCards(3, 1.0f, true, false, false, "DarEzid", false);
    EXPECT_EQ(Ids(redrawn), (std::vector<std::string>{"Blizzard", "DarEzid"})) << "bottom first, nothing prioritised";
    EXPECT_EQ(Ids(dealer->GetCardsInDrawPile()), (std::vector<std::string>{"Blizzard", "DarEzid"}));
    ASSERT_EQ(redraws.size(), 1u);
    EXPECT_EQ(redraws[0].NumberOfCards, 3);
    EXPECT_TRUE(redraws[0].FromAd);

    // Caught by hand so that the message can be checked too. An exception of another type is not
    // caught here and fails the test.
    try {
        dealer->DrawCustomCards({});
        ADD_FAILURE() << "custom draws are not supported";
    } catch (const Runtime::NotImplementedException& error) {
        EXPECT_STREQ(error.what(), "DrawCustomCards: Not implemented");
    }
}

}  // namespace
}  // namespace Brask::Tezra::Cardgame
