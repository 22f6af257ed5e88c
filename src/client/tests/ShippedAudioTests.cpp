#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/manager/MiddlewareAudioManager.h"
#include "backend/config/AudioHelper.h"
#include "bootstrap/commons/system/GameState.h"
#include "bootstrap/ports/audio/AudioManager.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "client/GameLifetimeScope.h"
#include "client/LaunchPlay.h"
#include "client/LevelPlayer.h"
#include "client/tests/LaunchPlayTest.h"
#include "client/tests/StartScreenBootTest.h"
#include "commons/assets/AssetBundle.h"
#include "commons/system/ServiceLocator.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScriptedInput.h"
#include "game/orchestration/states/GameStateBase.h"
#include "game/ports/saga/MapChapterLighting.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "player/storage/BirdCardGrant.h"
#include "player/storage/LocalClientStorageProvider.h"
#include "player/storage/LocalStorageProviderFactory.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "shell/start_screen/StartScreenState.h"
#include "tezra/BuildPaths.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/UIOperation.h"

namespace {

using namespace Brask::Tezra;
using Code::System::GameState;

// The whole client over the shipped content, the shipped audio bundles among it: what its audio
// manager is asked to play, as the engine's audio layer records it.
class ShippedAudioTests : public ClientTests::LaunchPlayTest {
protected:
    ShippedAudioTests() : LaunchPlayTest("tezra-shipped-audio") {
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
        AsAtTheProcessStart();
    }
    ~ShippedAudioTests() override {
        Engine::Resources::SetRoot("");
        Engine::AudioSystem::Reset();
    }

    // As at the process's start: no bank read, nothing posted, no manager installed and no bundle
    // loaded before (an earlier launch keeps the manager's bundle loaded); the postings recorded for
    // the test to read.
    static void AsAtTheProcessStart() {
        Engine::AudioSystem::Reset();
        Engine::AudioSystem::RecordPostings(true);
        Commons::Vantor::AudioHelper::bLoadedTutorial = false;
        Brask::Frameworks::Assets::AssetBundles::AssetBundle::UnloadAllAssetBundles(false);
    }

    static bool InState(GameState state) {
        auto machine = ServiceLocator<GameStates::IGameStateMachine>::Service();
        return machine && machine->HasCurrentState() && machine->CurrentState() == state;
    }

    // Start-up up to the start screen's visit, noting the frame each game state begins in.
    std::shared_ptr<Runtime::DI::LifetimeScope> StartUp() {
        return StartUpToStartScreen<ClientTests::StartScreenScope>(
            [this](GameStates::IEventManager& events) { Listen(events); });
    }

    void Listen(GameStates::IEventManager& events) {
        if (m_listening) return;
        m_listening = true;
        events.RegisterHandler<GameStates::GameStateBeganEventArgs>(
            std::function<void(const GameStates::GameStateBeganEventArgs&)>(
                [this](const GameStates::GameStateBeganEventArgs& e) {
                    if (e.GameState == GameState::StartScreen && !startScreenFrame)
                        startScreenFrame = Engine::Time::FrameCount();
                    if (e.GameState == GameState::Menu && !mapFrame) mapFrame = Engine::Time::FrameCount();
                }));
        events.RegisterHandler<Saga::ChapterSceneryBlendEventArgs>(
            std::function<void(const Saga::ChapterSceneryBlendEventArgs&)>(
                [this](const Saga::ChapterSceneryBlendEventArgs& e) { lastBlend = e; }));
    }

    // The postings of `name` with `action`.
    static std::vector<Engine::AudioPosting> Posted(const std::string& name, Engine::AudioAction action) {
        std::vector<Engine::AudioPosting> found;
        for (const Engine::AudioPosting& posting : Engine::AudioSystem::Postings()) {
            if (posting.eventName == name && posting.action == action) found.push_back(posting);
        }
        return found;
    }
    static std::optional<float> LastVolume(const std::string& name) {
        const auto volumes = Posted(name, Engine::AudioAction::SetVolume);
        return volumes.empty() ? std::nullopt : volumes.back().parameter;
    }

