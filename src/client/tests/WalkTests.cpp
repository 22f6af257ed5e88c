// The offline walk: the whole application as tezra builds it, driven only by the engine's scripted
// input. From a returning player's landing on the saga map, and from the start screen that the
// map's back-to-start button leads to, each screen a player can open offline is opened and closed
// again as a player would; after each step the popup stack, the interaction layers and the game
// state are back where they were and nothing was logged at error level. The route is printed
// ("tezra: walk, <screen>"), so a failure names its step.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bootstrap/commons/system/GameState.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "bootstrap/ports/startscreen/LaunchServices.h"
#include "client/GameLifetimeScope.h"
#include "client/LaunchPlay.h"
#include "client/LevelPlayer.h"
#include "client/tests/ClientBootTest.h"
#include "client/tests/StartScreenBootTest.h"
#include "client/tests/WalkDriver.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Collider.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/widgets/EventSystem.h"
#include "flock/birds/BirdUnlockPopup.h"
#include "game/orchestration/directors/Director.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/root/Game.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/Wallet.h"
#include "player/document/PlayerProgress.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardData.h"
#include "rewards/ports/flock/RainbowFeatherFlock.h"
#include "rewards/screens/GUIRainbowFeatherRewardVisualization.h"
#include "rewards/screens/GUIRewardVisualizationScreen.h"
#include "rewards/screens/gacha/GUIGachaShopItem.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "player/sections/saga/config/SagaMapConfiguration.h"
#include "saga/map/ChapterScreenPoint.h"
#include "saga/map/LevelUnlockCheat.h"
#include "saga/map/WorldMap.h"
#include "saga/map/WorldMapPlayerAvatarController.h"
#include "saga/map/WorldMapPod.h"
#include "saga/screens/GUIPreLevelPopup.h"
#include "shell/start_screen/GUIStartScreen.h"
#include "shell/app/GamepadInput.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/Button.h"
#include "ui/core/UICore.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/popups/GUIExitApplicationPopup.h"
#include "ui/popups/StartScreenAccess.h"
#include "ui/ports/shell/OutInput.h"

namespace {

using namespace Brask::Tezra;

// A returning player: level zero completed, standing on level 1; the launch lands on the map.
class ReturningPlayerLanding final : public StartScreen::ILaunchEntryPointProviderFactory {
public:
    using Interfaces = std::tuple<StartScreen::ILaunchEntryPointProviderFactory>;
    using Dependencies = std::tuple<std::shared_ptr<GameStates::Director>>;

    explicit ReturningPlayerLanding(std::shared_ptr<GameStates::Director> director) : m_director(std::move(director)) {}

    std::shared_ptr<StartScreen::ILaunchEntryPointProvider> Create() override {
        class Entry final : public StartScreen::ILaunchEntryPointProvider {
        public:
            explicit Entry(std::shared_ptr<GameStates::Director> director) : m_director(std::move(director)) {}
            StartScreen::LaunchEntryPoint Get() override {
                if (m_director) m_director->SetHasCompletedLevelZero(true);
                auto player = ::ServiceLocator<Player::PlayerController>::Service();
                auto progress = player ? player->GetProgress() : nullptr;
                if (progress && progress->LevelPlayerIsAt() < 1) progress->SetLevelPlayerIsAt(1);
                return StartScreen::LaunchEntryPoint::SagaMapNormal;
            }

        private:
            std::shared_ptr<GameStates::Director> m_director;
        };
        return std::make_shared<Entry>(m_director);
    }

private:
    std::shared_ptr<GameStates::Director> m_director;
};

class WalkScope final : public Bootstrap::GameLifetimeScope {
protected:
    void Configure(Runtime::DI::IContainerBuilder& builder) override {
        GameLifetimeScope::Configure(builder);
        builder.Register<ReturningPlayerLanding>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
    }
};

class WalkTests : public ClientTests::ClientBootTest {
protected:
    WalkTests() : ClientBootTest("tezra-walk") {}

    // Starts the application on the root scope `Scope` and steps until `landed` holds.
    template <class Scope>
    bool Launch(const std::function<bool()>& landed) {
        // The draws (the gachas' birds among them) as a scripted play makes them: the same walk.
        Engine::Random::InitState(Play::kPlaySeed);
        auto* scope = Engine::GameObject::Create("GameLifetimeScope")->AddComponent<Scope>();
        // As the application keeps it: the map's scene replaces the start screen's.
        Engine::Object::DontDestroyOnLoad(scope->GameObject());
        return walk.Until(landed, 1200);
    }

    // Waits until the step's screen has settled, remembers where it is and checks that nothing was
    // logged at error level so far.
    bool Settled(const std::string& step, ClientTests::WalkDriver::Snapshot& snapshot) {
        walk.Step(step);
        walk.Frames(10);
        snapshot = walk.Take();
        EXPECT_EQ(snapshot.Errors, 0u) << step;
        return snapshot.Errors == 0u;
    }

    static bool OnTheMapAtRest() {
        Engine::Ref<Engine::GameObject> map;
        return ClientTests::WalkDriver::State() == Code::System::GameState::Menu &&
               Play::MapAvatarLevelAtRest(map).has_value();
    }

