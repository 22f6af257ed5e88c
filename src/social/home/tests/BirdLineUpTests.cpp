/*
 * Checks how BirdLineUpProvider fills a row of a requested size: birds of the deck first, then
 * birds of the catalogue until the row is full. A deck whose ids can be swapped and a fixed
 * catalogue feed the provider, so the expected rows follow from the ids alone. The second test
 * asks for costume parts and checks that they come in the same row order.
 */
#include <gtest/gtest.h>

#include "flock/deck/DeckRepositories.h"
#include "game/deck/birds/BirdHelpers.h"
#include "social/home/BirdLineUp.h"
#include "ui/ports/costumes/CostumeController.h"

namespace Brask::Tezra::Social::Home {
namespace {

class BirdLineUpTestsFixedDeck final : public BuildYourDeck::IReadOnlyDeckRepository {
public:
    BuildYourDeck::Deck Load() override {
        BuildYourDeck::Deck deck;
        for (const auto& id : ids) deck.Cards.push_back({id, BuildYourDeck::CardType::Bird});
        return deck;
    }
    std::vector<std::string> ids;
};

class BirdLineUpTestsCatalogue final : public Birds::IBirdIdentifierConfigurationAdapter {
public:
    // The order matters: a deck given as fir, ash, elm has to come back as ash, elm, fir, the
    // order of this list.
    std::vector<std::string> GetAllBirds() override { return {"ash", "birch", "cedar", "elm", "fir", "oak"}; }
    std::vector<std::string> GetCoreBirds() override { return GetAllBirds(); }
    std::vector<std::string> GetGuestBirds() override { return {}; }
};

TEST(BirdLineUpTests, TheDeckComesFirstInCatalogueOrderThenTheOtherBirds) {
    auto deck = std::make_shared<BirdLineUpTestsFixedDeck>();
    BirdLineUpProvider provider(deck, std::make_shared<BirdLineUpTestsCatalogue>(), nullptr);
    const struct {
        std::vector<std::string> deck;
        int32_t size;
        std::vector<std::string> expected;
    } cases[] = {
        {{"fir", "ash", "elm"}, 5, {"ash", "elm", "fir", "birch", "cedar"}},
        {{"fir", "ash", "elm"}, 2, {"ash", "elm"}},
        {{"stranger", "cedar", "cedar"}, 3, {"stranger", "cedar", "ash"}},  // unknown first, once each
        {{"ash"}, 0, {}},
        {{"ash"}, -1, {}},
    };
    for (const auto& c : cases) {
        // One provider serves all the cases, so the expectations hold only if it loads the deck
        // again on each call.
        deck->ids = c.deck;
        // For size 5 the three deck birds are followed by birch and cedar, the first catalogue
        // birds not yet in the row. Sizes 0 and -1 both give an empty row.
        EXPECT_EQ(provider.GetBirdIds(c.size), c.expected) << c.size;
    }
}

TEST(BirdLineUpTests, EachBirdOfTheRowComesWithItsEquippedPart) {
    class Wardrobe final : public Costumes::IEquippedCostumeProvider {
    public:
        Costumes::CostumePartId GetEquippedPartForBird(const std::string& birdId) override {
            Costumes::CostumePartId part;
            // The id is the one field set, which lets the test read the row order back from the
            // parts.
            part.BirdId = birdId;
            return part;
        }
        Costumes::CustomizationInfo LoadPlayerOwnedCustomizationsFor(const Costumes::CostumePartId&) override {
            return {};
        }
    };
    auto deck = std::make_shared<BirdLineUpTestsFixedDeck>();
    deck->ids = {"elm"};
    BirdLineUpProvider provider(deck, std::make_shared<BirdLineUpTestsCatalogue>(), std::make_shared<Wardrobe>());
    const auto parts = provider.GetCostumePartsForBirds(2);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].BirdId, "elm");
    EXPECT_EQ(parts[1].BirdId, "ash");
}

}  // namespace
}  // namespace Brask::Tezra::Social::Home