    std::optional<int32_t> startScreenFrame;
    std::optional<int32_t> mapFrame;
    std::optional<Saga::ChapterSceneryBlendEventArgs> lastBlend;

private:
    bool m_listening = false;
};

TEST_F(ShippedAudioTests, TheStartScreenTheMapAndTheLevelStartAreHeardThroughTheShippedManager) {
    auto container = StartUp();
    ASSERT_TRUE(InState(GameState::StartScreen));
    ASSERT_NE(dynamic_cast<Audio::MiddlewareAudioManager*>(Audio::AudioManager::Instance()), nullptr)
        << "the launch installs the manager of the shipped bundle";
    EXPECT_TRUE(Engine::AudioSystem::Bank().events.contains("Music/MainTheme")) << "the shipped sound bank is read";

    // The main theme starts 2.7 s after the start screen begins.
    ASSERT_TRUE(startScreenFrame);
    for (int frame = 0; frame < 400 && Posted("Music/MainTheme", Engine::AudioAction::Play).empty(); ++frame)
        Frame(1.0 / 60.0);
    const auto theme = Posted("Music/MainTheme", Engine::AudioAction::Play);
    ASSERT_EQ(theme.size(), 1u);
    const int32_t waited = theme.front().frame - *startScreenFrame;
    EXPECT_GE(waited, 162);
    EXPECT_LE(waited, 163);

    // The map: every chapter theme runs, the nearest chapter's at 1 - blend, the others silent.
    auto events = container->Resolve<GameStates::IEventManager>();
    Engine::ScriptedInput input;
    Play::LevelPlayer player(events, input, 1, {{45.0, 1.0}}, [](const std::string&) {});
    for (int frame = 0; frame < 1200 && !(InState(GameState::Menu) && lastBlend); ++frame) {
        Frame(1.0 / 60.0);
        player.AfterFrame();
    }
    ASSERT_TRUE(lastBlend) << "the shipped map sends its chapter blend; waiting for " << player.Waiting();
    ASSERT_NE(lastBlend->ClosestChapter, nullptr);
    ASSERT_TRUE(lastBlend->ClosestChapter->GetChapterDefinition());
    EXPECT_EQ(lastBlend->ClosestChapter->GetChapterDefinition()->Setting, Level::Setting::Meadow);
    ASSERT_TRUE(LastVolume("Music/Menu/Highland"));
    EXPECT_FLOAT_EQ(*LastVolume("Music/Menu/Highland"), 1.0f - lastBlend->OtherBlend);
    for (const char* other : {"Music/Menu/Pig", "Music/Menu/Bamboo", "Music/Menu/Winter"}) {
        SCOPED_TRACE(other);
        ASSERT_TRUE(LastVolume(other));
        EXPECT_EQ(*LastVolume(other), 0.0f);
    }

    // The level start from the map stops every blimp loop.
    auto runInfo = container->Resolve<Run::RunInfo>();
    Run::IRun* run = nullptr;
    for (int frame = 0; frame < 3000; ++frame) {
        Frame(1.0 / 60.0);
        player.AfterFrame();
        run = runInfo->CurrentRun();
        if (run != nullptr && run->RunState() == Run::RunState::Running) break;
    }
    ASSERT_NE(run, nullptr) << "waiting for " << player.Waiting();
    EXPECT_FALSE(Posted("RoomEvent/BlimpLoopChapter", Engine::AudioAction::StopAll).empty());
    // The themes start 2.8 s after the map's state began, once each (silent: a level started
    // sooner leaves them at volume 0).
    for (int frame = 0; frame < 200 && Posted("Music/Menu/Highland", Engine::AudioAction::Play).empty(); ++frame)
        Frame(1.0 / 60.0);
    const auto started = Posted("Music/Menu/Highland", Engine::AudioAction::Play);
    ASSERT_EQ(started.size(), 1u);
    ASSERT_TRUE(mapFrame);
    EXPECT_GE(started.front().frame - *mapFrame, 168);
    EXPECT_LE(started.front().frame - *mapFrame, 169);
    // The run's load waited for the components bundle.
    EXPECT_TRUE(Audio::AudioManager::Instance()->IsAudioManagerComponentsInstalled());
    EXPECT_NE(Audio::AudioManager::Instance()->GetMiddlewareComponent("Music_Chapter_HighlandChapter"), nullptr);
}

// One level of the first chapter's plans (scripts/tests/chapter01/LevelNNN.plan): the birds to
// give the player first, the deck to select and the shot plan.
struct ShippedAudioTestsPlan {
    int32_t level = 0;
    std::vector<std::string> birds;
    std::vector<std::string> deck;
    std::string shots;
};

std::vector<ShippedAudioTestsPlan> ShippedAudioTestsChapterPlans() {
    std::vector<ShippedAudioTestsPlan> plans;
    for (const auto& entry : std::filesystem::directory_iterator(TEZRA_SOURCE_DIR "/scripts/tests/chapter01")) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() != ".plan" || !name.starts_with("Level")) continue;
        ShippedAudioTestsPlan plan;
        plan.level = std::stoi(name.substr(5));
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string field;
            words >> field;
            std::vector<std::string>* list = field == "birds" ? &plan.birds : field == "deck" ? &plan.deck : nullptr;
            if (list != nullptr)
                for (std::string bird; words >> bird;) list->push_back(bird);
            if (field == "shots") words >> plan.shots;
        }
        plans.push_back(plan);
    }
    std::sort(plans.begin(), plans.end(), [](const auto& a, const auto& b) { return a.level < b.level; });
    return plans;
}