    // From the returning player's landing on the map to the start screen, the way the map leads
    // there: the back-to-start button stays hidden until the player has completed the day's last
    // level; then the advisor says so, the button comes in, and a tap on it takes the player to the
    // start screen. The daily level limit comes with the server's master configuration (the
    // shipped one leaves it off), so the walk turns it on with a window of one level from level 1;
    // and it enters the map again as level 1's run-complete screen leaves for it (the run and its
    // screens are walked elsewhere). Fills `onStart` with the start screen's snapshot.
    bool ReachTheStartScreenFromTheMap(ClientTests::WalkDriver::Snapshot& onStart) {
        if (!Launch<WalkScope>(&OnTheMapAtRest)) {
            ADD_FAILURE() << "no landing on the map";
            return false;
        }
        ClientTests::WalkDriver::Snapshot onMap;
        if (!Settled("saga map", onMap)) return false;
        auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
        if (!gameData || !gameData->GameMasterData() || !gameData->GameMasterData()->SagaMapConfiguration) {
            ADD_FAILURE() << "no saga map configuration";
            return false;
        }
        Saga::SagaMapConfiguration& sagaMap = *gameData->GameMasterData()->SagaMapConfiguration;
        sagaMap.UseDailyLevelLimit = true;
        sagaMap.DailyLevelLimit = 1;
        sagaMap.DailyLevelLimitStartLevel = 1;

        walk.Step("saga map, level 1 completed");
        auto events = ::ServiceLocator<GameStates::IEventManager>::Service();
        if (!events) {
            ADD_FAILURE() << "no event manager";
            return false;
        }
        events->Send(GameStateChangeEventArgs(Code::System::GameState::Menu,
                                              std::make_shared<GameStates::MenuStateInfo>(
                                                  GameStates::ChapterScreenEntryAction::None, true, 1, true, false)));
        // The map is built anew for the entry.
        walk.Until([] { return ClientTests::WalkDriver::FindShown("StartLevelButton") == nullptr; }, 120);
        if (!walk.Until(
                [] {
                    return ClientTests::WalkDriver::State() == Code::System::GameState::Menu &&
                           ClientTests::WalkDriver::FindShown("StartLevelButton") != nullptr;
                },
                1200)) {
            ADD_FAILURE() << "no map";
            return false;
        }
        EXPECT_EQ(ClientTests::WalkDriver::FindShown("BackToStartButton"), nullptr) << "shown before the advisor";
        const std::string said = walk.AdvisorSays();
        EXPECT_FALSE(said.empty()) << "the advisor did not come";
        EXPECT_EQ(said, Frameworks::Localization::LocalizationAdapter().Get(
                            Saga::WorldMapPlayerAvatarController::DailyLimitAdvisorKey));

        walk.Step("saga map, back to start");
        if (!walk.Press("BackToStartButton")) return false;
        if (!walk.Until(&OnStartScreen, 1200)) {
            ADD_FAILURE() << "the back-to-start button led elsewhere";
            return false;
        }
        walk.NoNewErrors(onMap);
        return Settled("start screen", onStart);
    }

    static bool OnStartScreen() {
        return ClientTests::WalkDriver::State() == Code::System::GameState::StartScreen &&
               ClientTests::WalkDriver::FindShown(StartScreen::GUIStartScreen::WORLD_MAP_BUTTON_NAME) != nullptr &&
               ClientTests::WalkDriver::Pressable(
                   ClientTests::WalkDriver::FindShown(StartScreen::GUIStartScreen::WORLD_MAP_BUTTON_NAME));
    }

