/*
 * Feeds settings with known defects to the run-settings validators and compares the whole list of
 * messages, so wording, path and order are all fixed by these tests. Most tests take a fresh valid
 * settings object, change a field or two and pass it to the fixture, which runs the validator over
 * two small in-memory repositories. The leaderboard validator is called directly, without the
 * fixture. The last test covers a validation context that looks objects up by type in the order
 * they were passed in.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/orchestration/validation/RunSettingsValidators.h"
#include "rewards/resources/commons/repository/BuiltInRewardRepositories.h"
#include "game/run/LocalValidationContext.h"
#include "runtime/Exception.h"
#include "runtime/TypeRegistry.h"

namespace {

using namespace Brask::Tezra::RunValidation::Common;
namespace RunSettingsValidatorTestsModels = Brask::Tezra::GameServer::Common::Models;
using Brask::Tezra::GameServer::Common::Range;
using RunSettingsValidatorTestsModels::Costumes::BirdId;
using RunSettingsValidatorTestsModels::Events::RunModifiers::RunModifier;
using RunSettingsValidatorTestsModels::Events::RunModifiers::RunModifierType;
using RunSettingsValidatorTestsModels::Rewards::RewardId;
using RunSettingsValidatorTestsModels::Rewards::RewardQuantity;

// Knows two birds and ignores the requested type. The tests below also expect Blizzard to pass as
// a card and Chili as a spell, though neither is listed here, so spell names do not come from this
// repository.
class RunSettingsValidatorTestsBirds final : public RunSettingsValidatorTestsModels::Costumes::IBirdIdRepository {
public:
    std::vector<BirdId> Get() override { return {BirdId{"DarEzid", {}}, BirdId{"BlueBird", {}}}; }
    std::vector<BirdId> Get(RunSettingsValidatorTestsModels::Costumes::BirdType) override { return Get(); }
};

// The two ids differ only in their first group; the fake repository below finds the first and
// throws for the second.
const RewardId kKnown(Runtime::Guid::Parse("11111111-2222-3333-4444-555555555555"));
const RewardId kUnknown(Runtime::Guid::Parse("99999999-2222-3333-4444-555555555555"));

class RunSettingsValidatorTestsRewards final
    : public Brask::Tezra::Resources::Commons::Repository::IReadOnlyCompositeRewardRepository {
public:
    using RewardPointer = std::shared_ptr<Brask::Tezra::GameServer::Common::Models::Rewards::RewardBase>;
    // An id that does not exist is signalled by the exception, not by the return value. A known id
    // also yields a null pointer, so code that uses this fake must not dereference what it gets
    // back.
    RewardPointer Get(RewardId id) override {
        if (!(id == kKnown)) throw Runtime::KeyNotFoundException();
        return nullptr;
    }
    ::Runtime::Generator<RewardPointer> GetRange(std::vector<RewardId>) override { co_return; }
    ::Runtime::Generator<RewardPointer> GetAll() override { co_return; }
};

// The baseline has to stay free of messages: the tests compare complete lists, so a defect here
// would show up in nearly all of them. It is returned by value, so changes made in one case do not
// reach the next.
Shared::RunSettings ValidSettings() {
    Shared::RunSettings s;
    s.Themes = {"Forest"};
    s.TerrainSeeds = {1};
    // Both ends sit exactly on the allowed limits, so the baseline also proves that 1 and 6
    // themselves are accepted.
    s.Difficulty = Range<int32_t>(1, 6);
    s.NumRooms = Range<int32_t>(1, 3);
    s.NumPigsPerRoom = Range<int32_t>(1, 2);
    s.PigList = "pigs";
    return s;
}

// GoogleTest builds a new fixture for each test. The two repositories' holders are declared before
// the validator because members are initialised in declaration order and the validator's
// initialiser reads both.
struct Validators : ::testing::Test {
    std::shared_ptr<RunSettingsValidatorTestsBirds> birds = std::make_shared<RunSettingsValidatorTestsBirds>();
    std::shared_ptr<RewardQuantityValidator> rewards =
        std::make_shared<RewardQuantityValidator>(std::make_shared<RunSettingsValidatorTestsRewards>());
    RunSettingsValidator validator{std::make_shared<RangeValidator>(), std::make_shared<RunModifierValidator>(birds),
                                   std::make_shared<RunPickupValidator>(rewards),
                                   std::make_shared<ServerEventTerrainDefinitionValidator>()};

    // Takes a pointer so that null settings can be tested as well. The result is local, so
    // messages do not pile up over several calls in one test.
    std::vector<std::string> Messages(const Shared::RunSettings* settings) {
        ValidationResult result;
        validator.Validate(result, "Tile", settings);
        // Checked on every call: the success flag must agree with the message list, whichever case
        // is running.
        EXPECT_EQ(result.Success, result.ErrorMessages().empty());
        return result.ErrorMessages();
    }
    // A temporary such as ValidSettings() lives until the end of the full expression, so its
    // address stays valid during the call.
    std::vector<std::string> Messages(const Shared::RunSettings& settings) { return Messages(&settings); }
};

using Strings = std::vector<std::string>;

TEST_F(Validators, ValidSettingsPassAndNullSettingsGiveOneMessage) {
    EXPECT_EQ(Messages(ValidSettings()), Strings{});
    // Exactly one message is expected, so validation has to stop at the null check and not go on
    // to the fields.
    EXPECT_EQ(Messages(nullptr), Strings{"Tile can not be null."});
}

// Order and bounds are separate checks. 5..3 lies within 1 to 6 and gives only the order message,
// while 0..-1 is reversed and also below 1, so it gives both, order first. 0..7 breaks both limits
// but gives a single bounds message, and 1..1 passes because equal ends are allowed.
TEST_F(Validators, RangesReportOrderAndBounds) {
    const struct {
        Range<int32_t> difficulty;
        Strings messages;
    } cases[] = {
        {Range<int32_t>(0, 7), {"Tile.Difficulty : valid range is 1 to 6."}},
        {Range<int32_t>(5, 3), {"Tile.Difficulty : MinValue can not be greater than MaxValue."}},
        {Range<int32_t>(0, -1),
         {"Tile.Difficulty : MinValue can not be greater than MaxValue.", "Tile.Difficulty : valid range is 1 to 6."}},
        {Range<int32_t>(1, 1), {}},
    };
    for (const auto& c : cases) {
        auto s = ValidSettings();
        s.Difficulty = c.difficulty;
        EXPECT_EQ(Messages(s), c.messages) << c.difficulty.MinValue() << ".." << c.difficulty.MaxValue();
    }
    auto s = ValidSettings();
    // The upper limit here is the largest int32_t, so only the lower end can be out of bounds. A
    // start of 0 is enough to fail.
    s.NumRooms = Range<int32_t>(0, 1);
    // The first range is valid and the second is not, so the message must carry index 1, the
    // position in the list and not the number of faults found.
    s.NumModulesPerRoom = {Range<int32_t>(1, 2), Range<int32_t>(0, 2)};
    EXPECT_EQ(Messages(s), (Strings{"Tile.NumRooms : valid range is 1 to 2147483647.",
                                    "Tile.NumModulesPerRoom[1] : valid range is 1 to 2147483647."}));
}

TEST_F(Validators, ListsAndSeeds) {
    const struct {
        const char* name;
        // A plain function pointer, which works because the lambdas in the table capture nothing.
        void (*change)(Shared::RunSettings&);
        Strings messages;
    } cases[] = {
        {"no themes", [](auto& s) { s.Themes.clear(); }, {"Tile.Themes : At least one theme must be specified."}},
        {"empty second theme",
         [](auto& s) {
             // The valid first entry makes sure that the index in the message is 1.
             s.Themes = {"a", ""};
         },
         {"Tile.Themes[1] : Theme can not be null or empty."}},
        {"base seed 0", [](auto& s) { s.BaseSeed = 0; }, {}},
        {"base seed -1",
         [](auto& s) { s.BaseSeed = -1; },
         {"Tile.BaseSeed : Only positive integers allowed as BaseSeed."}},
        {"no terrain seeds",
         [](auto& s) { s.TerrainSeeds.clear(); },
         {"Tile.TerrainSeeds : At least one terrain seed must be specified."}},
        {"negative seeds",
         [](auto& s) {
             // Two lists are wrong at once, to fix the order of the messages: terrain seeds are
             // reported before content seeds, each with its own index (1 and 0).
             s.TerrainSeeds = {1, -2};
             s.ContentSeeds = {-1};
         },
         {"Tile.TerrainSeeds[1] : Only positive integers allowed as TerrainSeeds.",
          "Tile.ContentSeeds[0] : Only positive integers allowed as ContentSeeds."}},
        {"no pig list", [](auto& s) { s.PigList.clear(); }, {"Tile.PigList : PigList can not be null or empty."}},
    };
    for (const auto& c : cases) {
        auto s = ValidSettings();
        c.change(s);
        EXPECT_EQ(Messages(s), c.messages) << c.name;
    }
}

TEST_F(Validators, RunModifiersNameOnlyKnownCards) {
    auto s = ValidSettings();
    // The first modifier's text is not a card name, yet no message is expected for it: only the
    // AllowCards value is read as a comma-separated card list. Of its four names, Ghost and
    // Phantom are refused, each with its own message in list order.
    s.RunModifiers = {RunModifier{RunModifierType::DisableDestructoMeter, std::string("Nope")},
                      RunModifier{RunModifierType::AllowCards, std::string("DarEzid,Ghost,Blizzard,Phantom")}};
    EXPECT_EQ(Messages(s), (Strings{"Tile.RunModifiers : Invalid card identifier 'Ghost'",
                                    "Tile.RunModifiers : Invalid card identifier 'Phantom'"}));
}

TEST_F(Validators, PickupsAndTheirRewards) {
    auto s = ValidSettings();
    // The pickup is empty too, but only the key is reported. An empty key therefore ends the check
    // of that entry; the same empty contents under the key "gem" give two messages below.
    s.Pickups[""] = Shared::RunPickup{};
    EXPECT_EQ(Messages(s), Strings{"Tile.Pickups : Key can not be null or empty."});

    // Starts again from the baseline, as the entry with the empty key would otherwise remain in
    // the map.
    s = ValidSettings();
    s.Pickups["gem"] = Shared::RunPickup{"", {}};
    EXPECT_EQ(Messages(s),
              (Strings{"Tile.Pickups[gem].VisualPrefab : VisualPrefab can not be null or empty.",
                       "Tile.Pickups[gem].RewardQuantities : At least one reward quantity must be specified."}));

    s = ValidSettings();
    // One defect per entry: a known id with quantity 0, a default-built entry that counts as null,
    // an empty id with a valid quantity, and an id the repository does not know. Each gives
    // exactly one message, in list order.
    s.Pickups["gem"] = Shared::RunPickup{
        "Gem",
        {RewardQuantity{kKnown, 0}, RewardQuantity(), RewardQuantity{RewardId(), 2}, RewardQuantity{kUnknown, 1}}};
    EXPECT_EQ(Messages(s),
              (Strings{"Tile.Pickups[gem].RewardQuantities[0].Quantity : Reward must have quantity set above 0.",
                       "Tile.Pickups[gem].RewardQuantities[1] can not be null.",
                       "Tile.Pickups[gem].RewardQuantities[2].Id : Reward Id must be set",
                       "Tile.Pickups[gem].RewardQuantities[3].Id : Reward with Id " + kUnknown.ToString() +
                           " does not exist."}));
}

TEST_F(Validators, WithoutARepositoryTheLookupIsSkipped) {
    // The id and the quantity of 1 pass the other checks, so the unknown id could fail only in the
    // lookup, which needs a repository.
    RewardQuantityValidator noRepository(nullptr);
    ValidationResult result;
    noRepository.Validate(result, "Q", RewardQuantity{kUnknown, 1});
    EXPECT_TRUE(result.Success);
}

TEST_F(Validators, PigSlotsOfPredefinedTerrains) {
    auto s = ValidSettings();
    Shared::ServerEventTerrainDefinition terrain;
    Shared::TowerSlot slot;
    // Index 0 is a real name; index 1 holds only a space and a tab, and index 2 is empty. The last
    // two give the same kind of message.
    slot.PigSlots["left"] = {"Pig", " \t", ""};
    // The first slot has no pig slots and must pass silently, which is why the expected path says
    // Slots[1].
    terrain.Slots = {Shared::TowerSlot{}, slot};
    s.PredefinedTerrains = {terrain};
    EXPECT_EQ(Messages(s), (Strings{"Tile.PredefinedTerrains[0].Slots[1].PigSlots[left][1] : PigSlots[left][1] should "
                                    "not be null or whitespace.",
                                    "Tile.PredefinedTerrains[0].Slots[1].PigSlots[left][2] : PigSlots[left][2] should "
                                    "not be null or whitespace."}));
}

// The accepted id depends on the field: SpellsUsed takes a spell and refuses a bird, BirdFlung
// does the reverse, and PigsPopped takes no id. Ten players pass and nine fail.
TEST(LocalLeaderboardValidatorTests, TrackedFieldsAndPlayerCount) {
    RunSettingsValidatorTestsBirds birds;
    using RunSettingsValidatorTestsModels::Events::LeaderboardField;
    const struct {
        LeaderboardField field;
        std::string id;
        int32_t players;
        Strings messages;
    } cases[] = {
        {LeaderboardField::StarsCollected, "", 10, {}},
        {LeaderboardField::StarsCollected, "", 9, {"LB : MaxNumPlayers should be a positive number."}},
        {LeaderboardField::SpellsUsed, "Chili", 10, {}},
        {LeaderboardField::SpellsUsed, "DarEzid", 10, {"LB : Invalid identifier for SpellsUsed - 'DarEzid'"}},
        {LeaderboardField::BirdFlung, "DarEzid", 10, {}},
        {LeaderboardField::BirdFlung, "Chili", 10, {"LB : Invalid identifier for BirdFlung - 'Chili'"}},
        {LeaderboardField::PigsPopped, "x", 10, {"LB : 'TrackedFieldId' for PigsPopped should be empty."}},
    };
    for (const auto& c : cases) {
        ValidationResult result;
        LocalLeaderboardConfigurationValidator::ValidateEventConfiguration(
            result, "LB",
            RunSettingsValidatorTestsModels::Events::LocalLeaderboardConfiguration{c.field, c.id, c.players}, birds);
        EXPECT_EQ(result.ErrorMessages(), c.messages) << c.id << " " << c.players;
    }
}

struct IService {
    virtual ~IService() = default;
    virtual int Which() const = 0;
};
// First and Second both list IService among their interfaces, so a lookup by that interface has
// two candidates and only the order of the objects decides.
struct First final : IService {
    using Interfaces = std::tuple<IService>;
    int Which() const override { return 1; }
};
struct Second final : IService {
    using Interfaces = std::tuple<IService>;
    int Which() const override { return 2; }
};
// Is not passed to the context, so resolving it has to throw.
struct Missing {};

TEST(LocalValidationContextTests, ResolvesTheFirstMatchingObjectOrNamesTheMissingType) {
    using Brask::Tezra::Code::System::LocalValidationContext;
    auto second = std::make_shared<Second>();
    // The leading bird repository does not offer IService and must be skipped; First then wins
    // over Second because it stands earlier.
    LocalValidationContext context(
        {std::make_shared<RunSettingsValidatorTestsBirds>(), std::make_shared<First>(), second});
    EXPECT_EQ(context.Resolve<IService>()->Which(), 1);
    // Looks up by concrete type and compares pointers: the context must return the very object it
    // was given.
    EXPECT_EQ(context.Resolve<Second>(), second);
    try {
        context.Resolve<Missing>();
        // Reached only if Resolve returns normally. An exception of another type passes the catch
        // below and is reported by GoogleTest as a failure.
        ADD_FAILURE() << "resolved";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Could not resolve type " + Runtime::TypeRegistry::FullNameOf(typeid(Missing)) +
                                       ". Pass it to LocalValidationContext constructor.");
    }
}

}  // namespace
