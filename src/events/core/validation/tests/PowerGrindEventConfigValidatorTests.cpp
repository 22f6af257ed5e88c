/*
 * Checks how the PowerGrind validator judges bird chapters, their numbered floors and the rewards
 * on each floor. The fixture puts a fake reward repository and a recording run-settings validator
 * into a harness, and its helpers build chapters that pass unless a test breaks them. Most tests
 * send chapters through the fixture's Validate and compare the full list of messages, so the order
 * of the checks matters too. The last two concern construction: one builds the validator by hand
 * to see when reward ids are read, the other shows that a context without the reward services
 * cannot build it.
 */
#include "events/core/validation/PowerGrindEventConfigValidator.h"

#include <map>

#include "events/core/validation/tests/ValidationTestSupport.h"
#include "game/orchestration/validation/RunSettingsValidators.h"
#include "rewards/resources/commons/repository/BuiltInRewardRepositories.h"
#include "server/model/rewards/RewardBase.h"

namespace {

using namespace Brask::Tezra::Events::Validation::Testing;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
namespace PowerGrindTestsRw = Brask::Tezra::GameServer::Common::Models::Rewards;
namespace PowerGrindTestsRepo = Brask::Tezra::Resources::Commons::Repository;

// Fake repository in which GetAll is the sole source of rewards. Get finds nothing and GetRange
// yields nothing, so a validator that looked up ids through either would report even known rewards
// as missing.
class PowerGrindTestsRewards final : public PowerGrindTestsRepo::IReadOnlyCompositeRewardRepository {
public:
    std::shared_ptr<PowerGrindTestsRw::RewardBase> Get(PowerGrindTestsRw::RewardId) override { return nullptr; }
    ::Runtime::Generator<std::shared_ptr<PowerGrindTestsRw::RewardBase>> GetRange(
        std::vector<PowerGrindTestsRw::RewardId>) override {
        // Makes the function a coroutine that ends without yielding. With no coroutine keyword in
        // the body it would have to return a generator object instead.
        co_return;
    }
    ::Runtime::Generator<std::shared_ptr<PowerGrindTestsRw::RewardBase>> GetAll() override {
        // Counts enumerations, not rewards: the body runs once for each generator, however many
        // ids it yields.
        ++Reads;
        // Ids is read while the enumeration runs, so an id added afterwards is seen only by a
        // later GetAll.
        for (const auto& id : Ids) {
            auto reward = std::make_shared<PowerGrindTestsRw::ArenaReward>();
            reward->SetId(id);
            co_yield reward;
        }
    }
    std::vector<PowerGrindTestsRw::RewardId> Ids;
    int Reads = 0;
};

// Records the prefix of every run-settings check it is asked for.
class PowerGrindTestsRunSettings final : public Brask::Tezra::RunValidation::Common::RunSettingsValidator {
public:
    // The base class gets null collaborators because the override below replaces the check and
    // uses none of them.
    PowerGrindTestsRunSettings() : RunSettingsValidator(nullptr, nullptr, nullptr, nullptr) {}
    void Validate(ValidationResult&, std::string_view prefix,
                  const Brask::Tezra::GameServer::Common::Models::Shared::RunSettings*) const override {
        // Copies the text, since a string_view may not outlive the call. Nothing is added to the
        // result, so run settings pass in these tests.
        Prefixes.emplace_back(prefix);
    }
    // Mutable because Validate is const in the base class and the override still has to record its
    // calls.
    mutable std::vector<std::string> Prefixes;
};

// Shares the fakes with the harness through shared pointers, so a test can change Ids beforehand
// and read Reads or Prefixes afterwards on the very objects the validator uses.
class PowerGrindEventConfigValidatorTest : public ::testing::Test {
protected:
    PowerGrindEventConfigValidatorTest() {
        // The known ids must be in place before a validator is built, because it reads them just
        // once, at construction. With this list "gems" is the one known reward.
        Rewards->Ids = {Gems};
        m_harness.Add(std::shared_ptr<PowerGrindTestsRepo::IReadOnlyCompositeRewardRepository>(Rewards));
        m_harness.Add(std::shared_ptr<Brask::Tezra::RunValidation::Common::RunSettingsValidator>(RunSettings));
    }

