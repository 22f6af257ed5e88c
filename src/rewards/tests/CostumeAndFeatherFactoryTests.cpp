/*
 * Drives the reward factories for costumes, evolutions, feathers, event currency, food, extra
 * cards, bird keys and duplicate costume coins against in-memory services. The fixture shares its
 * fakes with the factories, so a test steers a result by changing a fake's public data before the
 * next call. Assemble puts the factories into a real RewardFactory, which must exist before a
 * reward is created because the inner factories receive it as an argument. Some tests call an
 * inner factory's Create directly, to pass their own multiplier provider. The checks cover reward
 * type, amount, attached replacement and the exact message of failures.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "rewards/classes/CostumeRewards.h"
#include "rewards/factories/CostumeAndFeatherRewardFactories.h"
#include "rewards/factories/InnerRewardFactories.h"
#include "rewards/factory/RewardFactory.h"
#include "rewards/ports/costumes/DuplicateCostumeCoins.h"
#include "rewards/tests/FakeGameData.h"
#include "rewards/tests/RewardTestSupport.h"
#include "runtime/Exception.h"
#include "server/model/events/EventConfigurations.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

using namespace RewardTesting;
namespace Factories = Rewards::Factories;
namespace Classes = Rewards::Classes;
namespace CostumeModels = Models::Costumes;
using Rewards::UI::IInnerRewardFactory;
using CostumeAndFeatherFactoryTestsPart = Brask::Tezra::Costumes::CostumePartId;

// Plays four costume services at once. Ownership, release, manifest and maxed state are looked up
// by set id alone, so an owned "Pirate" counts as owned whichever bird the part names. Most other
// answers are fixed values.
class CostumeAndFeatherFactoryTestsCostumes final : public ::Brask::Tezra::Costumes::ICostumeController,
                                                    public ::Brask::Tezra::Costumes::ICostumeManifestController,
                                                    public ::Brask::Tezra::Costumes::ICostumeInventoryController,
                                                    public ::Brask::Tezra::Costumes::IEvolutionController {
public:
    float GetScoreMultiplierForSet(const std::string&, bool) override { return 1.0f; }
    std::vector<CostumeAndFeatherFactoryTestsPart> GetPartsAvailableForPlayerByWeight(
        const Runtime::OrderedDictionary<std::string, float>&, ::Brask::Tezra::Player::IPlayerController&,
        float minMultiplier, float, bool) override {
        // The lower multiplier bound, cut to a whole number, is the key: 5.0 and 5.7 both look up
        // entry 5. A key without an entry gives an empty list, not an error.
        auto found = byTier.find(static_cast<int32_t>(minMultiplier));
        return found == byTier.end() ? std::vector<CostumeAndFeatherFactoryTestsPart>{} : found->second;
    }
    std::string GetLocalizedSetName(const std::string& setId, bool) override { return "SetName-" + setId; }
    bool IsSetPurchaseAbleInHatShop(const std::string&) override { return false; }
    bool AreAllCostumesTiersOwned() override { return allTiersOwned; }
    // Membership is inverted here and in IsSetReleased: a set counts as listed and released unless
    // its id was put into notInManifest or unreleased. With both left empty, no request fails for
    // these reasons.
    bool ContainsBirdIdInManifest(const CostumeAndFeatherFactoryTestsPart& part) override {
        return !notInManifest.count(part.SetId);
    }
    std::vector<std::string> GetBirdIdsInManifest(const std::string&) override { return {}; }
    std::shared_ptr<::Brask::Tezra::Costumes::ICostumeSetController> CreateCostumeController(
        const ::Brask::Tezra::Player::TEZRAUser&) override {
        return nullptr;
    }
    std::shared_ptr<::Brask::Tezra::Costumes::ICostumeSlingshotUpgradeController> CreateSlingshotUpgradeController(
        std::shared_ptr<::Brask::Tezra::Commons::Persistence::IPersistentDataProvider<
            ::Brask::Tezra::Costumes::PersistentCostumeData>>) override {
        return nullptr;
    }
    bool IsPartOwned(const CostumeAndFeatherFactoryTestsPart& part) override { return owned.count(part.SetId) > 0; }
    bool IsSetCompleted(const std::string&) override { return false; }
    bool IsSetReleased(const std::string& setId) override { return !unreleased.count(setId); }
    bool IsAnyCostumeOwnedOfSet(const std::string&) override { return false; }
    bool AddHatToInventory(const CostumeAndFeatherFactoryTestsPart&, std::shared_ptr<Rewards::IRewardSourceInfo>,
                           const std::optional<Rewards::RepickInfo>&) override {
        return true;
    }
    CostumeModels::CostumeTierId GetTierIdByCostumeName(const std::string&) override { return {}; }
    CostumeEvolutionTier GetMaxEvolutionTier(const CostumeAndFeatherFactoryTestsPart&) override {
        return CostumeEvolutionTier::Final;
    }
    bool IsMaxEvolutionOwned(const CostumeAndFeatherFactoryTestsPart& part) override {
        return maxed.count(part.SetId) > 0;
    }
    // Reports no owned evolution, yet still fills the out parameter, so a caller that ignores the
    // result reads Basic and not an indeterminate value.
    bool TryGetOwnedEvolution(const CostumeAndFeatherFactoryTestsPart&, CostumeEvolutionTier& tier) override {
        tier = CostumeEvolutionTier::Basic;
        return false;
    }
    // The next evolution is Upgraded for whatever hat is asked. That is the tier an evolution
    // request is expected to get when its data names none.
    bool TryGetNextEvolution(const CostumeAndFeatherFactoryTestsPart&, CostumeEvolutionTier& next) override {
        next = CostumeEvolutionTier::Upgraded;
        return true;
    }
    CostumeEvolutionTier UpgradeCostumeEvolution(const CostumeAndFeatherFactoryTestsPart&) override {
        return CostumeEvolutionTier::Upgraded;
    }
    bool IsEvolutionReleased(const std::string&, CostumeEvolutionTier) override { return true; }

    bool allTiersOwned = false;
    std::map<int32_t, std::vector<CostumeAndFeatherFactoryTestsPart>> byTier;
    std::set<std::string> owned, unreleased, notInManifest, maxed;
};

// Holds the bird ids that exist, which is separate from the birds in the card collections. The
// bird key test depends on that difference: an id listed here without a card is a bird still to be
// earned.
class BirdIds final : public CostumeModels::IBirdIdRepository {
public:
    // Core birds come first, then guests, so the order of the joined list is fixed.
    std::vector<CostumeModels::BirdId> Get() override {
        auto all = Get(CostumeModels::BirdType::Core);
        for (auto& guest : Get(CostumeModels::BirdType::Guest)) all.push_back(guest);
        return all;
    }
    std::vector<CostumeModels::BirdId> Get(CostumeModels::BirdType type) override {
        std::vector<CostumeModels::BirdId> ids;
        // A type other than Core falls through to the guest list.
        for (const std::string& id : type == CostumeModels::BirdType::Core ? core : guest) ids.push_back({id, type});
        return ids;
    }
    std::vector<std::string> core{"DarEzid", "VudariZizu", "birdA"};
    std::vector<std::string> guest{"QuillaBird", "LyssaBird"};
};

class AnyPlayer final : public ::Brask::Tezra::Player::IPlayerController {
public:
    std::string CustomerId() const override { return "player"; }
    std::shared_ptr<::Brask::Tezra::Player::IGameCardRepository> CardRepository() override { return nullptr; }
};

// Unlocking is kept apart from the card collections: birdA has a card in the fixture's core
// collection and is still locked until its id is put in here.
class UnlockedBirds final : public ::Brask::Tezra::Player::IPlayerUnlockedBirds {
public:
    bool UnlockedBird(const std::string& id) override { return unlocked.count(id) > 0; }
    std::set<std::string> unlocked;
};

// The two yes/no questions are backed by the sets below; the event getters return null. A bird
// with a running meter event, or with an expired one the player took part in, is expected to keep
// its feathers even when it is not unlocked.
class FeatherMeters final : public ::Brask::Tezra::Events::IFeatherMeterEventController {
public:
    bool HasRunningEvent(const std::string& id) override { return running.count(id) > 0; }
    bool HasParticipatedExpiredEvent(const std::string& id) override { return expired.count(id) > 0; }
    std::shared_ptr<const ::Brask::Tezra::Events::FeatherMeterEvent> GetRunningEvent(const std::string&) override {
        return nullptr;
    }
    std::shared_ptr<::Brask::Tezra::Events::Content::FeatherMeterEventData> GetEventData(const std::string&) override {
        return nullptr;
    }
    std::shared_ptr<::Brask::Tezra::Events::Content::FeatherMeterEventData> SetEventSeen(
        const ::Brask::Tezra::Events::FeatherMeterEvent&) override {
        return nullptr;
    }
    std::set<std::string> running, expired;
};

// A collection of (template name, tokens), in order.
std::shared_ptr<::Brask::Tezra::Cards::CardSpecificationCollection> CostumeAndFeatherFactoryTestsBirds(
    std::vector<std::pair<std::string, int32_t>> cards) {
    // The order of the cards matters to callers because it decides ties: with equal token counts
    // the first card added is the one chosen.
    auto collection = std::make_shared<::Brask::Tezra::Cards::CardSpecificationCollection>();
    for (auto& [name, tokens] : cards) {
        auto card = std::make_shared<::Brask::Tezra::Cards::CardSpecification>(name, 1);
        card->Tokens = tokens;
        collection->Add(card);
    }
    return collection;
}

// Answers 1 for a type without an entry, so an empty map leaves amounts unchanged. Several types
// can have different factors at once, which shows whether a factory multiplies by the requested
// type or by the type it finally produces.
class Multipliers final : public Rewards::IRewardMultiplierProvider {
public:
    int32_t GetMultiplier(RewardType type) override {
        auto found = factors.find(type);
        return found == factors.end() ? 1 : found->second;
    }
    std::map<RewardType, int32_t> factors;
};

// Fixes a single type and factor at construction; other types get 1.
class Multiplied final : public Rewards::IRewardMultiplierProvider {
public:
    Multiplied(RewardType type, int32_t factor) : m_type(type), m_factor(factor) {}
    int32_t GetMultiplier(RewardType type) override { return type == m_type ? m_factor : 1; }

private:
    RewardType m_type;
    int32_t m_factor;
};

// Wraps the part id the way reward data carries it, as a nested dictionary under "CostumePartId".
// A plain string in that place is rejected with an ArgumentException.
RewardData PartData(const std::string& setId, const std::string& birdId) {
    RewardData data;
    data.insert_or_assign("CostumePartId", Box(::Brask::Tezra::Flock::CostumePartIdDictionary::ToDictionary(
                                               CostumeAndFeatherFactoryTestsPart(setId, birdId))));
    return data;
}

// Keeps a value alive for the statement that takes its address.
inline const RewardData& Keep(const RewardData& data) { return data; }

// Catches E and types derived from it; another exception leaves the helper and fails the test
// through the framework. The message must match in full, and a call that returns without throwing
// is recorded as a failure too.
template <class E>
void ExpectFailure(const std::function<void()>& call, const std::string& message) {
    try {
        call();
        ADD_FAILURE() << "no failure, expected: " << message;
    } catch (const E& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
}

// The factories under test inside a real reward factory, with stubs for the
// kinds they fall back to.
class CostumeAndFeatherFactoryTest : public ::testing::Test {
protected:
    // Adds a StubInnerFactory for each of the three fallback kinds that the given factories do not
    // serve, so that replacements of these kinds have a factory to come from. A kind that is
    // already claimed is left to the factory under test. The list is taken by value, so the
    // additions stay local. Call this before using the factory field, which is null until then.
    void Assemble(std::vector<std::shared_ptr<IInnerRewardFactory>> members) {
        for (RewardType type : {RewardType::BlackPearl, RewardType::RainbowFeathers, RewardType::HardCurrency}) {
            bool served = false;
            for (auto& member : members)
                for (RewardType claimed : member->RewardTypes()) served = served || claimed == type;
            // Appending waits until the loop over members is done, since push_back may reallocate
            // and would invalidate its iterators.
            if (!served) members.push_back(std::make_shared<StubInnerFactory>(std::vector{type}));
        }
        factory = std::make_shared<Rewards::RewardFactory>(std::make_shared<RecordingReplacementController>(), members);
    }

    // The one costumes object fills three of the service roles, so a change to its sets is seen
    // through all of them.
    std::shared_ptr<Factories::CostumeRewardFactory> CostumeFactory() {
        return std::make_shared<Factories::CostumeRewardFactory>(Factories::CostumeRewardFactory::Services{
            gameData, std::make_shared<AnyPlayer>(), costumes, costumes, costumes, birdIds,
            std::make_shared<Code::Helpers::BlackPearlReplacementHelper>(), nullptr});
    }

    std::shared_ptr<Factories::FeatherRewardFactory> FeatherFactory() {
        Factories::FeatherRewardFactory::Services services;
        services.eventController = events;
        services.unlockedBirds = unlocked;
        services.featherMeterEvents = meters;
        // The collections are passed as callbacks that read the fixture's fields when called, so a
        // test can replace core or guest after the factory was built. The callbacks hold this and
        // must not be used once the fixture is gone.
        services.coreBirds = [this] { return core; };
        services.guestBirds = [this] { return guest; };
        // Built while services still holds the callback; after the move below it could be empty.
        services.birdOfTheDay = std::make_shared<Factories::BirdOfTheDayRewardIdentifierProvider>(services.coreBirds);
        return std::make_shared<Factories::FeatherRewardFactory>(
            std::move(services), std::make_shared<Factories::RainbowFeatherRewardFactory>(events, nullptr, nullptr));
    }

    std::shared_ptr<FakeGameData> gameData = std::make_shared<FakeGameData>();
    std::shared_ptr<CostumeAndFeatherFactoryTestsCostumes> costumes =
        std::make_shared<CostumeAndFeatherFactoryTestsCostumes>();
    std::shared_ptr<BirdIds> birdIds = std::make_shared<BirdIds>();
    std::shared_ptr<UnlockedBirds> unlocked = std::make_shared<UnlockedBirds>();
    std::shared_ptr<FeatherMeters> meters = std::make_shared<FeatherMeters>();
    std::shared_ptr<FakeEventController> events = std::make_shared<FakeEventController>();
    // VudariZizu and birdA tie at 12 tokens and VudariZizu comes first, so it is the bird expected
    // from the default choice. The guest QuillaBird has fewer, 3, but does not win, because that
    // choice looks at core birds.
    std::shared_ptr<::Brask::Tezra::Cards::CardSpecificationCollection> core =
        CostumeAndFeatherFactoryTestsBirds({{"DarEzid", 40}, {"VudariZizu", 12}, {"birdA", 12}});
    std::shared_ptr<::Brask::Tezra::Cards::CardSpecificationCollection> guest =
        CostumeAndFeatherFactoryTestsBirds({{"QuillaBird", 3}});
    std::shared_ptr<Rewards::RewardFactory> factory;
};

TEST_F(CostumeAndFeatherFactoryTest, OwnedHatCarriesBlackPearlsThatTheReplacingCallGets) {
    // Of the two payouts, the owned Pirate hat is expected to carry the first, 25.
    gameData->costumes->BlackPearlsDuplicateCostumePayoutPerTier = {25, 50};
    costumes->owned = {"Pirate"};
    Assemble({CostumeFactory()});

    // Both requested kinds produce a Costume reward, and the requested amount 4 is ignored: a hat
    // is one piece. CreateReward leaves the hat in place and attaches the pearls as its
    // replacement.
    for (RewardType requested : {RewardType::Costume, RewardType::DuplicateCostume}) {
        RewardPtr reward =
            factory->CreateReward(requested, 4, RewardSource::LevelPickup, &Keep(PartData("Pirate", "birdA")));
        auto costume = std::dynamic_pointer_cast<Classes::CostumeReward>(reward);
        ASSERT_TRUE(costume);
        EXPECT_EQ(costume->RewardType(), RewardType::Costume);
        EXPECT_EQ(costume->Amount(), 1);
        EXPECT_EQ(costume->CostumePartId(), CostumeAndFeatherFactoryTestsPart("Pirate", "birdA"));
        ASSERT_TRUE(costume->ReplacementReward());
        EXPECT_EQ(costume->ReplacementReward()->RewardType(), RewardType::BlackPearl);
        EXPECT_EQ(costume->ReplacementReward()->Amount(), 25);
    }
    // With the same data, this call hands back the attached pearls instead of the hat.
    RewardPtr pearls = factory->CreateRewardAndApplyReplacements(RewardType::Costume, 1, RewardSource::LevelPickup,
                                                                 &Keep(PartData("Pirate", "birdA")));
    EXPECT_EQ(pearls->RewardType(), RewardType::BlackPearl);

    // Knight is not in the owned set, so its hat comes without a replacement.
    auto fresh = std::dynamic_pointer_cast<Classes::CostumeReward>(
        factory->CreateReward(RewardType::Costume, 1, RewardSource::LevelPickup, &Keep(PartData("Knight", "birdA"))));
    ASSERT_TRUE(fresh);
    EXPECT_FALSE(fresh->ReplacementReward());
}

TEST_F(CostumeAndFeatherFactoryTest, HatRequestsThatCannotBeGrantedAsTheyStand) {
    gameData->costumes->BlackPearlsDuplicateCostumePayoutPerTier = {25};
    // The substitute for an invalid hat is described as JSON values. Its own amount of 30 is used,
    // not the 1 that create asks for.
    gameData->costumes->ReplacementConfigurationForInvalidHatReward = {
        {"RewardType", Runtime::Json::JsonValue(nlohmann::ordered_json("HardCurrency"))},
        {"Amount", Runtime::Json::JsonValue(nlohmann::ordered_json(30))}};
    costumes->notInManifest = {"Ghost"};
    costumes->unreleased = {"Future"};
    Assemble({CostumeFactory()});
    auto create = [&](const RewardData& data) {
        return factory->CreateReward(RewardType::Costume, 1, RewardSource::LevelPickup, &data);
    };

    // A set missing from the manifest is quietly swapped for the configured reward, whereas an
    // unreleased set or an unknown bird id counts as a configuration error and throws.
    RewardPtr replaced = create(PartData("Ghost", "birdA"));
    EXPECT_EQ(replaced->RewardType(), RewardType::HardCurrency);
    EXPECT_EQ(replaced->Amount(), 30);
    ExpectFailure<Runtime::InvalidOperationException>([&] { create(PartData("Future", "birdA")); },
                                                      "Invalid costume reward configuration, Future isn't released.");
    ExpectFailure<Runtime::InvalidOperationException>(
        [&] { create(PartData("Pirate", "Nobody")); },
        "Invalid costume reward configuration, Nobody isn't a valid bird id.");
    // byTier is empty, so a request by tier finds no part and the bird id stays empty. That is why
    // the expected message has two spaces in a row.
    RewardData tier;
    tier.insert_or_assign("Tier", Box(int32_t{5}));
    ExpectFailure<Runtime::InvalidOperationException>([&] { create(tier); },
                                                      "Invalid costume reward configuration,  isn't a valid bird id.");
    ExpectFailure<Runtime::InvalidOperationException>(
        [&] { create({}); }, "Costumes require at least a field of either Tier or CostumePartId");
    // The key is present but holds a string, which gives a different exception type from a missing
    // or invalid part.
    RewardData notADictionary;
    notADictionary.insert_or_assign("CostumePartId", Box("Pirate"));
    ExpectFailure<Runtime::ArgumentException>([&] { create(notADictionary); },
                                              "Expected `CostumePartId` value to be a dictionary");

    costumes->allTiersOwned = true;  // the tier is not even looked at
    // The tier data that threw above now succeeds: with all tiers owned the result is black
    // pearls, 25 from the single payout entry.
    RewardPtr pearls = create(tier);
    EXPECT_EQ(pearls->RewardType(), RewardType::BlackPearl);
    EXPECT_EQ(pearls->Amount(), 25);
}

TEST_F(CostumeAndFeatherFactoryTest, HatUpgradeIsOneEvolutionWithRainbowFeathersForAMaxedHat) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    auto evolution = std::make_shared<Factories::CostumeEvolutionRewardFactory>(
        Factories::CostumeEvolutionRewardFactory::Services{gameData, costumes, costumes, birdIds, nullptr},
        std::make_shared<Factories::RainbowFeatherRewardFactory>(events, nullptr, nullptr));
    // Being maxed is what gives the Pirate upgrade its rainbow feather replacement; Knight is not
    // listed and gets none.
    costumes->maxed = {"Pirate"};
    Assemble({evolution});
    // Create is called directly to put this provider in force. It doubles rainbow feathers and
    // nothing else, so the number of evolutions does not depend on it.
    Multiplied rainbowTimesTwo(RewardType::RainbowFeathers, 2);
    // The capture has to exist before Create runs, or the logged error would be missed.
    LogCapture log;
    RewardPtr reward = evolution->Create(RewardType::CostumeEvolution, 3, PartData("Pirate", "VudariZizu"),
                                         RewardSource::LevelPickup, rainbowTimesTwo, *factory);
    // An amount of 3 is reduced to 1 with a logged error rather than an exception, so the caller
    // still gets a usable reward.
    EXPECT_TRUE(
        log.Contains(Engine::LogType::Error, "CreateCostumeEvolutionReward received amount > 1, using 1 instead."));
    auto upgrade = std::dynamic_pointer_cast<Classes::CostumeEvolutionReward>(reward);
    ASSERT_TRUE(upgrade);
    EXPECT_EQ(upgrade->Amount(), 1);
    EXPECT_EQ(upgrade->TargetEvolutionTier(), CostumeModels::CostumeEvolutionTier::Upgraded);  // the next one
    // The description key names the bird by its own name, not by its id (no table loaded: the key itself).
    EXPECT_EQ(upgrade->RewardDescription(), "Hat-Upgrade-Description-Zipp");
    ASSERT_TRUE(upgrade->ReplacementReward());
    EXPECT_EQ(upgrade->ReplacementReward()->RewardType(), RewardType::RainbowFeathers);
    // The amount is read from the serialized dictionary, where it is boxed and must be unboxed as
    // int32_t.
    EXPECT_EQ(Rewards::Unbox<int32_t>(upgrade->ReplacementReward()->ToDictionary().at("Amount")), 1000);

    // An explicit "Evolution" takes precedence over the next tier, Upgraded, that the costume
    // service would give.
    RewardData named = PartData("Knight", "DarEzid");
    named.insert_or_assign("Evolution", Box("Final"));
    // The word final is special just in class and virtual function declarations, so it can serve
    // as a variable name here.
    auto final = std::dynamic_pointer_cast<Classes::CostumeEvolutionReward>(evolution->Create(
        RewardType::CostumeEvolution, 1, named, RewardSource::LevelPickup, rainbowTimesTwo, *factory));
    EXPECT_EQ(final->TargetEvolutionTier(), CostumeModels::CostumeEvolutionTier::Final);
    EXPECT_FALSE(final->ReplacementReward());
    EXPECT_EQ(final->RewardDescription(), "Hat-Upgrade-Description-Korrin");
    // A known bird that the description names table lacks.
    EXPECT_THROW(evolution->Create(RewardType::CostumeEvolution, 1, PartData("Knight", "birdA"),
                                   RewardSource::LevelPickup, rainbowTimesTwo, *factory),
                 Runtime::KeyNotFoundException);
    // Two requests that must not produce a reward: one without a part id, and one whose bird is
    // not in BirdIds. Pirate being a maxed set, with a replacement at hand, does not rescue the
    // second.
    ExpectFailure<Runtime::InvalidOperationException>(
        [&] {
            evolution->Create(RewardType::CostumeEvolution, 1, {}, RewardSource::LevelPickup, rainbowTimesTwo,
                              *factory);
        },
        "CostumeEvolution data must contain CostumePartId");
    ExpectFailure<Runtime::InvalidOperationException>(
        [&] {
            evolution->Create(RewardType::CostumeEvolution, 1, PartData("Pirate", "Nobody"), RewardSource::LevelPickup,
                              rainbowTimesTwo, *factory);
        },
        "CostumeEvolution part id contains invalid bird id = Nobody");
}

TEST_F(CostumeAndFeatherFactoryTest, FeatherBirdChoice) {
    auto feathers = FeatherFactory();
    Assemble({feathers});
    // birdA stays locked. The two guest birds are not unlocked either and depend on their meter
    // events.
    unlocked->unlocked = {"DarEzid", "VudariZizu"};
    meters->running = {"QuillaBird"};
    meters->expired = {"LyssaBird"};
    struct Case {
        RewardData data;
        std::string bird;
    };
    // Builds reward data from key and value pairs; a repeated key would keep its last value.
    auto with = [](std::initializer_list<std::pair<const char*, Rewards::Object>> entries) {
        RewardData data;
        for (const auto& [key, value] : entries) data.insert_or_assign(key, value);
        return data;
    };
    // IgnoreReplacements bypasses the choice of a bird: the last two rows keep an empty name and
    // the locked birdA, which the second row, without the flag, turns into VudariZizu.
    const Case cases[] = {
        {with({{"Identifier", Box("DarEzid")}}), "DarEzid"},                   // unlocked: kept
        {with({{"Identifier", Box("birdA")}}), "VudariZizu"},                  // locked: fewest tokens, first of equals
        {{}, "VudariZizu"},                                                    // none named
        {with({{"Identifier", Box("QuillaBird")}}), "QuillaBird"},             // its meter event runs
        {with({{"Identifier", Box("LyssaBird")}}), "LyssaBird"},               // joined an expired one
        {with({{"FeatherProviderMode", Box("BirdOfTheDay")}}), "VudariZizu"},  // the fallbacks' data
        {with({{"FeatherProviderMode", Box("NoSuchMode")}}), "VudariZizu"},    // default chooser
        {with({{"IgnoreReplacements", Box(true)}}), ""},                       // kept even empty
        {with({{"IgnoreReplacements", Box(true)}, {"Identifier", Box("birdA")}}), "birdA"},
    };
    for (const Case& c : cases) {
        auto reward = std::dynamic_pointer_cast<Classes::FeatherReward>(
            factory->CreateReward(RewardType::Feathers, 5, RewardSource::LevelPickup, &c.data));
        ASSERT_TRUE(reward) << c.bird;
        EXPECT_EQ(reward->Identifier(), c.bird) << Rewards::RewardDataJson::Serialize(c.data);
        EXPECT_EQ(reward->RawAmount(), 5);
    }
    // The pick is not predictable, so the check accepts the three core birds and the one guest
    // card. LyssaBird is a known id but has no card in either collection, so it is not among them.
    RewardData random = with({{"FeatherProviderMode", Box("Random")}, {"Identifier", Box("birdA")}});
    auto picked = std::dynamic_pointer_cast<Classes::FeatherReward>(
        factory->CreateReward(RewardType::Feathers, 1, RewardSource::LevelPickup, &random));
    EXPECT_TRUE(std::set<std::string>({"DarEzid", "VudariZizu", "birdA", "QuillaBird"}).count(picked->Identifier()));
    // An unknown mode such as NoSuchMode above falls back to the default chooser; this mode name
    // fails instead.
    RewardData lowest = with({{"FeatherProviderMode", Box("LowestBirdInCollection")}});
    ExpectFailure<Runtime::Exception>(
        [&] { factory->CreateReward(RewardType::Feathers, 1, RewardSource::LevelPickup, &lowest); },
        "Invalid feather provider set!");
    // A null core collection is tolerated and leaves a single guest card, so the random pick
    // becomes certain.
    core = nullptr;
    EXPECT_EQ(std::dynamic_pointer_cast<Classes::FeatherReward>(
                  factory->CreateReward(RewardType::Feathers, 1, RewardSource::LevelPickup, &random))
                  ->Identifier(),
              "QuillaBird");
    guest = CostumeAndFeatherFactoryTestsBirds({});  // no bird at all to pick from
    // With core still null and the guest collection empty, the random pick throws rather than
    // returning an empty identifier.
    EXPECT_THROW(factory->CreateReward(RewardType::Feathers, 1, RewardSource::LevelPickup, &random),
                 Runtime::ArgumentOutOfRangeException);
}

TEST_F(CostumeAndFeatherFactoryTest, FeatherSwapEventsAndFixedSources) {
    auto feathers = FeatherFactory();
    Multipliers multipliers;
    // Different factors make the result tell which one was applied: 20 feathers would give 60 by
    // the feather factor, 40 by the rainbow factor and 120 by both.
    multipliers.factors = {{RewardType::Feathers, 3}, {RewardType::RainbowFeathers, 2}};
    Assemble({feathers});
    auto swap = std::make_shared<Models::Events::FeatherSwapEventConfiguration>();
    swap->IsRainbowFeather = true;
    events->events = {MakeEvent(Models::Events::EventType::FeatherSwapEvent, swap, Runtime::DateTime::MaxValue())};

    RewardPtr rainbow = feathers->Create(RewardType::Feathers, 20, {}, RewardSource::HatShop, multipliers, *factory);
    auto rainbowReward = std::dynamic_pointer_cast<Classes::RainbowFeatherReward>(rainbow);
    ASSERT_TRUE(rainbowReward);
    EXPECT_EQ(Rewards::Unbox<int32_t>(rainbowReward->ToDictionary().at("Amount")), 40);  // the rainbow multiplier only

    // These sources keep plain feathers although the swap event is set up. The feather factor
    // still applies, 20 * 3 = 60, and the amount is marked as not mutable.
    for (RewardSource fixed : {RewardSource::SeasonPass, RewardSource::ArenaShop, RewardSource::CostumeChest,
                               RewardSource::SeasonPassEndChest}) {
        auto kept = std::dynamic_pointer_cast<Classes::FeatherReward>(
            feathers->Create(RewardType::Feathers, 20, {}, fixed, multipliers, *factory));
        ASSERT_TRUE(kept) << Runtime::EnumToString(fixed);
        EXPECT_FALSE(kept->MutableAmountEnabled());
        EXPECT_EQ(kept->RawAmount(), 60);
    }
    // The exclusion is nested: ExcludeFeatherSwap sits in a dictionary under ExcludeEvents. For
    // the same HatShop source it prevents the swap, and the amount stays mutable, unlike for the
    // fixed sources above.
    RewardData excluded;
    RewardData flags;
    flags.insert_or_assign("ExcludeFeatherSwap", Box(true));
    excluded.insert_or_assign("ExcludeEvents", Box(flags));
    auto notSwapped = std::dynamic_pointer_cast<Classes::FeatherReward>(
        feathers->Create(RewardType::Feathers, 2, excluded, RewardSource::HatShop, multipliers, *factory));
    ASSERT_TRUE(notSwapped);
    EXPECT_TRUE(notSwapped->MutableAmountEnabled());

    swap->IsRainbowFeather = false;
    swap->BirdIdentifier = "birdA";  // locked: the raw identifier is validated, the bird is the event's
    // The event is made again after both fields of the configuration have changed, so it is built
    // from the new settings.
    events->events = {MakeEvent(Models::Events::EventType::FeatherSwapEvent, swap, Runtime::DateTime::MaxValue())};
    auto swapped = std::dynamic_pointer_cast<Classes::FeatherReward>(
        feathers->Create(RewardType::Feathers, 2, {}, RewardSource::HatShop, multipliers, *factory));
    ASSERT_TRUE(swapped);
    // Two identifiers differ here. Identifier() answers with the event's birdA, while the
    // serialized data holds the bird of the request itself. The request named none, so that one
    // comes from the default choice, VudariZizu with 12 tokens.
    EXPECT_EQ(swapped->Identifier(), "birdA");
    EXPECT_EQ(Rewards::ValueText(swapped->ToDictionary().at("Identifier")), "VudariZizu");
}

TEST(FeatherIdentifierProviderTest, FewestTokensOrTheDefaultBird) {
    // Starts out null. The chooser reads it through the callback, which captures it by reference,
    // so the reassignments below take effect without building a new chooser.
    std::shared_ptr<::Brask::Tezra::Cards::CardSpecificationCollection> birds;
    Factories::BirdOfTheDayRewardIdentifierProvider birdOfTheDayChooser([&] { return birds; });
    // The factory reaches every chooser through the one interface.
    Factories::IFeatherRewardIdentifierProvider& birdOfTheDay = birdOfTheDayChooser;
    // A null collection and an empty one lead to the same default bird, so a caller gets a name
    // even when there are no cards.
    EXPECT_EQ(birdOfTheDay.GetIdentifierForFeatherReward(""), "DarEzid");
    birds = CostumeAndFeatherFactoryTestsBirds({});
    EXPECT_EQ(birdOfTheDay.GetIdentifierForFeatherReward(""), "DarEzid");
    // birdA is asked for but has 9 tokens; the chooser disregards the request and takes the first
    // of the two birds with 4.
    birds = CostumeAndFeatherFactoryTestsBirds({{"birdA", 9}, {"VudariZizu", 4}, {"QuillaBird", 4}});
    EXPECT_EQ(birdOfTheDay.GetIdentifierForFeatherReward("birdA"), "VudariZizu");
}

// The reward classes of reward presentation as plain test rewards.
class PresentationRewards final : public Rewards::Screens::IPresentationRewardClasses {
public:
    // Stores the bird under "Identifier", which lets the test read back the identity the
    // controller supplied. The source and the controller are ignored.
    RewardPtr CreateExtraCardReward(::Brask::Tezra::Competitive::ExtraCardSource, int32_t amount, std::string bird,
                                    std::shared_ptr<::Brask::Tezra::Competitive::IExtraCardRewardController>) override {
        RewardData data;
        data.insert_or_assign("Identifier", Box(bird));
        return std::make_shared<IdentifiedReward>(RewardType::ExtraCard, amount, data);
    }
};

// Two public switches steer the replacement. A source in ruleBreaking turns the card into a
// rule-breaking one, and bootcampAvailable set to false leads to the hard currency data. With
// neither in effect the card is kept, for birdA.
class ExtraCards final : public ::Brask::Tezra::Competitive::IExtraCardRewardController {
public:
    using Source = ::Brask::Tezra::Competitive::ExtraCardSource;
    bool IsReplaceableForDcGrxRuleBreakingEvent(Source source) override { return ruleBreaking.count(source) > 0; }
    bool IsAqbExtraCardRewardAvailable(Source, const RewardData&) override { return bootcampAvailable; }
    RewardData GetAqbExtraCardRewardReplacement(Source) override { return Data("HardCurrency", 9); }
    std::string GetExtraCardIdentity(Source, const RewardData&) override { return "birdA"; }
    void AddExtraCard(const std::string&, Source) override {}
    std::set<Source> ruleBreaking;
    bool bootcampAvailable = true;
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

TEST_F(CostumeAndFeatherFactoryTest, EventCurrencyWithoutAnEventBecomesTheConversionReward) {
    // The test sets up no event, so the currency has nothing to belong to and is converted into
    // the reward type named in the game data.
    auto currency = std::make_shared<Factories::EventCurrencyRewardFactory>(
        gameData, events,
        std::make_shared<FakeConfigurationDataProvider<::Brask::Tezra::Events::EventCurrencyConfiguration>>(), nullptr,
        nullptr);
    Assemble({currency});
    RewardPtr converted = factory->CreateReward(RewardType::EventCurrency, 7, RewardSource::LevelPickup, nullptr);
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->RewardType(), RewardType::RainbowFeathers);
    // 7 units become 14, a factor of 2 from the game data the fixture starts with.
    EXPECT_EQ(converted->Amount(), 14);
    // The setting is read when a reward is created, so the change reaches the factory already
    // built. 3 * 1.5 = 4.5 is expected as 4: the result is not rounded up.
    gameData->tweak->EventCurrencyFallbackMultiplier = 1.5f;
    EXPECT_EQ(factory->CreateReward(RewardType::EventCurrency, 3, RewardSource::LevelPickup, nullptr)->Amount(), 4);
    // An unknown type name yields a null reward, not an exception, so callers have to check the
    // result before using it.
    gameData->tweak->EventCurrencyConversionRewardType = "NoSuchReward";
    EXPECT_FALSE(factory->CreateReward(RewardType::EventCurrency, 7, RewardSource::LevelPickup, nullptr));
}

TEST_F(CostumeAndFeatherFactoryTest, FoodClaimIdsKeepEmptyAndUnreadablePartsAsZero) {
    Factories::FoodRewardFactory food(nullptr, nullptr, nullptr, nullptr);
    Multipliers multipliers;
    // No factory is under test inside the RewardFactory here; it is assembled because Create needs
    // a reference to one, and dereferencing the null field would be undefined.
    Assemble({});
    const Runtime::Guid g1 = Runtime::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    const Runtime::Guid g2 = Runtime::Guid::Parse("7c9e6679-7425-40de-944b-e07fc1f90ae7");
    struct Case {
        std::optional<std::string> claims;
        std::vector<Runtime::Guid> expected;
    };
    // Position matters: the text is split at commas, and an empty or unreadable part becomes the
    // empty id in its place. "g1,,g2" therefore gives three ids with the empty one in the middle.
    // A missing key gives a list with one empty id, not an empty list.
    for (const Case& c : {Case{std::nullopt, {Runtime::Guid::Empty()}},
                          Case{g1.ToString() + ",," + g2.ToString(), {g1, Runtime::Guid::Empty(), g2}},
                          Case{"not-a-guid," + g1.ToString(), {Runtime::Guid::Empty(), g1}}}) {
        RewardData data;
        // nullopt leaves the key out completely, so the first case tests absent data rather than
        // an empty text.
        if (c.claims) data.insert_or_assign("ClaimIds", Box(*c.claims));
        auto reward = std::dynamic_pointer_cast<Rewards::IFoodReward>(
            food.Create(RewardType::Food, 2, data, RewardSource::LevelPickup, multipliers, *factory));
        ASSERT_TRUE(reward);
        EXPECT_EQ(reward->ClaimIds(), c.expected) << c.claims.value_or("(none)");
    }
}

TEST_F(CostumeAndFeatherFactoryTest, ExtraCardSourceDecidesItsReplacement) {
    auto controller = std::make_shared<ExtraCards>();
    auto extraCards =
        std::make_shared<Factories::ExtraCardRewardFactory>(controller, std::make_shared<PresentationRewards>());
    // Assemble adds stubs for its own three fallback kinds, and the rule-breaking card is not
    // among them, so it needs one here.
    Assemble({extraCards, std::make_shared<StubInnerFactory>(std::vector{RewardType::RuleBreakingExtraCard})});
    RewardData data;
    // The source is given as text and matched to the enum value of the same name.
    data.insert_or_assign("Source", Box("GruntharPanic"));
    controller->ruleBreaking = {::Brask::Tezra::Competitive::ExtraCardSource::GruntharPanic};
    // The replacement does not take over the requested amount: 4 cards become 1 rule-breaking
    // card.
    RewardPtr ruleBreaking = factory->CreateReward(RewardType::ExtraCard, 4, RewardSource::LevelPickup, &data);
    EXPECT_EQ(ruleBreaking->RewardType(), RewardType::RuleBreakingExtraCard);
    EXPECT_EQ(ruleBreaking->Amount(), 1);

    // With the rule-breaking entry gone the card itself is built, and its bird is the one returned
    // by GetExtraCardIdentity.
    controller->ruleBreaking.clear();
    RewardPtr card = factory->CreateReward(RewardType::ExtraCard, 4, RewardSource::LevelPickup, &data);
    EXPECT_EQ(card->RewardType(), RewardType::ExtraCard);
    EXPECT_EQ(std::dynamic_pointer_cast<Rewards::IRewardWithIdentifier>(card)->Identifier(), "birdA");
    controller->bootcampAvailable = false;
    EXPECT_EQ(factory->CreateReward(RewardType::ExtraCard, 4, RewardSource::LevelPickup, &data)->RewardType(),
              RewardType::HardCurrency);

    // An empty object leaves the key out; the others are an unknown name, digits in a text and a
    // boxed integer. The four give the same message, so a source is accepted by name and not by
    // number.
    for (const Rewards::Object& bad : {Rewards::Object(), Box("NoSuchSource"), Box("7"), Box(int32_t{1})}) {
        RewardData wrong;
        if (bad) wrong.insert_or_assign("Source", bad);
        ExpectFailure<Runtime::InvalidOperationException>(
            [&] { factory->CreateReward(RewardType::ExtraCard, 1, RewardSource::LevelPickup, &wrong); },
            "Extra card reward requires a source");
    }
}

TEST_F(CostumeAndFeatherFactoryTest, BirdKeysFallBackWhenTheBirdsAreOwned) {
    // The explicit return type hands the collection out as a pointer to the read-only interface;
    // without it the lambda would return the concrete pointer type. The field is read when the
    // lambda is called, so later changes to core count.
    auto coreBirds = [this]() -> std::shared_ptr<const ::Brask::Tezra::Cards::ICardSpecificationCollection> {
        return core;
    };
    auto guestBirds = [this]() -> std::shared_ptr<const ::Brask::Tezra::Cards::ICardSpecificationCollection> {
        return guest;
    };
    // birdIds tells the factories which birds exist, and the callbacks tell them which ones the
    // player has.
    Assemble({std::make_shared<Factories::RegularBirdKeyRewardFactory>(gameData, nullptr, nullptr, nullptr, coreBirds,
                                                                       birdIds),
              std::make_shared<Factories::ExtraBirdKeyRewardFactory>(gameData, nullptr, nullptr, nullptr, guestBirds,
                                                                     birdIds)});

    // Every core bird owned: 500 rainbow feathers a key.
    RewardPtr coreFallback = factory->CreateReward(RewardType::BirdKey, 2, RewardSource::LevelPickup, nullptr);
    EXPECT_EQ(coreFallback->RewardType(), RewardType::RainbowFeathers);
    EXPECT_EQ(coreFallback->Amount(), 1000);
    // Two of the three core birds are now missing, so the key is granted as it is.
    core = CostumeAndFeatherFactoryTestsBirds({{"DarEzid", 1}});
    EXPECT_EQ(factory->CreateReward(RewardType::BirdKey, 2, RewardSource::LevelPickup, nullptr)->RewardType(),
              RewardType::BirdKey);

    struct Case {
        std::string identifier;
        RewardType expected;
    };
    // One of two guest birds owned: nearly complete for any bird but a named one not yet owned.
    birdIds->guest = {"PinkBird", "GreenBird"};
    guest = CostumeAndFeatherFactoryTestsBirds({{"PinkBird", 3}});
    // GreenBird is known, named and still missing, so it earns real keys. The unknown NoBird is
    // treated like no name at all. The fallback pays 500 a key here as well, 3 * 500 = 1500.
    for (const Case& c : {Case{"", RewardType::RainbowFeathers}, Case{"PinkBird", RewardType::RainbowFeathers},
                          Case{"GreenBird", RewardType::ExtraBirdKey}, Case{"NoBird", RewardType::RainbowFeathers}}) {
        RewardData data;
        if (!c.identifier.empty()) data.insert_or_assign("Identifier", Box(c.identifier));
        RewardPtr reward = factory->CreateReward(RewardType::ExtraBirdKey, 3, RewardSource::LevelPickup, &data);
        EXPECT_EQ(reward->RewardType(), c.expected) << c.identifier;
        EXPECT_EQ(reward->Amount(), c.expected == RewardType::ExtraBirdKey ? 3 : 1500) << c.identifier;
    }
    // With no guest bird owned two are missing, so even a request without a bird stays a key.
    guest = CostumeAndFeatherFactoryTestsBirds({});
    EXPECT_EQ(factory->CreateReward(RewardType::ExtraBirdKey, 1, RewardSource::LevelPickup, nullptr)->RewardType(),
              RewardType::ExtraBirdKey);
}

TEST_F(CostumeAndFeatherFactoryTest, DuplicateCostumeCoinsCarryTheOptionalPartAndTier) {
    Factories::DuplicateCostumeCoinsFactory coins;
    Multipliers multipliers;
    // Without an entry here the factor would be 1, and the amount check could not tell a
    // multiplied result from a plain one.
    multipliers.factors = {{RewardType::DuplicateCostumeCoins, 5}};
    Assemble({});
    RewardData data = PartData("Pirate", "birdA");
    data.insert_or_assign("Evolution", Box("Upgraded"));
    auto reward = std::dynamic_pointer_cast<::Brask::Tezra::Costumes::DuplicateCostumeCoins>(
        coins.Create(RewardType::DuplicateCostumeCoins, 3, data, RewardSource::LevelPickup, multipliers, *factory));
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->Amount(), 3);  // never multiplied
    EXPECT_EQ(reward->RewardArtId(), "DuplicateCostumeCoins");
    EXPECT_EQ(reward->CostumePartId(), CostumeAndFeatherFactoryTestsPart("Pirate", "birdA"));
    EXPECT_EQ(reward->CostumeEvolutionTier(), CostumeModels::CostumeEvolutionTier::Upgraded);
    // Missing keys leave part and tier unset rather than filling in a default, so readers must
    // test both before use.
    auto bare = std::dynamic_pointer_cast<::Brask::Tezra::Costumes::DuplicateCostumeCoins>(
        coins.Create(RewardType::DuplicateCostumeCoins, 3, {}, RewardSource::LevelPickup, multipliers, *factory));
    EXPECT_FALSE(bare->CostumePartId());
    EXPECT_FALSE(bare->CostumeEvolutionTier());
    RewardData badTier;
    // Tier names are matched with their exact case: "Upgraded" is read above, while the lower-case
    // "basic" throws instead of being treated as absent.
    badTier.insert_or_assign("Evolution", Box("basic"));
    EXPECT_ANY_THROW(
        coins.Create(RewardType::DuplicateCostumeCoins, 1, badTier, RewardSource::LevelPickup, multipliers, *factory));
}

}  // namespace
