/*
 * Checks three small season pass services through what they emit or return. The chest audio test
 * sends messages over a real event bus and compares the sounds that reach a recording audio
 * manager. The back button test lets a state-change handler and a tracking recorder write to one
 * log, so a single comparison covers both content and order. The configuration test swaps the
 * master data under a live provider. The audio manager instance and the tracking service are
 * process-wide, so each test that installs one also clears it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analytics/core/FeatureType.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/audio/AudioManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/tests/EngineTestSupport.h"
#include "game/orchestration/events/EventManager.h"
#include "player/config/GameMasterData.h"
#include "player/controller/IGameDataProvider.h"
#include "season_pass/services/BackButtonHandler.h"
#include "season_pass/services/SeasonPassChestAudio.h"
#include "season_pass/services/SeasonPassConfigurationProvider.h"
#include "season_pass/tests/SeasonPassFakes.h"

namespace Brask::Tezra::SeasonPass {
namespace {

using namespace Services;

// Records each post as "name" or "name @delay".
class PostRecorder final : public Tezra::Audio::AudioManager {
public:
    void Post(Tezra::Audio::EventName eventName, Tezra::Audio::AudioEventAction, Tezra::Audio::EventParameter,
              Engine::GameObject*, Tezra::Audio::PlayOffScreen, Tezra::Audio::Delay delay) override {
        // A zero or negative delay leaves the bare name, so an undelayed sound is told apart from
        // a delayed one by its text alone.
        if (delay.seconds <= 0.0f) {
            posts.push_back(eventName.Str());
        } else {
            // std::to_string prints six decimals, so 0.5 becomes "0.500000" and the first three
            // characters give "0.5". This suits delays below ten seconds with one decimal: 0.25
            // would be cut to "0.2" and 12.5 to "12.".
            posts.push_back(eventName.Str() + " @" + std::to_string(delay.seconds).substr(0, 3));
        }
    }
    std::vector<std::string> posts;
};

class SeasonPassChestAudioTest : public EngineTests::EngineTest {
protected:
    SeasonPassChestAudioTest() {
        manager = MakeWith<PostRecorder>("AudioManager");
        Tezra::Audio::AudioManager::SetInstance(manager);
    }
    // Clears the global pointer so that later tests do not post into this fixture's recorder.
    ~SeasonPassChestAudioTest() override { Tezra::Audio::AudioManager::SetInstance(nullptr); }

    // Sends one message of each kind; the expected list in the test follows this same order,
    // because posts are compared as a sequence.
    void SendAll(bool flag) {
        bus->Send(SeasonPassEndChestAudioEventArgs(flag));
        bus->Send(SeasonPassEndChestCloseAudioEventArgs(flag));
        bus->Send(SeasonTreasureChestUnlockAudioEventArgs(flag));
    }

    PostRecorder* manager = nullptr;
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
};

TEST_F(SeasonPassChestAudioTest, EachChestMessagePlaysItsSoundWithItsDelayWhateverItsFlag) {
    const std::vector<std::string> expected = {"Interface/SeasonPass/SeasonTreasureChestOpen @0.5",
                                               "Interface/SeasonPass/SeasonTreasureChestClose",
                                               "Interface/SeasonPass/SeasonTreasureChestUnlock @0.5"};
    {
        // The inner scope ends the receiver's life while the bus and recorder live on, which lets
        // the last send show that destruction unregisters it.
        SeasonPassChestAudio audio(bus);
        SendAll(true);
        EXPECT_TRUE(manager->posts.empty()) << "nothing is heard before Start";
        audio.Start();
        audio.Start();
        SendAll(true);
        EXPECT_EQ(manager->posts, expected) << "a second Start registers nothing more";
        manager->posts.clear();
        SendAll(false);
        EXPECT_EQ(manager->posts, expected);
        // Emptied before the scope closes, so anything recorded afterwards can only come from the
        // send that follows destruction.
        manager->posts.clear();
    }
    SendAll(true);
    EXPECT_TRUE(manager->posts.empty()) << "a destroyed receiver is off the bus";
}

class TrackingRecorder final : public Analytics::IFeatureAccessTrackingService {
public:
    // Keeps a reference, so the log must outlive every use of this recorder.
    explicit TrackingRecorder(std::vector<std::string>& log) : m_log(log) {}
    void SubFeatureAccessed(const Analytics::FeatureType& feature) override {
        m_log.push_back("sub " + feature.ToString());
    }
    void FeatureAccessed(const Analytics::FeatureType& feature) override {
        m_log.push_back("feature " + feature.ToString());
    }
    void FeatureExited() override { m_log.push_back("exited"); }

private:
    std::vector<std::string>& m_log;
};

TEST(BackButtonHandlerTest, LeavesForTheStartScreenThenReportsHome) {
    auto bus = std::make_shared<GameStates::EventManager>();
    auto logger = std::make_shared<TestFakes::FakeDebugLogger>();
    std::vector<std::string> log;
    // Any state other than StartScreen, or any attached state info, changes the logged text, so
    // the exact match below also proves that the request carries no info.
    bus->RegisterHandler<GameStateChangeEventArgs>(
        std::function<void(const GameStateChangeEventArgs&)>([&log](const GameStateChangeEventArgs& change) {
            log.push_back(std::string("state ") +
                          (change.RequestedState() == Code::System::GameState::StartScreen ? "StartScreen" : "other") +
                          (change.StateInfo() ? " with info" : ""));
        }));
    BackButtonHandler handler(bus, logger);

    ::ServiceLocator<Analytics::IFeatureAccessTrackingService>::SetService(std::make_shared<TrackingRecorder>(log));
    handler.Execute();
    EXPECT_EQ(log, (std::vector<std::string>{"state StartScreen", "feature Home"}));
    EXPECT_TRUE(logger->Warnings().empty());

    ::ServiceLocator<Analytics::IFeatureAccessTrackingService>::SetService(nullptr);
    // Only the log is reset. The logger keeps its warnings, but the first run left none, so the
    // single warning counted at the end belongs to the second run.
    log.clear();
    handler.Execute();
    EXPECT_EQ(log, (std::vector<std::string>{"state StartScreen"})) << "the state still changes without tracking";
    EXPECT_EQ(logger->Warnings().size(), 1u);
}

class MasterData final : public Player::IGameMasterDataProvider {
public:
    std::shared_ptr<Player::GameMasterData> GameMasterData() const override { return document; }
    // Public so that a test can edit the current document or replace it whole; the getter returns
    // whichever pointer is held at the time of the call.
    std::shared_ptr<Player::GameMasterData> document = std::make_shared<Player::GameMasterData>();
};

TEST(SeasonPassConfigurationProviderTest, ReadsTheInstalledDocumentAtEveryCallAndDefaultsAMissingSection) {
    auto data = std::make_shared<MasterData>();
    Configuration::SeasonPassConfigurationProvider provider(data);

    // With no section present, the provider has to supply the default product id and report the
    // pass as enabled.
    data->document->SeasonPassConfiguration = nullptr;
    EXPECT_EQ(provider.Get().IapProductId, "com.brask.quon.seasonpass");
    EXPECT_TRUE(provider.Get().IsEnabled);

    auto section = std::make_shared<SeasonPassConfiguration>();
    section->IsEnabled = false;
    section->IapProductId = "first";
    // The provider already answered with defaults, so reading "first" here shows that it did not
    // hold on to that earlier answer.
    data->document->SeasonPassConfiguration = section;
    EXPECT_FALSE(provider.Get().IsEnabled);
    EXPECT_EQ(provider.Get().IapProductId, "first");

    auto next = std::make_shared<Player::GameMasterData>();
    next->SeasonPassConfiguration = std::make_shared<SeasonPassConfiguration>();
    next->SeasonPassConfiguration->IapProductId = "second";
    // Here the whole document is replaced, not just its section, so a provider that had kept the
    // old document pointer would still return "first".
    data->document = next;
    EXPECT_EQ(provider.Get().IapProductId, "second") << "a newly installed document shows at once";
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass
