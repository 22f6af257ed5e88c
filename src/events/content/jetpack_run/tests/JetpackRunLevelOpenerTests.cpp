/*
 * Checks what the level opener sends when a jetpack run is started. A host builds a real event
 * from JSON, supplies fake pet and slingshot providers, and listens on the event bus, storing each
 * state change request. Tests make an opener from the host, call StartLevel and then inspect the
 * stored requests: one fully populated request for good settings, none when the settings cannot be
 * read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "events/content/jetpack_run/JetpackRunLevelOpener.h"
#include "events/content/tests/ContentTestSupport.h"
#include "events/core/controller/EventDataComponents.h"
#include "flock/ports/pet/HatchlingScoreMultiplier.h"
#include "game/orchestration/events/EventManager.h"
#include "pet/HatchlingProvider.h"
#include "player/slingshot/SlingshotController.h"
#include "runtime/json/JsonRecord.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Events::JetpackRun {
namespace {

namespace LevelOpenerTestsModels = ::Brask::Tezra::GameServer::Common::Models;

// One object serves as both the hatchling provider and the multiplier provider. Its level 6 and
// multiplier 4 differ from each other and from the slingshot's 3, so values that get crossed are
// noticed.
class LevelOpenerTestsPet final : public Hatchlings::IHatchlingProvider,
                                  public Hatchlings::IHatchlingScoreMultiplierProvider {
public:
    bool HasHatchling() override { return true; }
    std::optional<LevelOpenerTestsModels::Hatchlings::PlayerHatchlingResponse> PlayerHatchling() override {
        LevelOpenerTestsModels::Hatchlings::PlayerHatchlingResponse pet;
        pet.Level = 6;
        return pet;
    }
    int32_t HatchlingScoreMultiplier() override { return 4; }
    bool IsGettingFeverMultiplier() override { return true; }
    // The expected multiplier in the request is still 4, so this bonus must not be folded into it.
    int32_t GetBonusScoreMultiplier() override { return 2; }
};

class LevelOpenerTestsSlingshot final : public Player::ISlingshotController {
public:
    int32_t SlingshotLevel() override { return 3; }
};

struct LevelOpenerTestsHost {
    // Takes the run settings as raw text so that a test can pass in unusable ones.
    explicit LevelOpenerTestsHost(const std::string& runText) {
        RegisterEventDataComponents();
        // The settings travel as JSON text inside JSON, so the text is serialised into a quoted,
        // escaped string and not pasted in as a nested object. The opener therefore parses it
        // separately, which is where bad settings come to light.
        const std::string data = "{\"RunConfiguration\": " + Runtime::Json::Serialize(runText) + "}";
        event = std::make_shared<const Pet::Jetpack::JetpackRunEventPtr::element_type>(
            events.Add(LevelOpenerTestsModels::Events::EventType::JetpackRun, data)
                ->ToEvent<LevelOpenerTestsModels::Events::JetpackRunEventConfiguration>());
        // The handler captures this, so the host must not be copied or moved and has to outlive
        // any request sent on its bus.
        bus->RegisterHandler<GameStateChangeEventArgs>(
            [this](const GameStateChangeEventArgs& args) { requests.push_back(args); });
    }

    // The pet is passed twice, once for each interface it implements. Time and bus are the host's
    // own, so tests can compare the start time and see the requests.
    JetpackRunLevelOpener MakeOpener() {
        return JetpackRunLevelOpener(event, pet, std::make_shared<LevelOpenerTestsSlingshot>(), events.controller, pet,
                                     events.time, bus);
    }

    ::Brask::Tezra::Events::Testing::ContentEvents events;
    Pet::Jetpack::JetpackRunEventPtr event;
    std::shared_ptr<LevelOpenerTestsPet> pet = std::make_shared<LevelOpenerTestsPet>();
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::vector<GameStateChangeEventArgs> requests;
};

TEST(JetpackRunLevelOpenerTests, RequestsTheCustomRunWithTheEventsSettingsAndThePlayersSide) {
    // StartOffset is left out on purpose: the 200 expected further down is the value a setting has
    // when the text does not mention it.
    LevelOpenerTestsHost host(R"({"RandomSeed": 77, "EasyScrollSpeed": 6.5})");
    JetpackRunLevelOpener opener = host.MakeOpener();
    // Set before StartLevel, because the request carries these on as the high score and the record
    // distance.
    opener.EventData()->HighScore = 900;
    opener.EventData()->RecordDistance = 310;

    ASSERT_TRUE(opener.StartLevel());

    // Stops the test here if no request arrived, since the lines below index the first one.
    ASSERT_EQ(host.requests.size(), 1u);
    EXPECT_EQ(host.requests[0].RequestedState(), ::Code::System::GameState::CustomRun);
    // The request exposes its info through a base type; the cast gives null for any other kind of
    // info, which the next check catches before it is used.
    const auto info = std::dynamic_pointer_cast<const Pet::Jetpack::JetpackRunStateInfo>(host.requests[0].StateInfo());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Scene, "JetpackRun");
    EXPECT_EQ(info->StateKey, "JetpackRun");
    EXPECT_EQ(info->RunConfiguration.RandomSeed, 77);
    EXPECT_FLOAT_EQ(info->RunConfiguration.EasyScrollSpeed, 6.5f);
    EXPECT_FLOAT_EQ(info->RunConfiguration.StartOffset, 200.0f);
    ASSERT_NE(info->PlayerState, nullptr);
    EXPECT_EQ(info->PlayerState->HatchlingLevel, 6);
    EXPECT_EQ(info->PlayerState->SlingshotLevel, 3);
    EXPECT_EQ(info->PlayerState->RecordDistance(), 310);
    // The record is carried over, but the run itself starts at distance 0 with no pickups
    // consumed.
    EXPECT_EQ(info->PlayerState->CurrentDistance(), 0);
    EXPECT_TRUE(info->PlayerState->ConsumedPickupIndecies().empty());
    ASSERT_NE(info->EventState, nullptr);
    // Compares pointers: the run must share the host's event and the opener's event data, not hold
    // copies of them.
    EXPECT_EQ(info->EventState->Event, host.event);
    EXPECT_EQ(info->EventState->EventData, opener.EventData());
    EXPECT_EQ(info->EventState->HiScore, 900);
    EXPECT_EQ(info->EventState->HatchlingScoreMultiplier, 4);
    EXPECT_TRUE(info->EventState->IsHatchlingScoreMultiplierBoosted);
    // The slingshot's level 3 is expected again here as its score multiplier.
    EXPECT_EQ(info->EventState->SlingshotScoreMultiplier, 3);
    EXPECT_EQ(info->EventState->SessionStartTime, host.events.time->now);
}

TEST(JetpackRunLevelOpenerTests, MalformedRunTextIsReportedAndStartsNothing) {
    // Well-formed JSON with the wrong type of value, so it is reading the field that fails and not
    // parsing the text.
    LevelOpenerTestsHost host(R"({"RandomSeed": "seven"})");
    JetpackRunLevelOpener opener = host.MakeOpener();
    // Has to exist before the settings are first read, because that read logs the error.
    TestSupport::ExpectLoggedErrors expected("'RandomSeed' is not a whole number");

    EXPECT_FALSE(opener.ReadRunConfiguration().has_value());
    EXPECT_FALSE(opener.StartLevel());
    // A failed start must leave the bus silent, so no state change is requested with partly read
    // settings.
    EXPECT_TRUE(host.requests.empty());
}

}  // namespace
}  // namespace Brask::Tezra::Events::JetpackRun