    Engine::ScriptedInput input;
    ClientTests::WalkDriver walk{input, [this] { Frame(1.0 / 60.0); }};
};

// From a returning player's landing on the map: the pod of the level the avatar stands on opens the
// pre-level popup, and its back button closes it again, leaving the map as it was; the map menu's
// start-level button starts the level's run.
TEST_F(WalkTests, OnTheMapThePodsPopupOpensAndClosesAndTheStartLevelButtonStartsTheRun) {
    Engine::Ref<Engine::GameObject> map;
    std::optional<int32_t> level;
    ASSERT_TRUE(Launch<WalkScope>([&] {
        if (ClientTests::WalkDriver::State() != Code::System::GameState::Menu) return false;
        if (auto at = Play::MapAvatarLevelAtRest(map)) level = at;
        return level.has_value();
    }));
    ClientTests::WalkDriver::Snapshot onMap;
    ASSERT_TRUE(Settled("saga map, avatar at level " + std::to_string(*level), onMap));

    walk.Step("pre-level popup");
    auto* worldMap = Engine::Object::FindObjectOfType<Saga::WorldMap>();
    ASSERT_NE(worldMap, nullptr);
    Saga::ChapterScreenLevelPoint* point = worldMap->GetLevelPoint(*level);
    ASSERT_TRUE(point != nullptr && point->M_visualPoint() != nullptr);
    ASSERT_TRUE(walk.PressObject(point->M_visualPoint()->GameObject()));
    Saga::GUIPreLevelPopupBase* popup = nullptr;
    ASSERT_TRUE(walk.Until([&] {
        auto* core = ClientTests::WalkDriver::Core();
        popup = core != nullptr ? core->PreLevelPopup() : nullptr;
        return popup != nullptr && popup->IsOpen() && walk.FindShown("BackButton", popup->GameObject()) != nullptr &&
               ClientTests::WalkDriver::Pressable(walk.FindShown("BackButton", popup->GameObject()));
    })) << "the pod opened no pre-level popup";
    walk.EveryButtonTakesItsTap(walk.TreeOf(popup));
    walk.Step("pre-level popup, back");
    ASSERT_TRUE(walk.Press("BackButton", popup->GameObject()));
    walk.BackTo(onMap);

    // The map menu's start-level button plays the level the avatar stands on: the run begins
    // (the run itself is walked elsewhere).
    walk.Step("saga map, start level");
    Engine::SceneManager::RegisterScene("Run", [](Engine::Scene) {});
    ASSERT_TRUE(walk.Press("StartLevelButton"));
    EXPECT_TRUE(walk.Until([] { return ClientTests::WalkDriver::State() == Code::System::GameState::Run; }))
        << "the start-level button started no run";
    walk.NoNewErrors(onMap);
    EXPECT_EQ(walk.Route(),
              (std::vector<std::string>{"tezra: walk, saga map, avatar at level 1", "tezra: walk, pre-level popup",
                                        "tezra: walk, pre-level popup, back", "tezra: walk, saga map, start level"}));
}

// On the map with no popup open, the back key opens the exit popup (the remote's B closes it
// again), and the remote steps the levels and starts one: right walks the avatar to the next
// unlocked level and the camera follows, left walks it back, and A starts the level it stands on.
// Every level is opened by the map's developer switch, so that there is a next one to step to.
TEST_F(WalkTests, OnTheMapTheBackKeyOpensTheExitPopupAndTheRemoteStepsAndStartsTheLevels) {
    Saga::LevelUnlockCheat::SetReader([] { return true; });
    struct CheatOff {
        ~CheatOff() { Saga::LevelUnlockCheat::SetReader(nullptr); }
    } cheatOff;
    std::optional<int32_t> level;
    // The level the avatar rests on (none while it walks or off the map).
    auto avatarAt = [&level] {
        Engine::Ref<Engine::GameObject> unannounced;
        level = ClientTests::WalkDriver::State() == Code::System::GameState::Menu
                    ? Play::MapAvatarLevelAtRest(unannounced)
                    : std::nullopt;
        return level;
    };
    ASSERT_TRUE(Launch<WalkScope>([&] { return avatarAt().has_value(); }));
    ASSERT_EQ(level, 1);
    ClientTests::WalkDriver::Snapshot onMap;
    ASSERT_TRUE(Settled("saga map", onMap));

    walk.Step("saga map, back key");
    walk.PressKey(Engine::KeyCode::Escape);
    UI::GUIFullscreenPopup* exit = nullptr;
    ASSERT_TRUE(walk.Until([&] {
        exit = ClientTests::WalkDriver::TopPopup();
        return dynamic_cast<UI::GUIExitApplicationPopup*>(exit) != nullptr && walk.TakesInput(exit);
    })) << "the back key opened no exit popup";
    walk.Step("saga map, exit popup, B");
    walk.PressRemote(Engine::GamepadButton::B);
    walk.BackTo(onMap);

    walk.Step("saga map, left at level 1");
    walk.PressRemote(Engine::GamepadButton::DPadLeft);
    walk.Frames(60);
    EXPECT_EQ(avatarAt(), 1) << "left at level 1 goes nowhere";
    EXPECT_TRUE(walk.NoNewErrors(onMap));

    // Level 1's key lies on the way to level 2: its hand-out, then its bird unlock popup, which the
    // player leaves by its back button, and the avatar goes on.
    auto* worldMap = Engine::Object::FindObjectOfType<Saga::WorldMap>();
    ASSERT_NE(worldMap, nullptr);
    Saga::ChapterScreenLevelPoint* second = worldMap->GetLevelPoint(2);
    ASSERT_NE(second, nullptr);
    walk.Step("saga map, right");
    walk.PressRemote(Engine::GamepadButton::DPadRight);
    EXPECT_TRUE(walk.ContinueTheHandout()) << "the avatar did not walk to level 1's key";
    Flock::GUIBirdUnlockPopup* unlock = nullptr;
    ASSERT_TRUE(walk.Until([&] {
        unlock = Engine::Object::FindObjectOfType<Flock::GUIBirdUnlockPopup>();
        return unlock != nullptr && unlock->IsOpen() && unlock->BackButton() != nullptr &&
               ClientTests::WalkDriver::Pressable(unlock->BackButton()->GameObject());
    })) << "the key opened no bird unlock popup";
    walk.PressObject(unlock->BackButton()->GameObject());
    EXPECT_TRUE(walk.Until([&] { return avatarAt() == 2; }, 1200)) << "the avatar did not walk on to level 2";
    auto* camera = worldMap->m_chapterCameraController.Get();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(walk.Until([&] {
        return std::abs(camera->CameraPosition().x - second->Transform()->Position().x) < 1.0f;
    })) << "the camera stays at "
        << camera->CameraPosition().x << ", level 2 is at " << second->Transform()->Position().x;

    walk.Step("saga map, left");
    walk.PressRemote(Engine::GamepadButton::DPadLeft);
    EXPECT_TRUE(walk.Until([&] { return avatarAt() == 1; }, 1200)) << "the avatar did not walk back to level 1";

    walk.Step("saga map, A");
    Engine::SceneManager::RegisterScene("Run", [](Engine::Scene) {});
    walk.PressRemote(Engine::GamepadButton::A);
    EXPECT_TRUE(walk.Until([] { return ClientTests::WalkDriver::State() == Code::System::GameState::Run; }))
        << "the remote's A started no run";
    EXPECT_TRUE(walk.NoNewErrors(onMap));
}

// Rainbow feathers picked up on the map: the application's hand-out screen lays out the player's
// birds, the player taps one of them, the feathers go into that bird's card, and the screen closes
// back to the map. The reward is given as the map's pickup point gives it.
TEST_F(WalkTests, OnTheMapTheRainbowFeathersHandoutFeedsTheBirdThePlayerPicks) {
    ASSERT_TRUE(Launch<WalkScope>(&OnTheMapAtRest));
    ClientTests::WalkDriver::Snapshot onMap;
    ASSERT_TRUE(Settled("saga map", onMap));

    walk.Step("rainbow feathers handout");
    auto factory = ::ServiceLocator<Rewards::IRewardFactory>::Service();
    auto rewards = ::ServiceLocator<Rewards::IRewardSystem>::Service();
    auto player = ::ServiceLocator<Player::PlayerController>::Service();
    ASSERT_TRUE(factory && rewards && player);
    constexpr int32_t kFeathers = 5;
    Rewards::RewardData data;
    data.insert_or_assign(Rewards::RewardDataKeys::RewardType,
                          Rewards::Box(Runtime::EnumToString(Rewards::RewardModels::RewardType::RainbowFeathers)));
    data.insert_or_assign(Rewards::RewardDataKeys::Amount, Rewards::Box(kFeathers));
    Rewards::RewardPtr reward = factory->CreateReward(data, Rewards::RewardModels::RewardSource::LevelPickup);
    ASSERT_NE(reward, nullptr);
    Runtime::Task<void> given =
        rewards->GiveRewardsAsync({reward}, Rewards::RewardModels::RewardSource::LevelPickup, {}, -1, nullptr, true);

    Rewards::Screens::GUIRainbowFeatherRewardVisualization* pick = nullptr;
    ASSERT_TRUE(walk.Until(
        [&] {
            auto* screen = Engine::Object::FindObjectOfType<Rewards::Screens::GUIRewardVisualizationScreen>();
            pick = screen != nullptr && screen->IsOpen()
                       ? dynamic_cast<Rewards::Screens::GUIRainbowFeatherRewardVisualization*>(
                             screen->CurrentVisualization())
                       : nullptr;
            return pick != nullptr && !pick->CardButtons().empty();
        },
        1200))
        << "the handout showed no bird to pick";
    auto flock = ::ServiceLocator<Flock::IRainbowFeatherFlock>::Service();
    ASSERT_NE(flock, nullptr);
    std::shared_ptr<Flock::IRainbowCardButton> owned;
    for (const auto& card : pick->CardButtons())
        if (!owned && flock->HasCard(card->CardTemplateIdentifier())) owned = card;
    ASSERT_NE(owned, nullptr) << "none of the player's birds is laid out";
    const std::string bird = owned->CardTemplateIdentifier();
    ASSERT_NE(player->GetCard(bird), nullptr);
    const int32_t tokensBefore = player->GetCard(bird)->Tokens();

    walk.Step("rainbow feathers handout, " + bird);
    ASSERT_TRUE(walk.Until([&] { return ClientTests::WalkDriver::Pressable(owned->CardTransform()->GameObject()); }))
        << bird << "'s card takes no tap";
    ASSERT_TRUE(walk.PressObject(owned->CardTransform()->GameObject()));
    ASSERT_TRUE(walk.Until([&] { return pick == nullptr || pick->HasSelected(); }, 1200)) << "no bird was fed";
    EXPECT_EQ(player->GetCard(bird)->Tokens(), tokensBefore + kFeathers) << "the feathers went into " << bird;
    ASSERT_TRUE(walk.ContinueTheHandout());
    EXPECT_TRUE(walk.Until([&] { return given.IsCompleted(); })) << "the hand-out did not end";
    walk.BackTo(onMap);
}

// Each kind of reward a saga player is handed on the map (the pickup points' kinds the hand-out
// screen shows) opens in the application's hand-out screen with a visualization of its own, and
// the remote's continue closes it back to the map. (Rainbow feathers, which wait for a pick, are
// walked above.)
TEST_F(WalkTests, OnTheMapEachKindOfSagaRewardOpensInTheHandoutScreenAndClosesBack) {
    ASSERT_TRUE(Launch<WalkScope>(&OnTheMapAtRest));
    ClientTests::WalkDriver::Snapshot onMap;
    ASSERT_TRUE(Settled("saga map", onMap));
    auto factory = ::ServiceLocator<Rewards::IRewardFactory>::Service();
    auto rewards = ::ServiceLocator<Rewards::IRewardSystem>::Service();
    ASSERT_TRUE(factory && rewards);

    using Kind = Rewards::RewardModels::RewardType;
    struct Case {
        Kind kind;
        // The bird a feathers pickup names; empty for the others.
        std::string bird;
    };
    const std::vector<Case> cases{{Kind::HardCurrency, {}},   {Kind::BirdKey, {}},        {Kind::ExtraBirdKey, {}},
                                  {Kind::SagaEnergy, {}},     {Kind::BlackPearl, {}},     {Kind::FreeBirdToken, {}},
                                  {Kind::InfiniteHearts, {}}, {Kind::Feathers, "DarEzid"}};
    for (const Case& c : cases) {
        const std::string name = Runtime::EnumToString(c.kind);
        walk.Step("reward handout, " + name);
        Rewards::RewardData data;
        data.insert_or_assign(Rewards::RewardDataKeys::RewardType, Rewards::Box(name));
        data.insert_or_assign(Rewards::RewardDataKeys::Amount, Rewards::Box(int32_t{1}));
        if (!c.bird.empty()) data.insert_or_assign(Rewards::RewardDataKeys::Identifier, Rewards::Box(c.bird));
        Rewards::RewardPtr reward = factory->CreateReward(data, Rewards::RewardModels::RewardSource::LevelPickup);
        ASSERT_NE(reward, nullptr) << name;
        Runtime::Task<void> given = rewards->GiveRewardsAsync(
            {reward}, Rewards::RewardModels::RewardSource::LevelPickup, {}, -1, nullptr, true);
        // The visualization shown is the row's for this kind.
        EXPECT_TRUE(walk.Until(
            [&] {
                auto* screen = Engine::Object::FindObjectOfType<Rewards::Screens::GUIRewardVisualizationScreen>();
                auto* shown = screen != nullptr && screen->IsOpen() ? screen->CurrentVisualization() : nullptr;
                if (shown == nullptr) return false;
                const auto& kinds = shown->SupportedRewards();
                return std::find(kinds.begin(), kinds.end(), c.kind) != kinds.end();
            },
            600))
            << name << " shows no visualization of its kind";
        EXPECT_TRUE(walk.ContinueTheHandout()) << name;
        EXPECT_TRUE(walk.Until([&] { return given.IsCompleted(); })) << name << ": the hand-out did not end";
        walk.BackTo(onMap);
    }
}

// A hand-out of several rewards on the map owns the remote's keys from its opening to its close,
// also in the moments between two rewards (the smoke before each) when no reward is shown: the
// remote's A and the back key, released at every frame of those moments (the second round one
// frame later than the first), start no level and leave the hand-out alone; each reward is shown
// and continued, the screen closes back to the map, and then A starts the level.
TEST_F(WalkTests, OnTheMapKeysBetweenAHandoutsRewardsStartNoLevelAndTheHandoutGoesOn) {
    ASSERT_TRUE(Launch<WalkScope>(&OnTheMapAtRest));
    ClientTests::WalkDriver::Snapshot onMap;
    ASSERT_TRUE(Settled("saga map", onMap));
    // The map's key listener takes keys once the start-level button has come in.
    ASSERT_TRUE(walk.Until([] { return MenuRoot::isStartButtonAnimFinish; }, 600));
    Engine::SceneManager::RegisterScene("Run", [](Engine::Scene) {});
    auto factory = ::ServiceLocator<Rewards::IRewardFactory>::Service();
    auto rewards = ::ServiceLocator<Rewards::IRewardSystem>::Service();
    ASSERT_TRUE(factory && rewards);
    using Kind = Rewards::RewardModels::RewardType;
    const std::vector<Kind> kinds{Kind::HardCurrency, Kind::SagaEnergy, Kind::BlackPearl};
    // Connects the remote.
    walk.PressRemote(Engine::GamepadButton::Select);

    for (int32_t phase : {0, 1}) {
        walk.Step("reward handout of three, A and back between the rewards, round " + std::to_string(phase + 1));
        Rewards::RewardList given;
        for (Kind kind : kinds) {
            Rewards::RewardData data;
            data.insert_or_assign(Rewards::RewardDataKeys::RewardType, Rewards::Box(Runtime::EnumToString(kind)));
            data.insert_or_assign(Rewards::RewardDataKeys::Amount, Rewards::Box(int32_t{1}));
            given.push_back(factory->CreateReward(data, Rewards::RewardModels::RewardSource::LevelPickup));
            ASSERT_NE(given.back(), nullptr);
        }
        Runtime::Task<void> handout =
            rewards->GiveRewardsAsync(given, Rewards::RewardModels::RewardSource::LevelPickup, {}, -1, nullptr, true);
        Engine::Ref<Rewards::Screens::GUIRewardVisualizationScreen> screen;
        ASSERT_TRUE(walk.Until([&] {
            screen = Engine::Ref<Rewards::Screens::GUIRewardVisualizationScreen>(
                Engine::Object::FindObjectOfType<Rewards::Screens::GUIRewardVisualizationScreen>());
            return screen.Get() != nullptr && screen->IsOpen();
        })) << "no hand-out opened";
        Engine::GameObject* object = screen->GameObject();

        // How many rewards came on screen, and what was shown at the last frame.
        size_t shown = 0;
        const void* before = nullptr;
        int32_t pressesBetween = 0;
        // As the walks continue a reward: once it takes the press, again two seconds later when it
        // has not gone on.
        const void* continued = nullptr;
        int32_t continuedAt = 0;
        bool closing = false;
        const int32_t exitStarted = screen->ExitStarted.Add([&closing] { closing = true; });
        for (int32_t frame = 0; frame < 2400 && screen.Get() != nullptr && screen->IsOpen(); ++frame) {
            // The screen is the panel that owns the keys for as long as it is open.
            Engine::GameObject* panel = nullptr;
            EXPECT_TRUE(StartScreen::OutInput::TryGetOpenedPanel(panel) && panel == object)
                << "at frame " << frame << " the keys' owner is " << walk.PathOf(panel);
            const void* current = screen->CurrentVisualization();
            if (current != nullptr && before == nullptr) ++shown;
            before = current;
            const int32_t next = Engine::ScriptedInput::NextFrame();
            if (current == nullptr && !closing && (next + phase) % 2 == 0) {
                // Down on this frame, released (the press sent) on the next.
                input.GamepadButtonDown(next, Engine::GamepadButton::A);
                input.GamepadButtonUp(next + 1, Engine::GamepadButton::A);
                input.KeyDown(next, Engine::KeyCode::Escape);
                input.KeyUp(next + 1, Engine::KeyCode::Escape);
                ++pressesBetween;
                walk.Frames(2);
            } else if (current != nullptr && screen->CanCardClick() &&
                       (current != continued || frame - continuedAt >= 120)) {
                walk.PressRemote(Engine::GamepadButton::A);
                continued = current;
                continuedAt = frame;
            } else {
                walk.Frames(1);
            }
            ASSERT_EQ(ClientTests::WalkDriver::State(), Code::System::GameState::Menu)
                << "a key between the rewards left the map, at frame " << frame;
        }
        ASSERT_NE(screen.Get(), nullptr) << "the hand-out was torn down";
        screen->ExitStarted.Remove(exitStarted);
        EXPECT_FALSE(screen->IsOpen()) << "the hand-out did not close";
        EXPECT_GT(pressesBetween, 2) << "no key fell between the rewards";
        EXPECT_EQ(shown, kinds.size()) << "not every reward was shown";
        EXPECT_TRUE(walk.Until([&] { return handout.IsCompleted(); })) << "the hand-out did not end";
        walk.BackTo(onMap);
    }

    walk.Step("saga map, A");
    walk.PressRemote(Engine::GamepadButton::A);
    EXPECT_TRUE(walk.Until([] { return ClientTests::WalkDriver::State() == Code::System::GameState::Run; }))
        << "the remote's A started no run";
    EXPECT_TRUE(walk.NoNewErrors(onMap));
}

// From a returning player's landing on the map, the map's back-to-start button comes in once the
// day's last level is completed and takes the player to the start screen.
TEST_F(WalkTests, OnTheDaysLastLevelTheBackToStartButtonComesInAndTakesThePlayerToTheStartScreen) {
    ClientTests::WalkDriver::Snapshot onStart;
    ASSERT_TRUE(ReachTheStartScreenFromTheMap(onStart));
    EXPECT_EQ(walk.Route(),
              (std::vector<std::string>{"tezra: walk, saga map", "tezra: walk, saga map, level 1 completed",
                                        "tezra: walk, saga map, back to start", "tezra: walk, start screen"}));
}

// The gachas' tutorial on the first visit, taken the shortest way: the free gacha, its hand-out
// continued, and back to the start screen by the popup's back button. Once the free gacha is taken
// the advisor says to come back later, for its few seconds, and leaves: the start screen keeps no
// tutorial line, and the next visit (left by the back key) is no tutorial.
TEST_F(WalkTests, TheGachasTutorialsAdvisorSaysComeBackLaterAndLeavesOnceTheFreeGachaIsTaken) {
    ClientTests::WalkDriver::Snapshot home;
    ASSERT_TRUE(ReachTheStartScreenFromTheMap(home));
    const std::string tapIt = Frameworks::Localization::LocalizationAdapter().Get("Gacha-Tutorial-Message2");
    const std::string comeBack = Frameworks::Localization::LocalizationAdapter().Get("Gacha-Tutorial-Message3");
    walk.Step("gachas");
    auto* gachas = walk.PressToOpen("GachasButton", "GUIGachasPopup");
    ASSERT_NE(gachas, nullptr);
    EXPECT_TRUE(walk.Until([&] {
        return ClientTests::WalkDriver::AdvisorShown() && ClientTests::WalkDriver::Advisor()->CurrentText() == tapIt;
    })) << "the tutorial's advisor";
    walk.Step("gachas, free gacha");
    ASSERT_TRUE(walk.Press("Purchase", walk.FindShown("Free", walk.TreeOf(gachas))));
    ASSERT_TRUE(walk.Press("Buy", walk.FindShown("Free", walk.TreeOf(gachas))));
    // What the advisor's bubble reads while it is on screen, from the buy on.
    bool saidComeBack = false;
    auto heard = [&] {
        auto* advisor = ClientTests::WalkDriver::Advisor();
        Engine::Widgets::Label* bubble =
            advisor != nullptr && advisor->Animator() != nullptr ? advisor->Animator()->TextLabel() : nullptr;
        saidComeBack = saidComeBack || (advisor->GetOnScreenState() && bubble != nullptr && bubble->Text() == comeBack);
        return saidComeBack;
    };
    walk.Step("gachas, free gacha, reward handout");
    walk.Until(heard, 60);
    EXPECT_TRUE(walk.ContinueTheHandout());
    walk.Until(heard, 60);
    EXPECT_TRUE(saidComeBack) << "the advisor's bubble never read \"" << comeBack << "\"";
    EXPECT_TRUE(walk.Until([] { return !ClientTests::WalkDriver::AdvisorShown(); }, 600))
        << "the advisor stays, saying \"" << ClientTests::WalkDriver::Advisor()->CurrentText() << "\"";
    walk.Step("gachas, back");
    ASSERT_TRUE(walk.Press("BackButton", walk.TreeOf(gachas)));
    walk.BackTo(home);

    walk.Step("gachas, again");
    gachas = walk.PressToOpen("GachasButton", "GUIGachasPopup");
    ASSERT_NE(gachas, nullptr);
    walk.Frames(120);
    EXPECT_FALSE(ClientTests::WalkDriver::AdvisorShown())
        << "the advisor says \"" << ClientTests::WalkDriver::Advisor()->CurrentText() << "\"";
    walk.Step("gachas, again, back key");
    walk.PressKey(Engine::KeyCode::Escape);
    walk.BackTo(home);
}

// While the advisor speaks, its bird takes the taps on it. In the gachas, once their tutorial is
// over, the bird stands over the premium gacha: with the epic gacha chosen and the advisor saying
// that the premium one needs the internet, a tap on the bird chooses nothing; once the advisor has
// gone, the same tap chooses the premium gacha under it.
TEST_F(WalkTests, ATapOnTheAdvisorsBirdDoesNotReachTheGachaUnderIt) {
    ClientTests::WalkDriver::Snapshot home;
    ASSERT_TRUE(ReachTheStartScreenFromTheMap(home));
    walk.Step("gachas");
    auto* gachas = walk.PressToOpen("GachasButton", "GUIGachasPopup");
    ASSERT_NE(gachas, nullptr);
    walk.Step("gachas, free gacha");
    ASSERT_TRUE(walk.Press("Purchase", walk.FindShown("Free", walk.TreeOf(gachas))));
    ASSERT_TRUE(walk.Press("Buy", walk.FindShown("Free", walk.TreeOf(gachas))));
    EXPECT_TRUE(walk.ContinueTheHandout());
    ASSERT_TRUE(walk.Until([] { return !ClientTests::WalkDriver::AdvisorShown(); }, 600));

    walk.Step("gachas, premium gacha, offline");
    Engine::GameObject* premium = walk.FindShown("Premium", walk.TreeOf(gachas));
    ASSERT_TRUE(walk.Press("Purchase", premium));
    ASSERT_TRUE(walk.Press("Buy", premium));
    auto* advisor = ClientTests::WalkDriver::Advisor();
    ASSERT_NE(advisor, nullptr);
    ASSERT_TRUE(walk.Until([advisor] { return advisor->GetOnScreenState(); })) << "no advisor for the offline gacha";
    walk.Step("gachas, epic gacha");
    ASSERT_TRUE(walk.Press("Purchase", walk.FindShown("Epic", walk.TreeOf(gachas))));
    Engine::GameObject* premiumCard = walk.FindShown("CardTemplate(Clone)", premium);
    auto* premiumItem = premiumCard != nullptr ? premiumCard->GetComponent<Gacha::UI::GUIGachaShopItem>() : nullptr;
    ASSERT_NE(premiumItem, nullptr);
    auto premiumChosen = [premiumItem] { return premiumItem->Focused(); };
    ASSERT_TRUE(walk.Until([&] { return !premiumChosen(); })) << "the epic gacha did not take the choice";

    walk.Step("gachas, the advisor's bird");
    ASSERT_TRUE(advisor->GetOnScreenState()) << "the advisor left before the tap";
    // The bird stands where the advisor's content is.
    ASSERT_NE(advisor->Content(), nullptr);
    const std::optional<Engine::Vector2> point =
        ClientTests::WalkDriver::ScreenPointOf(advisor->Content()->GameObject());
    ASSERT_TRUE(point.has_value());
    auto tapTheBird = [&] {
        const int32_t released = input.Tap(Engine::ScriptedInput::NextFrame(), *point);
        while (Engine::ScriptedInput::NextFrame() <= released + 1) Frame(1.0 / 60.0);
    };
    tapTheBird();
    walk.Frames(30);
    EXPECT_FALSE(premiumChosen()) << "the tap on the bird reached the premium gacha";
    Engine::Collider* bird = advisor->Animator() != nullptr ? advisor->Animator()->InputCollider() : nullptr;
    EXPECT_TRUE(bird != nullptr && Engine::Widgets::EventSystem::Raycast(*point) == bird->GameObject())
        << "the tap lands on " << walk.PathOf(Engine::Widgets::EventSystem::Raycast(*point));

    walk.Step("gachas, the advisor gone, the same tap");
    ASSERT_TRUE(walk.Until([] { return !ClientTests::WalkDriver::AdvisorShown(); }, 600));
    walk.Frames(60);
    tapTheBird();
    EXPECT_TRUE(walk.Until(premiumChosen))
        << "the tap lands on " << walk.PathOf(Engine::Widgets::EventSystem::Raycast(*point));
    EXPECT_TRUE(walk.NoNewErrors(home));
}

// From the start screen, reached from the map landing through the map's back-to-start button: each
// feature button the offline player sees, opened and left again as a player would.
TEST_F(WalkTests, FromTheStartScreenTheOfflineFeaturesOpenAndCloseBackToTheScreen) {
    ClientTests::WalkDriver::Snapshot home;
    ASSERT_TRUE(ReachTheStartScreenFromTheMap(home));
    walk.EveryButtonTakesItsTap(walk.FindShown("StartScreen"));

    walk.Step("options");
    auto* options = walk.PressToOpen("OptionsButton", "GUIOptions(Clone)");
    ASSERT_NE(options, nullptr);
    const auto inOptions = walk.Take();
    walk.EveryButtonTakesItsTap(walk.TreeOf(options));
    walk.Step("options, credits");
    if (auto* credits = walk.PressToOpen("Credits", "CreditsScreen", walk.TreeOf(options))) {
        walk.EveryButtonTakesItsTap(walk.TreeOf(credits));
        walk.Press("Back", walk.TreeOf(credits));
        walk.BackTo(inOptions);
    }
    walk.Step("options, promo code");
    if (auto* promo = walk.PressToOpen("PromoCode", "PromoCodePopupView", walk.TreeOf(options))) {
        walk.EveryButtonTakesItsTap(walk.TreeOf(promo));
        walk.Press("Back", walk.TreeOf(promo));
        walk.BackTo(inOptions);
    }
    // The sound toggles flip the sound and a second press flips it back.
    for (const char* toggle : {"Music", "Sfx"}) {
        walk.Step(std::string("options, ") + toggle);
        Engine::GameObject* object = walk.FindShown(toggle, walk.TreeOf(options));
        auto* mute = object != nullptr ? object->GetComponent<StartScreen::GUIOptionsMuteToggle>() : nullptr;
        ASSERT_NE(mute, nullptr) << toggle;
        const bool muted = mute->IsMuted();
        walk.Press(toggle, walk.TreeOf(options));
        EXPECT_NE(mute->IsMuted(), muted) << toggle;
        walk.Press(toggle, walk.TreeOf(options));
        EXPECT_EQ(mute->IsMuted(), muted) << toggle;
        walk.BackTo(inOptions);
    }
    // The links leave for a web page and the cloud save needs the backend: each press ends with
    // the options as they were.
    for (const char* button : {"OpenSource", "TermsOfService", "CloudSync"}) {
        walk.Step(std::string("options, ") + button);
        walk.Press(button, walk.TreeOf(options));
        walk.BackTo(inOptions);
    }
    walk.Step("options, back");
    walk.Press("Back", walk.TreeOf(options));
    walk.BackTo(home);

    // With the default tuning the news goes to the news feed, which shows nothing yet: the press
    // ends without a popup.
    walk.Step("news");
    walk.Press("BraskNewsButton");
    walk.Frames(30);
    walk.BackTo(home);

    // Offline, the profile setup, the mailbox and the bootcamp stay closed: the offline access block
    // tells the player through the advisor that they need the backend.
    for (const char* feature : {"PlayerProfile", "MailboxButton", "DailyScoreChallengeButton"}) {
        walk.Step(std::string(feature) + ", offline");
        walk.Press(feature);
        EXPECT_EQ(walk.AdvisorSays(), walk.OnlineOnlyMessage()) << feature;
        walk.BackTo(home);
    }
    // The tower of fortune opens at a later level: the advisor says which.
    walk.Step("RezidEdUrereruButton, locked");
    walk.Press("RezidEdUrereruButton");
    EXPECT_FALSE(walk.AdvisorSays().empty());
    walk.BackTo(home);

    // The first visit to the gachas is their tutorial: the free gacha is the one way on, and its
    // back button opens once the free gacha's rewards are handed out.
    walk.Step("gachas");
    auto* gachas = walk.PressToOpen("GachasButton", "GUIGachasPopup");
    ASSERT_NE(gachas, nullptr);
    // The tutorial's advisor comes in as the popup opens and stays with it (its bird covers the
    // premium gacha, which the tutorial keeps shut anyway; the buttons are tried once it has gone).
    EXPECT_TRUE(walk.Until([] { return ClientTests::WalkDriver::AdvisorShown(); }, 120)) << "the gachas' tutorial";
    const auto inGachas = walk.Take();
    walk.Step("gachas, drop rates");
    if (auto* rates = walk.PressToOpen("DropRates", "GUIGachasDropRatePopup(Clone)",
                                       walk.FindShown("Free", walk.TreeOf(gachas)))) {
        walk.Press("Back", walk.TreeOf(rates));
        walk.BackTo(inGachas);
    }
    walk.Step("gachas, free gacha");
    ASSERT_TRUE(walk.Press("Purchase", walk.FindShown("Free", walk.TreeOf(gachas))));
    ASSERT_TRUE(walk.Press("Buy", walk.FindShown("Free", walk.TreeOf(gachas))));
    walk.Step("gachas, free gacha, reward handout");
    EXPECT_TRUE(walk.ContinueTheHandout());
    // The tutorial is over: its advisor has said to come back later and left.
    auto inGachasAdvisorGone = inGachas;
    inGachasAdvisorGone.Advisor = false;
    walk.BackTo(inGachasAdvisorGone);
    walk.EveryButtonTakesItsTap(walk.TreeOf(gachas));
    // A gacha bought with gems needs the backend: the advisor says so and nothing is spent.
    walk.Step("gachas, premium gacha, offline");
    const int32_t gems = walk.PlayerGems();
    ASSERT_GE(gems, 0);
    ASSERT_TRUE(walk.Press("Purchase", walk.FindShown("Premium", walk.TreeOf(gachas))));
    ASSERT_TRUE(walk.Press("Buy", walk.FindShown("Premium", walk.TreeOf(gachas))));
    EXPECT_EQ(walk.AdvisorSays(), walk.OnlineOnlyMessage());
    EXPECT_EQ(walk.PlayerGems(), gems);
    walk.BackTo(inGachasAdvisorGone);
    walk.Step("gachas, back");
    walk.Press("BackButton", walk.TreeOf(gachas));
    walk.BackTo(home);

    walk.Step("flock");
    // Each card of the start screen's flock row takes its own tap.
    Engine::GameObject* row = walk.FindShown("Flock");
    ASSERT_NE(row, nullptr);
    ASSERT_GT(row->Transform()->ChildCount(), 0);
    for (int32_t i = 0; i < row->Transform()->ChildCount(); ++i) {
        Engine::GameObject* card = walk.FindShown("CardButton", row->Transform()->GetChild(i)->GameObject());
        if (card == nullptr) continue;
        EXPECT_EQ(walk.TapLandsOn(card), card)
            << "a tap on card " << i << " lands on " << walk.PathOf(walk.TapLandsOn(card));
    }
    auto* flock = walk.PressToOpen("CardButton", "DeckPopupView", row);
    ASSERT_NE(flock, nullptr);
    const auto inFlock = walk.Take();
    walk.EveryButtonTakesItsTap(walk.TreeOf(flock));
    walk.Step("flock, a bird's card");
    auto* card =
        walk.PressToOpen("InfoButton", "BirdInfoPopupView", walk.FindShown("SelectedCards", walk.TreeOf(flock)));
    ASSERT_NE(card, nullptr);
    walk.EveryButtonTakesItsTap(walk.TreeOf(card));
    walk.Step("flock, a bird's card, back");
    walk.Press("Back", walk.TreeOf(card));
    walk.BackTo(inFlock);
    walk.Step("flock, back");
    walk.Press("Back", walk.TreeOf(flock));
    walk.BackTo(home);
    EXPECT_EQ(walk.Route(), (std::vector<std::string>{"tezra: walk, saga map",
                                                      "tezra: walk, saga map, level 1 completed",
                                                      "tezra: walk, saga map, back to start",
                                                      "tezra: walk, start screen",
                                                      "tezra: walk, options",
                                                      "tezra: walk, options, credits",
                                                      "tezra: walk, options, promo code",
                                                      "tezra: walk, options, Music",
                                                      "tezra: walk, options, Sfx",
                                                      "tezra: walk, options, OpenSource",
                                                      "tezra: walk, options, TermsOfService",
                                                      "tezra: walk, options, CloudSync",
                                                      "tezra: walk, options, back",
                                                      "tezra: walk, news",
                                                      "tezra: walk, PlayerProfile, offline",
                                                      "tezra: walk, MailboxButton, offline",
                                                      "tezra: walk, DailyScoreChallengeButton, offline",
                                                      "tezra: walk, RezidEdUrereruButton, locked",
                                                      "tezra: walk, gachas",
                                                      "tezra: walk, gachas, drop rates",
                                                      "tezra: walk, gachas, free gacha",
                                                      "tezra: walk, gachas, free gacha, reward handout",
                                                      "tezra: walk, gachas, premium gacha, offline",
                                                      "tezra: walk, gachas, back",
                                                      "tezra: walk, flock",
                                                      "tezra: walk, flock, a bird's card",
                                                      "tezra: walk, flock, a bird's card, back",
                                                      "tezra: walk, flock, back"}));
}

// On the start screen the back key asks whether to quit: the exit popup opens from its shipped
// template, and the remote's B closes it back to the screen.
TEST_F(WalkTests, OnTheStartScreenTheBackKeyOpensTheExitPopupAndBClosesIt) {
    ClientTests::WalkDriver::Snapshot home;
    ASSERT_TRUE(ReachTheStartScreenFromTheMap(home));

    walk.Step("start screen, back key");
    walk.PressKey(Engine::KeyCode::Escape);
    UI::GUIExitApplicationPopup* exit = nullptr;
    EXPECT_TRUE(walk.Until([&] {
        exit = dynamic_cast<UI::GUIExitApplicationPopup*>(ClientTests::WalkDriver::TopPopup());
        return exit != nullptr && exit->IsOpen();
    })) << "the back key opened no exit popup";
    walk.NoNewErrors(home);
    ASSERT_NE(exit, nullptr);
    EXPECT_NE(exit->ConfirmationSprite(), nullptr);

    walk.Step("exit popup, B");
    walk.PressRemote(Engine::GamepadButton::B);
    walk.BackTo(home);
}

// The checks of a step see what the application logs through the engine while the whole-application
// fixture captures its log: an error logged during a step fails it, and still fails the test.
TEST_F(WalkTests, AnErrorLoggedDuringAStepFailsIt) {
    walk.Step("a step that logs an error");
    const auto before = walk.Take();
    Engine::Debug::LogError("the step went wrong");
    EXPECT_NONFATAL_FAILURE(walk.NoNewErrors(before), "a step that logs an error: errors were logged");
    EXPECT_NONFATAL_FAILURE(walk.BackTo(before), "a step that logs an error: errors were logged");
    EXPECT_EQ(TestSupport::TakeUnexpectedLoggedErrors(), std::vector<std::string>{"Error: the step went wrong"});
}

}  // namespace
