/*
 * Follows an extra card from the decision to award it to the card used in a run. The reward
 * controller judges whether a source can give its card, names the bird or the replacement reward,
 * and passes additions to ExtraCardInventory, which turns stored entries into run cards.
 * ExtraCardsFixture builds both on the same fakes, so a change to its season, cards or
 * rule-breaking values reaches objects that already exist. The sprite helper is tested on its own,
 * first with text in memory and finally with the table in the source tree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bootstrap/testing/FakeServerTime.h"
#include "competitive/bootcamp/ExtraCardInventory.h"
#include "competitive/bootcamp/ExtraCardRewards.h"
#include "game/birds/rulebreaking/RuleBreakingConfiguration.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "game/deck/tests/RuleBreakingFakes.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/PlayerBirdQueries.h"
#include "player/sections/competitive/PersistentExtraCardsData.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "rewards/core/RewardData.h"
#include "runtime/json/JsonValue.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"
#include "tezra/BuildPaths.h"
#include "ui/ports/flock/CardNames.h"

namespace Brask::Tezra::ScoreTournament {
namespace {

using ExtraCardRewardsTestsSource = GameServer::Common::Models::Rewards::ExtraCardSource;
namespace Costumes = GameServer::Common::Models::Costumes;

class SeasonInfo final : public Competitive::ITournamentInformationProvider {
public:
    // One switch for both the tournament and the season. The start date stays empty, so inventory
    // validation has no date by which to drop cards.
    bool seasonOn = true;
    std::optional<Runtime::DateTime> GetCurrentTournamentStartDate() override { return std::nullopt; }
    std::optional<Runtime::DateTime> GetCurrentTournamentEndDate() override { return std::nullopt; }
    bool IsCurrentTournamentActive() override { return seasonOn; }
    bool IsCurrentSeasonOutsideGracePeriod() override { return seasonOn; }
};

class AnyBird final : public Costumes::IBirdIdRepository {
public:
    std::vector<Costumes::BirdId> Get() override { return {}; }
    std::vector<Costumes::BirdId> Get(Costumes::BirdType type) override {
        if (type == Costumes::BirdType::Core) return {Costumes::BirdId{"RedBird"}, Costumes::BirdId{"Bomb"}};
        return {Costumes::BirdId{"Lyssa"}};
    }
};

class UnlockedBirds final : public Player::IPlayerUnlockedBirds {
public:
    // Holds both birds that DayBirds can name, so by default the day's bird is unlocked for either
    // daily source.
    std::vector<std::string> unlocked{"RedBird", "Lyssa"};
    bool UnlockedBird(const std::string& bird) override {
        return std::find(unlocked.begin(), unlocked.end(), bird) != unlocked.end();
    }
};

class DayBirds final : public IDailyCardIdentityProvider {
public:
    std::string GetIdentityBySource(ExtraCardRewardsTestsSource source) override {
        return source == ExtraCardRewardsTestsSource::DailyChallenge ? "RedBird" : "Lyssa";
    }
};

class OwnedCards final : public Cards::IGameCardRepository {
public:
    std::map<std::string, std::shared_ptr<Cards::Card>> cards;
    std::vector<std::shared_ptr<Cards::Card>> GetCards(Cards::CardTypes) override { return {}; }
    std::shared_ptr<Cards::Card> GetCard(const std::string& identifier) override {
        // Uses find because operator[] would insert an empty entry for a missing bird. The null
        // result stands for a card that the player does not own.
        auto found = cards.find(identifier);
        return found == cards.end() ? nullptr : found->second;
    }
};

// The inventory is built in its member initialiser from clock and season, so these must stay
// declared above it. The members below it are used by Controller() alone, which runs once the
// fixture is complete.
struct ExtraCardsFixture {
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<SeasonInfo> season = std::make_shared<SeasonInfo>();
    std::shared_ptr<Competitive::PersistentExtraCardsData> section =
        std::make_shared<Competitive::PersistentExtraCardsData>();
    std::shared_ptr<OwnedCards> owned = std::make_shared<OwnedCards>();
    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<
        Gameplay::RuleBreaking::RuleBreakingConfiguration>>
        ruleBreakingValues = std::make_shared<Commons::Configuration::Testing::FakeConfigurationDataProvider<
            Gameplay::RuleBreaking::RuleBreakingConfiguration>>();
    std::shared_ptr<ExtraCardInventory> inventory = MakeInventory();
    std::shared_ptr<UnlockedBirds> unlocked = std::make_shared<UnlockedBirds>();
    std::shared_ptr<Configuration::TweakDataConfiguration> tweak =
        std::make_shared<Configuration::TweakDataConfiguration>();
    bool bootcampUnlocked = true;

    std::shared_ptr<ExtraCardInventory> MakeInventory() {
        ExtraCardInventory::Services services;
        services.Section = [this] { return section; };
        services.SaveToLocalStorage = [] {};
        services.ServerTime = clock;
        services.TournamentInformation = season;
        services.BirdIds = std::make_shared<AnyBird>();
        services.Cards = [this] { return owned; };
        // Makes a new provider on each call over the same shared values, so a test can switch
        // rule-breaking after the inventory was built.
        services.RuleBreaking = [this] {
            return std::make_shared<Gameplay::RuleBreaking::RuleBreakingConfigurationProvider>(ruleBreakingValues);
        };
        return std::make_shared<ExtraCardInventory>(std::move(services));
    }
    // Returns a new controller by value, but all of them share the fixture's inventory. The
    // callbacks capture this, so a controller must not outlive its fixture.
    ExtraCardRewardController Controller() {
        ExtraCardRewardController::Services services;
        services.UnlockedBirds = unlocked;
        services.Identities = std::make_shared<DayBirds>();
        services.TweakData = [this] { return tweak; };
        services.Inventory = inventory;
        services.Tournament = season;
        services.IsFeatureUnlocked = [this](FeatureUnlock::FeatureUnlock feature) {
            // Any other feature counts as locked whatever the flag says, so a controller asking
            // for the wrong one would find no card available.
            return feature == FeatureUnlock::FeatureUnlock::AquilorsBootcamp && bootcampUnlocked;
        };
        return ExtraCardRewardController(std::move(services));
    }
};

TEST(ExtraCardRewardController, AClanBattleCardIsNeverAvailableAndEachSourceHasItsReplacement) {
    ExtraCardsFixture f;
    f.tweak->AqbDailyExtraCardRewardReplacement.insert_or_assign(
        "RewardType", Runtime::Json::JsonValue(nlohmann::ordered_json("Gems")));
    f.tweak->AqbClanBattleExtraCardRewardReplacement.insert_or_assign(
        "RewardType", Runtime::Json::JsonValue(nlohmann::ordered_json("Coins")));
    ExtraCardRewardController controller = f.Controller();
    Rewards::RewardData clanData;
    // For a clan battle the bird comes from the reward's own "Identifier" entry and not from the
    // day's birds. Empty data gives an empty name and no exception.
    clanData.insert_or_assign("Identifier", Rewards::Box("RedBird"));
    EXPECT_EQ(controller.GetExtraCardIdentity(ExtraCardRewardsTestsSource::ClanBattle, clanData), "RedBird");
    EXPECT_EQ(controller.GetExtraCardIdentity(ExtraCardRewardsTestsSource::ClanBattle, {}), "");
    // The fixture's defaults meet the other conditions: bootcamp open, RedBird unlocked, season
    // running. The source alone makes this false.
    EXPECT_FALSE(controller.IsAqbExtraCardRewardAvailable(ExtraCardRewardsTestsSource::ClanBattle, clanData));
    EXPECT_FALSE(controller.IsReplaceableForDcGrxRuleBreakingEvent(ExtraCardRewardsTestsSource::DailyChallenge));
    // A missing entry or one that is not a string gives an empty text, so a failed lookup shows up
    // as a mismatch and not as a null access.
    auto text = [](const Rewards::RewardData& data) {
        auto found = data.find("RewardType");
        auto value = found == data.end() ? nullptr : found->second.As<std::string>();
        return value ? *value : std::string();
    };
    EXPECT_EQ(text(controller.GetAqbExtraCardRewardReplacement(ExtraCardRewardsTestsSource::ClanBattle)), "Coins");
    // GruntharPanic has no replacement of its own and shares the daily one, which is where "Gems"
    // was set.
    EXPECT_EQ(text(controller.GetAqbExtraCardRewardReplacement(ExtraCardRewardsTestsSource::GruntharPanic)), "Gems");
    EXPECT_THROW(controller.GetDailyExtraCardIdentity(ExtraCardRewardsTestsSource::ClanBattle),
                 Runtime::ArgumentException);
}

TEST(ExtraCardRewardController, ADailyCardNeedsTheBootcampTheDaysBirdAndARunningSeason) {
    struct Case {
        const char* name;
        bool bootcamp;
        bool birdUnlocked;
        bool season;
        bool available;
    };
    // After the first row, each row takes away one condition, so each is proved necessary by
    // itself.
    for (const Case& c :
         {Case{"all met", true, true, true, true}, Case{"bootcamp locked", false, true, true, false},
          Case{"bird locked", true, false, true, false}, Case{"season over", true, true, false, false}}) {
        SCOPED_TRACE(c.name);
        ExtraCardsFixture f;
        f.bootcampUnlocked = c.bootcamp;
        // Empties the whole list, which locks RedBird and Lyssa together and makes the answers for
        // DailyChallenge and GruntharPanic change alike.
        if (!c.birdUnlocked) f.unlocked->unlocked.clear();
        f.season->seasonOn = c.season;
        ExtraCardRewardController controller = f.Controller();
        EXPECT_EQ(controller.IsDailyAqbExtraCardRewardAvailable(ExtraCardRewardsTestsSource::DailyChallenge),
                  c.available);
        EXPECT_EQ(controller.IsAqbExtraCardRewardAvailable(ExtraCardRewardsTestsSource::GruntharPanic, {}),
                  c.available);
        // Reports the bare unlock without the other conditions: it stays true in the rows where
        // the bird is locked or the season is over.
        EXPECT_EQ(controller.IsFeatureUnlocked(FeatureUnlock::FeatureUnlock::AquilorsBootcamp), c.bootcamp);
    }
    // Additions go to the inventory.
    ExtraCardsFixture f;
    // The controller is a temporary that is gone after this statement. The card is still found
    // because it was stored in the inventory that the fixture shares.
    f.Controller().AddExtraCardRuleBreaking("Lyssa", ExtraCardRewardsTestsSource::GruntharPanic);
    ASSERT_EQ(f.inventory->GetExtraCardData().size(), 1u);
    EXPECT_TRUE(f.inventory->GetExtraCardData()[0].HasRuleBreaking);
}

TEST(ExtraCardInventoryRunCards, RuleBreakingCardsBecomeTheBootcampsCopyOnlyWhileItsRuleBreakingIsOn) {
    ExtraCardsFixture f;
    auto redTemplate = Cardgame::Testing::MakeTemplate("RedBird", Cardgame::Testing::Kind::Bird);
    redTemplate->NameKey = "Red-Name";
    redTemplate->ShootableTemplatePath = "Birds/Red";
    f.owned->cards["RedBird"] = std::make_shared<Cards::Card>(redTemplate, 5, 0, &Cardgame::Testing::Configuration());
    auto lyssaTemplate = Cardgame::Testing::MakeTemplate("Lyssa", Cardgame::Testing::Kind::Guest);
    lyssaTemplate->ShootableTemplatePath = "Birds/Lyssa";
    f.owned->cards["Lyssa"] = std::make_shared<Cards::Card>(lyssaTemplate, 5, 0, &Cardgame::Testing::Configuration());
    // One card with the rule-breaking flag and one without, so a single call to GetExtraCards
    // covers both ways of building a run card.
    f.inventory->AddExtraCardRuleBreaking("RedBird", ExtraCardRewardsTestsSource::DailyChallenge);
    f.inventory->AddExtraCard("Lyssa", ExtraCardRewardsTestsSource::GruntharPanic);
    // A reference into the shared values: switching it in the loop below changes what the
    // inventory finds without rebuilding anything.
    auto& feature = f.ruleBreakingValues->value.RuleBreakingFeatures["AquilorsBootcamp"];
    feature.RuleBreakingBirds["RedBird"].PrefabPath = "RuleBreaking/RedBird";

    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        feature.IsRuleBreakingEnabled = on;
        const auto cards = f.inventory->GetExtraCards();
        ASSERT_EQ(cards.size(), 2u);
        EXPECT_EQ(cards[0]->CardTemplateIdentifier(), "RedBird");
        EXPECT_EQ(cards[0]->NameKey(), "Red-Name");
        // The stored flag alone is not enough. With the feature off, RedBird keeps its template's
        // "Birds/Red" and reports no rule-breaking; with it on, the path comes from the feature's
        // PrefabPath while name and level limit stay.
        EXPECT_EQ(cards[0]->ShootableTemplatePath(), on ? "RuleBreaking/RedBird" : "Birds/Red");
        EXPECT_EQ(cards[0]->HasRuleBreaking(), on);
        EXPECT_EQ(cards[0]->MaxLevel(), 5);
        // Shared pointers compare by address, so this demands the very same object and not an
        // equal copy.
        EXPECT_EQ(cards[1], f.owned->cards["Lyssa"]) << "a plain card is the player's own";
    }
    // A bird the player has no card of is left out.
    f.owned->cards.erase("Lyssa");
    ::TestSupport::ExpectLoggedErrors expected("No card for the extra card's bird Lyssa");
    EXPECT_EQ(f.inventory->GetExtraCards().size(), 1u);
}

TEST(ExtraCardSpriteHelper, TheIndexIsReadOnceAndAnUnknownBirdLogsAndHasNoSprite) {
    int loads = 0;
    // Counts its calls. Two lookups follow, one of them for an unknown bird, and the count must
    // still be one: a miss does not cause another load.
    ExtraCardSpriteHelper sprites([&loads]() -> std::optional<std::string> {
        ++loads;
        return std::string(R"({"SpriteItems":[{"BirdIdentifier":"RedBird","SpriteKey":"ExtraCard_Red"}]})");
    });
    EXPECT_EQ(sprites.GetSpriteNameByIdentifier("RedBird"), "ExtraCard_Red");
    {
        ::TestSupport::ExpectLoggedErrors expected(
            "Can't find an extra card sprite for identifier Bomb. Please add it to "
            "ExtraCard/ExtraCardSpriteConfiguration");
        EXPECT_EQ(sprites.GetSpriteNameByIdentifier("Bomb"), "");
    }
    EXPECT_EQ(loads, 1);

    // The text loads but cannot be parsed as JSON. The caller gets an empty name, as for an
    // unknown bird, and no exception.
    ExtraCardSpriteHelper unreadable([]() -> std::optional<std::string> { return std::string("{not json"); });
    ::TestSupport::ExpectLoggedErrors expected;
    EXPECT_EQ(unreadable.GetSpriteNameByIdentifier("RedBird"), "");
}

// The shipped sprite table names an extra card for every built-in bird, each its own.
TEST(ExtraCardSpriteHelper, TheShippedTableHasADistinctSpriteForEveryBird) {
    // Reads the real file from the source tree, so the test needs that tree when it runs. The
    // resource path has no extension, hence the added ".json". A file that can't be opened gives
    // nullopt, and the check in the loop then reports the birds by name.
    ExtraCardSpriteHelper sprites([]() -> std::optional<std::string> {
        std::ifstream file(std::string(TEZRA_SOURCE_DIR "/assets/") + ExtraCardSpriteConfiguration::kResourcePath +
                           ".json");
        if (!file) return std::nullopt;
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    });
    using Flock::CardNames;
    std::set<std::string> keys;
    for (const char* bird :
         {CardNames::DarEzid, CardNames::ZoruDevu, CardNames::VudariZizu, CardNames::DazizOvev, CardNames::PurpleBird,
          CardNames::RadirEvar, CardNames::BrumbleBird, CardNames::PinkBird, CardNames::GreenBird,
          CardNames::OrangeBird, CardNames::SnortleyBird, CardNames::LyssaBird}) {
        const std::string key = sprites.GetSpriteNameByIdentifier(bird);
        EXPECT_FALSE(key.empty()) << bird;
        // The set merges equal names, so two birds with one sprite would leave 11 entries and fail
        // the count below. A bird added to the list needs that count raised with it.
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), 12u);
}

}  // namespace
}  // namespace Brask::Tezra::ScoreTournament