// The first chapter played in order over one data folder, each level in a client started afresh
// as `tezra --play-level N` starts it (the first from level zero), with the birds and deck its plan
// gives first: every sound event the plays post is one the shipped sound bank holds, and the birds
// are heard through sound paths of their own.
TEST_F(ShippedAudioTests, EverySoundEventTheChaptersPlaysPostIsInTheShippedSoundBank) {
    const std::vector<ShippedAudioTestsPlan> plans = ShippedAudioTestsChapterPlans();
    ASSERT_GE(plans.size(), 13u);
    std::set<std::string> posted;
    std::set<std::string> releases;
    std::set<std::string> presets;
    Engine::SoundBank bank;
    for (const ShippedAudioTestsPlan& plan : plans) {
        SCOPED_TRACE("level " + std::to_string(plan.level));
        if (!plan.birds.empty() || !plan.deck.empty()) {
            auto store = Player::Storage::LocalStorageProviderFactory(nullptr).Create();
            if (!plan.birds.empty()) (void)Player::Storage::GiveBirdCards(*store, plan.birds);
            if (!plan.deck.empty()) Player::Storage::SelectDeck(*store, plan.deck);
            Engine::PlayerPrefs::Save();
            Engine::PlayerPrefs::Unload();
        }
        const Played played =
            PlayLevel(plan.level, plan.shots, [&](const Play::LaunchPlay&, Runtime::DI::LifetimeScope&) {
                for (const std::string& preset : Engine::AudioSystem::Presets()) presets.insert(preset);
                if (bank.events.empty()) bank = Engine::AudioSystem::Bank();
            });
        ASSERT_EQ(played.Outcome, Play::LaunchPlay::Outcome::Finished)
            << "waiting for " << played.Waiting << "; " << ::testing::PrintToString(played.Lines);
        EXPECT_TRUE(played.Completed) << ::testing::PrintToString(played.Lines);
        for (const Engine::AudioPosting& posting : Engine::AudioSystem::Postings()) {
            posted.insert(posting.eventName);
            if (posting.eventName.ends_with("/Release")) releases.insert(posting.eventName);
        }
    }
    ASSERT_FALSE(bank.events.empty()) << "the shipped sound bank is read";
    std::string missing;
    for (const std::string& name : posted)
        if (!bank.events.contains(name)) missing += "\n  " + name;
    EXPECT_TRUE(missing.empty()) << "posted but not in the bank:" << missing;

    // Every shipped bird is heard, each by a sound path of its own (its template's); the big red
    // bird's and the yellow (boost) bird's carry the words their special sounds go by.
    std::map<std::string, std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(TEZRA_SOURCE_DIR "/assets/Birds")) {
        const nlohmann::json bird = nlohmann::json::parse(std::ifstream(entry.path()));
        for (const nlohmann::json& component : bird.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "Shootable")
                paths[bird.at("name").get<std::string>()] = component.at("fields").value("m_soundEventPath", "");
    }
    ASSERT_EQ(paths.size(), 11u);
    std::set<std::string> expected;
    std::set<std::string> distinct;
    for (const auto& [bird, path] : paths) {
        EXPECT_TRUE(path.ends_with("/")) << bird << ": " << path;
        expected.insert(path + "Release");
        distinct.insert(path);
    }
    EXPECT_EQ(distinct.size(), paths.size()) << "two birds share a sound path: " << ::testing::PrintToString(paths);
    EXPECT_EQ(releases, expected);
    EXPECT_NE(paths["BrumbleBird"].find("Brumble"), std::string::npos);
    EXPECT_NE(paths["VudariZizu"].find("Yellow"), std::string::npos);
    EXPECT_TRUE(posted.contains("Birds/Brumble/Smash")) << "the big red bird's first hit";
    EXPECT_TRUE(presets.contains("Brumble")) << "the big red bird's flight preset";
    EXPECT_TRUE(presets.contains("Slingshot")) << "the slingshot's pull preset";
}

}  // namespace