    // A floor that passes every check.
    Ev::Floor GoodFloor() const {
        Ev::Floor floor;
        floor.SagaLevelOverride = 5;
        floor.Rewards = Ev::FloorRewards{};
        // Each call allocates its own list, so a test may edit one floor without touching another.
        // Copying a Floor is different: both copies then point to the same list.
        floor.Rewards->RewardQuantities = std::make_shared<std::vector<PowerGrindTestsRw::RewardQuantity>>(
            std::vector<PowerGrindTestsRw::RewardQuantity>{{Gems, 1}});
        return floor;
    }

    // The floors arrive in a std::map, so they are inserted in ascending order whatever order the
    // test wrote them in.
    Ev::BirdChapter Chapter(const std::string& bird, std::map<int32_t, Ev::Floor> floors) const {
        Ev::BirdChapter chapter;
        chapter.Id = Costumes::BirdIdV2(bird);
        chapter.Floors = std::make_shared<Runtime::OrderedDictionary<int32_t, Ev::Floor>>();
        for (auto& [number, floor] : floors) chapter.Floors->insert_or_assign(number, floor);
        return chapter;
    }
    // Shorthand for chapters in which only the floor numbers matter; each number gets a good
    // floor. Callers with no floors spell out std::vector<int32_t>{}, since a bare {} would fit
    // both overloads.
    Ev::BirdChapter Chapter(const std::string& bird, std::vector<int32_t> numbers) const {
        std::map<int32_t, Ev::Floor> floors;
        for (int32_t n : numbers) floors[n] = GoodFloor();
        return Chapter(bird, floors);
    }

    std::vector<std::string> Validate(std::vector<Ev::BirdChapter> chapters) {
        Ev::PowerGrindEventConfiguration configuration;
        configuration.BirdChapters = std::make_shared<std::vector<Ev::BirdChapter>>(std::move(chapters));
        return m_harness.Validate(Ev::EventType::PowerGrind, configuration);
    }

    const PowerGrindTestsRw::RewardId Gems{"gems"};
    std::shared_ptr<PowerGrindTestsRewards> Rewards = std::make_shared<PowerGrindTestsRewards>();
    std::shared_ptr<PowerGrindTestsRunSettings> RunSettings = std::make_shared<PowerGrindTestsRunSettings>();
    Harness m_harness;
};

TEST_F(PowerGrindEventConfigValidatorTest, ChapterChecksStopAtTheFirstFailureOfTheirOwnChapter) {
    EXPECT_THAT(Validate({}), ElementsAre("BirdChapters : Needs to have at least one bird"));

    // This chapter also has a negative cooldown and no floors, yet only the unknown id is
    // reported. Passing it twice gives that same finding twice and no duplicate finding, so the id
    // lookup comes before the duplicate check.
    Ev::BirdChapter unknown = Chapter("Nobody", std::vector<int32_t>{});
    unknown.CooldownInSeconds = -1;
    EXPECT_THAT(Validate({unknown, unknown}), ElementsAre("BirdChapters.Id : Bird with id Nobody does not exist",
                                                          "BirdChapters.Id : Bird with id Nobody does not exist"));

    // Both DarEzid chapters are broken in several ways, with a valid chapter between them. One
    // yields the duplicate finding and stops; the other goes on to the cooldown check.
    Ev::BirdChapter first = Chapter("DarEzid", std::vector<int32_t>{});
    first.CooldownInSeconds = -5;
    Ev::BirdChapter second = Chapter("DarEzid", std::vector<int32_t>{});
    second.CooldownInSeconds = -1;
    EXPECT_THAT(Validate({first, Chapter("VudariZizu", {1}), second}),
                ElementsAre("BirdChapters.Id : Duplicate bird id DarEzid",
                            "BirdChapters.CooldownInSeconds : CooldownInSeconds for bird with id 'DarEzid' must not be "
                            "negative"));
    // Only the later chapter changes, and the second finding moves from cooldown to floors. That
    // finding therefore belongs to the later chapter, while the earlier one, still at -5, stopped
    // at the duplicate check.
    second.CooldownInSeconds = 0;
    EXPECT_THAT(Validate({first, Chapter("VudariZizu", {1}), second}),
                ElementsAre("BirdChapters.Id : Duplicate bird id DarEzid",
                            "BirdChapters.Floors : Chapter for DarEzid needs to have at least one floor"));
}

TEST_F(PowerGrindEventConfigValidatorTest, MissingFloorNumbersAreReportedOnceEach) {
    struct Case {
        std::vector<int32_t> floors;
        std::vector<std::string> messages;
    };
    const std::string prefix = "BirdChapters.Floors : Chapter for DarEzid is missing floor ";
    // Numbers are expected to run from 1 up to the highest floor present, and each gap is its own
    // finding. For {1, 2, 4} that is 3, for {2, 3} it is 1, and for {0, 3} it is 1 and 2; the
    // floor 0 itself draws no message.
    for (const Case& c : {Case{{1, 2, 4}, {prefix + "3"}}, Case{{2, 3}, {prefix + "1"}}, Case{{1}, {}},
                          Case{{0, 3}, {prefix + "1", prefix + "2"}}}) {
        EXPECT_EQ(Validate({Chapter("DarEzid", c.floors)}), c.messages) << ::testing::PrintToString(c.floors);
    }
}

TEST_F(PowerGrindEventConfigValidatorTest, EachFloorNeedsALevelAPositiveMultiplierAndKnownRewards) {
    Ev::Floor neither = GoodFloor();
    neither.SagaLevelOverride = 0;
    // Copies the floor without a saga level and adds run settings, which is enough to satisfy the
    // rule that one of the two be set.
    Ev::Floor withRun = neither;
    withRun.RunSettings = std::make_shared<Brask::Tezra::GameServer::Common::Models::Shared::RunSettings>();
    Ev::Floor badRewards = GoodFloor();
    badRewards.Rewards->Multiplier = 0.0f;
    const PowerGrindTestsRw::RewardId unknown(::Runtime::Guid::Parse("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"));
    // Both quantities are 0, so the floor counts as having no rewards. The unknown id at index 1
    // is reported as well, even with quantity 0; index 0 is the known id and is not.
    badRewards.Rewards->RewardQuantities = std::make_shared<std::vector<PowerGrindTestsRw::RewardQuantity>>(
        std::vector<PowerGrindTestsRw::RewardQuantity>{{Gems, 0}, {unknown, 0}});
    Ev::Floor unknownButCounted = GoodFloor();
    // Gems 1 stays at index 0, so this floor does contain rewards and the unknown id at index 1 is
    // its only finding.
    unknownButCounted.Rewards->RewardQuantities->push_back({unknown, 3});

    EXPECT_THAT(
        Validate({Chapter("DarEzid", {{1, neither}, {2, withRun}, {3, badRewards}, {4, unknownButCounted}})}),
        ElementsAre(
            "BirdChapters.Floors[1] : At least one of RunSettings or SagaLevelOverride need to be set",
            "BirdChapters.Floors.Multiplier : Chapter for bird DarEzid on floor 3: Multiplier must be greater than 0",
            "BirdChapters.Floors.RewardQuantities : Chapter for bird DarEzid on floor 3: Floor must contain rewards",
            "BirdChapters.Floors.RewardQuantities[1] : Chapter for bird DarEzid on floor 3 Contains invalid rewards. "
            "Could not find RewardId: 0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9.",
            "BirdChapters.Floors.RewardQuantities[1] : Chapter for bird DarEzid on floor 4 Contains invalid rewards. "
            "Could not find RewardId: 0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9."));
    // Floor 2 alone has run settings, so the run-settings validator is asked exactly once, with a
    // prefix that names the bird.
    EXPECT_THAT(RunSettings->Prefixes, ElementsAre("BirdChapters.Floors (DarEzid)"));

    Ev::Floor empty = GoodFloor();
    // An empty list gives the same finding as a list whose quantities are all 0.
    empty.Rewards->RewardQuantities->clear();
    EXPECT_THAT(Validate({Chapter("DarEzid", {{1, empty}})}),
                ElementsAre("BirdChapters.Floors.RewardQuantities : Chapter for bird DarEzid on floor 1: Floor must "
                            "contain rewards"));
}

TEST_F(PowerGrindEventConfigValidatorTest, UnusableStructuresAreOneFrameworkErrorNeverALoop) {
    // The validator's full type name, which marks an error raised by the validator as a whole and
    // not a finding about one property.
    const std::string framework =
        ".Brask.Tezra.GameServer.Events.Commons.ConfigValidators.PowerGrindEventConfigValidator : ";
    Ev::Floor noRewards = GoodFloor();
    noRewards.Rewards.reset();
    Ev::BirdChapter noFloors = Chapter("DarEzid", std::vector<int32_t>{});
    noFloors.Floors = nullptr;
    // Four structures the checks cannot work through: a highest floor of 0, only negative floors,
    // a floor without Rewards, and a null floor collection. Each must end in a single error,
    // unlike {0, 3} above, where a positive floor gives the number check a range.
    for (const Ev::BirdChapter& chapter :
         std::vector<Ev::BirdChapter>{Chapter("DarEzid", {0}), Chapter("DarEzid", std::vector<int32_t>{-3, -1}),
                                      Chapter("DarEzid", {{1, noRewards}}), noFloors}) {
        const auto messages = Validate(std::vector<Ev::BirdChapter>{chapter});
        ASSERT_EQ(messages.size(), 1u) << ::testing::PrintToString(messages);
        EXPECT_THAT(messages[0], HasSubstr(framework));
    }
}

TEST_F(PowerGrindEventConfigValidatorTest, RewardIdsAreReadOnceWhenBuilt) {
    namespace CV = Brask::Tezra::GameServer::Events::Commons::ConfigValidators;
    // Built directly and not through the harness, which fixes the moment of construction: at this
    // point the repository knows only gems.
    CV::PowerGrindEventConfigValidator validator(
        std::make_shared<Brask::Tezra::Events::Validation::EmptyEventCloudAssetValidator>(), m_harness.Birds,
        RunSettings, Rewards);
    const PowerGrindTestsRw::RewardId coins("coins");
    // Too late for the validator above. The repository now yields coins, but the ids were read at
    // construction, so coins is still reported as unknown.
    Rewards->Ids.push_back(coins);
    Ev::Floor floor = GoodFloor();
    (*floor.Rewards->RewardQuantities)[0].Id = coins;
    Ev::PowerGrindEventConfiguration configuration;
    configuration.BirdChapters =
        std::make_shared<std::vector<Ev::BirdChapter>>(std::vector<Ev::BirdChapter>{Chapter("DarEzid", {{1, floor}})});
    ValidationResult result;
    static_cast<Brask::Tezra::GameServer::Events::Commons::IEventConfigValidator&>(validator).Validate(
        MakeEvent(Ev::EventType::PowerGrind, configuration), configuration, result);
    // One enumeration in total, so validating did not read the repository again.
    EXPECT_EQ(Rewards->Reads, 1);
    EXPECT_THAT(Messages(result), ElementsAre(HasSubstr("Could not find RewardId: " + coins.ToString())));
}

TEST(PowerGrindEventConfigValidatorClientTest, TheDevicesContextCannotBuildIt) {
    // This context is given birds and released costumes but no reward repository, so a type the
    // validator needs cannot be resolved.
    Brask::Tezra::Events::Validation::LocalEventValidation local(
        std::make_shared<FakeBirds>(std::vector<std::string>{"DarEzid"}), std::make_shared<FakeReleasedCostumes>());
    Ev::Event event = MakeEvent(Ev::EventType::PowerGrind, Ev::PowerGrindEventConfiguration{});
    ValidationResult result;
    try {
        local.Validator()->Validate(&event, &result, "");
        // Reached only if Validate returns normally; without it the test would pass when nothing
        // was thrown. An exception of another type is not caught here and fails the test as well.
        ADD_FAILURE() << "built";
    } catch (const ::Runtime::InvalidOperationException& error) {
        EXPECT_THAT(error.Message(), HasSubstr("Could not resolve type "));
    }
}

}  // namespace
