#pragma once
// The whole client started against the tests' game server on the loopback host (see
// testing/server/TestGameServer.h), as a player's device would start against a deployment: the
// addresses are set through DeploymentAddresses::Set (plain http to loopback, which only test
// settings allow) and the client secret through its setting, for the test's length. The player
// is driven by the engine's scripted input only: presses on buttons found by their template names.
//
// Each step prints "tezra: walk, <screen>", so a failure names the step. The lines logged at error,
// exception or assert level are kept (Errors()), and so are the warnings of a text looked up for a
// key the localisation table lacks (MissingTexts(), for the walks that check their screens' texts);
// with TEZRA_WALK_LOG set every logged line is printed as well.
//
// Include after the game-server model headers.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/LocalizationStore.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "client/GameLifetimeScope.h"
#include "client/tests/ClientBootTest.h"
#include "client/tests/StartScreenLanding.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/LogMessageReceived.h"
#include "engine/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Camera.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/widgets/Localization.h"
#include "player/config/DeploymentAddresses.h"
#include "rewards/screens/GUIRewardVisualizationScreen.h"
#include "player/controller/PlayerController.h"
#include "player/controller/RootPlayerServices.h"
#include "runtime/di/LifetimeScope.h"
#include "testing/server/TestGameServer.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#include <sanitizer/lsan_interface.h>
#define TEZRA_ONLINE_WALK_LEAK_CHECK 1
#endif
#endif
#ifndef TEZRA_ONLINE_WALK_LEAK_CHECK
#define TEZRA_ONLINE_WALK_LEAK_CHECK 0
#endif

namespace ClientTests {

// The lines that hold `part`.
inline size_t CountLines(const std::vector<std::string>& lines, const std::string& part) {
    return static_cast<size_t>(std::count_if(
        lines.begin(), lines.end(), [&part](const std::string& line) { return line.find(part) != std::string::npos; }));
}

// 16 letters and digits, as the setting takes.
inline constexpr const char* kWalkClientSecret = "WalkSecret012345";

// Lands on the start screen, as a returning player does.
class OnlineStartScreenScope : public Brask::Tezra::Bootstrap::GameLifetimeScope {
protected:
    void Configure(Runtime::DI::IContainerBuilder& builder) override {
        GameLifetimeScope::Configure(builder);
        LandOnStartScreen(builder);
    }
};

// The addresses and the secret point at `server` while it exists.
class GameServerSettings {
public:
    explicit GameServerSettings(const std::string& baseAddress) {
        const char* secret = std::getenv(kSecretSetting);
        if (secret) m_previousSecret = secret;
        ::setenv(kSecretSetting, kWalkClientSecret, 1);
        Brask::Tezra::Configuration::DeploymentAddresses addresses;
        addresses.GameServerBase = baseAddress;
        addresses.AllowPlainHttpToLoopback = true;
        Brask::Tezra::Configuration::DeploymentAddresses::Set(addresses);
    }
    ~GameServerSettings() {
        Brask::Tezra::Configuration::DeploymentAddresses::Set({});
        if (m_previousSecret) ::setenv(kSecretSetting, m_previousSecret->c_str(), 1);
        else ::unsetenv(kSecretSetting);
    }
    GameServerSettings(const GameServerSettings&) = delete;
    GameServerSettings& operator=(const GameServerSettings&) = delete;

private:
    static constexpr const char* kSecretSetting = "TEZRA_GAME_SERVER_SECRET";
    std::optional<std::string> m_previousSecret;
};

class OnlineWalkTest : public ClientBootTest {
protected:
    // `contentFolder`: what the server serves (the content shipped with the tests by default).
    explicit OnlineWalkTest(
        const std::string& folderName,
        std::string contentFolder = Brask::Tezra::Testing::Server::TestGameServer::DefaultContentFolder())
        : ClientBootTest(folderName),
          server(kWalkClientSecret, std::move(contentFolder)),
          settings(server.BaseAddress()) {
        m_log = Engine::LogMessageReceived::Subscribe([this](std::string_view message, std::string_view,
                                                             Engine::LogType type) {
            if (type == Engine::LogType::Error || type == Engine::LogType::Exception || type == Engine::LogType::Assert)
                m_errors.emplace_back(message);
            if (type == Engine::LogType::Warning && message.find(kMissingTextWarning) != std::string_view::npos)
                m_missingTexts.emplace_back(message);
            if (std::getenv("TEZRA_WALK_LOG"))
                std::printf("  log %d: %.*s\n", static_cast<int>(type), static_cast<int>(message.size()),
                            message.data());
        });
    }

    // The error and exception lines logged since the client started.
    const std::vector<std::string>& Errors() const noexcept { return m_errors; }
    // The warnings of a key without a text logged since the client started (each names its key),
    // but those of a key that is itself one of the table's texts: a shown text looked up once more
    // (as the currency hand-out looks its reward's name up) shows as it stands.
    std::vector<std::string> MissingTexts() const {
        std::vector<std::string> missing;
        const auto& table = Engine::Widgets::Localization::GetDictionary();
        for (const std::string& line : m_missingTexts) {
            const size_t from = line.find('\'') + 1;
            const size_t to = line.rfind("' for language ");
            const std::string key = to != std::string::npos && to >= from ? line.substr(from, to - from) : line;
            const bool aText = std::any_of(table.begin(), table.end(), [&key](const auto& row) {
                return std::find(row.second.begin(), row.second.end(), key) != row.second.end();
            });
            if (!aText) missing.push_back(line);
        }
        return missing;
    }
    // For a walk that checks its screens' texts, called before the client starts: the
    // localisation as a new process has it (no table loaded), so the client's start-up loads the
    // shipped table whatever an earlier test of the program left in the store.
    static void ForgetLoadedTexts() { Brask::Tezra::Frameworks::Localization::LocalizationStore::Reset(); }
    // The text the client shows for `key`; a failure when the table has none (the client then
    // shows the key as written).
    static std::string TableText(const std::string& key) {
        auto localization = ServiceLocator<Brask::Tezra::Frameworks::Localization::ILocalizationAdapter>::Service();
        if (!localization) {
            ADD_FAILURE() << "no localisation to look '" << key << "' up in";
            return key;
        }
        std::string text = localization->Get(key);
        EXPECT_FALSE(text.empty() || text == key) << "'" << key << "' has no text in the table";
        return text;
    }

    static void Step(const std::string& screen) {
        std::printf("tezra: walk, %s\n", screen.c_str());
        std::fflush(stdout);
    }

    static bool InState(Code::System::GameState state) {
        auto machine = ServiceLocator<Brask::Tezra::GameStates::IGameStateMachine>::Service();
        return machine && machine->HasCurrentState() && machine->CurrentState() == state;
    }

    // One frame of 1/60 s. The server answers on its own threads in real time while the frames run
    // far quicker: each frame leaves it a millisecond.
    void ServerFrame() {
        Frame(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // Starts the client and steps frames until the start screen is up; the landing shows nothing a
    // player has to dismiss. `Scope` is the root scope, an OnlineStartScreenScope or one that binds
    // more on top of it.
    template <class Scope = OnlineStartScreenScope>
    bool StartOnStartScreen(int frames = 3000) {
        input.GamepadConnected(Engine::ScriptedInput::NextFrame(), true);
        auto* scope = Engine::GameObject::Create("GameLifetimeScope")->AddComponent<Scope>();
        Engine::Object::DontDestroyOnLoad(scope->GameObject());
        for (int frame = 0; frame < frames && !InState(Code::System::GameState::StartScreen); ++frame) {
            if (!m_loggedIn) RestoreSession();
            if (duringStartUp) duringStartUp();
            ServerFrame();
        }
        container = scope->Container();
        if (!InState(Code::System::GameState::StartScreen)) {
            auto machine = ServiceLocator<Brask::Tezra::GameStates::IGameStateMachine>::Service();
            std::printf("start-up stopped: container %s, state %d\n", container ? "built" : "missing",
                        machine && machine->HasCurrentState() ? static_cast<int>(machine->CurrentState()) : -1);
            for (const auto& line : server.Lines()) std::printf("  asked: %s\n", line.c_str());
        }
        return InState(Code::System::GameState::StartScreen);
    }

    // Steps frames until `done` holds, at most `frames` of them.
    bool FramesUntil(const std::function<bool()>& done, int frames = 3000) {
        for (int frame = 0; frame < frames; ++frame) {
            if (done()) return true;
            ServerFrame();
        }
        return done();
    }

    // A departure from the client's own way: the client restores the backend session only when the
    // platform reports one to restore, behind the player's actions that need it (shop payments,
    // pet food, the profile, asset downloads, the hatchling), and the local binding never does. The
    // walk logs in through the local binding's login (which succeeds), through the same controller
    // call the restore makes, but during start-up, before any such action: the restore is moved
    // from the player's first such action into start-up.
    void RestoreSession() {
        auto player = ServiceLocator<Brask::Tezra::Player::IPlayerLoginController>::Service();
        if (!player || player->IsLoggedInToVantor()) return;
        // Not while the player is being set up (the save-conflict popup of the merge holds the
        // set-up until the player picks a copy): the login would change the status under it.
        auto controller = ServiceLocator<Brask::Tezra::Player::PlayerController>::Service();
        if (controller &&
            controller->CurrentStatus() == Brask::Tezra::Player::PlayerController::Status::SettingUpPlayer)
            return;
        m_loggedIn = true;
        player->Login([] { Step("session restored"); },
                      [](int32_t code) { ADD_FAILURE() << "the login failed with " << code; }, false);
    }

    // A press on the object, then frames until it is released: at the middle of its graphic's
    // rectangle for a canvas button (the canvas hit-tests the graphic that draws it), else where
    // the camera that draws its layer shows its position (the widget toolkit hit-tests colliders).
    bool Press(Engine::GameObject* button) {
        if (button == nullptr || !button->ActiveInHierarchy()) return false;
        Engine::Vector2 screen;
        if (auto* graphic = button->GetComponentInChildren<Engine::UI::Graphic>()) {
            const Engine::Rect rect = graphic->ScreenRect();
            screen = {rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
        } else {
            Engine::Camera* camera = Engine::Camera::FindForLayer(button->Layer());
            if (camera == nullptr) return false;
            const Engine::Vector3 point = camera->WorldToScreenPoint(button->Transform()->Position());
            screen = {point.x, point.y};
        }
        const int32_t released = input.Tap(Engine::ScriptedInput::NextFrame(), screen);
        while (Engine::ScriptedInput::NextFrame() <= released + 1) ServerFrame();
        return true;
    }
    bool Press(const std::string& name) { return Press(Engine::GameObject::Find(name)); }
    // Shows a screen's tab: when `tab` is not active, presses its toggle and steps frames until it is.
    bool ShowTab(Engine::GameObject* tab, Engine::GameObject* toggle) {
        if (tab == nullptr) return false;
        if (tab->ActiveSelf()) return true;
        return Press(toggle) && FramesUntil([tab] { return tab->ActiveSelf(); });
    }

    // Steps frames until the object named `name` is shown (at most `frames` of them), lets its
    // layout settle for two frames (a grid lays a new button out in its next frame), then presses it.
    bool PressWhenShown(const std::string& name, int frames = 3000) {
        if (!FramesUntil(
                [&name] {
                    auto* button = Engine::GameObject::Find(name);
                    return button != nullptr && button->ActiveInHierarchy();
                },
                frames))
            return false;
        FramesUntil([] { return false; }, 2);
        return Press(name);
    }

    // How a walk takes each reward of a hand-out: with the remote's A button, or with a tap on the
    // hand-out's continue button.
    enum class HandoutPress { RemoteA, ContinueTap };

    // Waits for a reward handout to open, then takes each of its rewards as a player does, until
    // it has closed; false when none opened or it is still open after `frames` frames.
    bool TakeRewardHandout(int frames = 3000, HandoutPress press = HandoutPress::RemoteA) {
        using Brask::Tezra::Rewards::Screens::GUIRewardVisualizationScreen;
        const auto open = [] {
            auto* screen = Engine::Object::FindObjectOfType<GUIRewardVisualizationScreen>();
            return screen != nullptr && screen->IsOpen() ? screen : nullptr;
        };
        if (!FramesUntil([&open] { return open() != nullptr; }, frames)) return false;
        for (int frame = 0; frame < frames; ++frame) {
            GUIRewardVisualizationScreen* screen = open();
            if (screen == nullptr) return true;
            auto* next = screen->m_continueButton.Get();
            if (!screen->CanCardClick()) {
                ServerFrame();
            } else if (press == HandoutPress::ContinueTap) {
                if (next != nullptr && next->GameObject()->ActiveInHierarchy()) Press(next->GameObject());
                else ServerFrame();
            } else {
                const int32_t at = Engine::ScriptedInput::NextFrame();
                input.GamepadButtonDown(at, Engine::GamepadButton::A);
                input.GamepadButtonUp(at + 1, Engine::GamepadButton::A);
                while (Engine::ScriptedInput::NextFrame() <= at + 2) ServerFrame();
            }
        }
        return false;
    }

    // Closes the application as a player closes it on a device: the application is sent to the
    // background (paused, out of focus), then ended; everything of the running client goes, its
    // saved files stay for the next StartOnStartScreen, against the same server.
    void CloseApplication() {
        if (Engine::EngineLoop* loop = Engine::EngineLoop::Current()) {
            loop->SetApplicationFocused(false);
            loop->SetApplicationPaused(true);
        }
        container.reset();
        RestartLoop();
        ForgetRootScopeServices();
        m_loggedIn = false;
        // The scripted input is the source of the loop it was made with: the new run gets its own.
        input.~ScriptedInput();
        new (&input) Engine::ScriptedInput();
#if TEZRA_ONLINE_WALK_LEAK_CHECK
        if (m_leaksIgnored) __lsan_enable();
#endif
        m_leaksIgnored = false;
    }

    // Ends the application as a kill does, at this instant: no pause, no focus change, no quit; the
    // objects go without a word to the application, and what was not written is lost (the device
    // preferences not saved are forgotten too). The saved files stay for the next
    // StartOnStartScreen, against the same server.
    // What a killed application held is never freed by it (its process ends): under the leak
    // checker a test that kills one calls this before starting it, and the allocations of that
    // application's thread until the kill are not counted as leaks.
    void IgnoreLeaksOfTheApplicationToKill() {
#if TEZRA_ONLINE_WALK_LEAK_CHECK
        if (!m_leaksIgnored) __lsan_disable();
        m_leaksIgnored = true;
#endif
    }

    void KillApplication() {
        container.reset();
        RestartLoop();
        ForgetRootScopeServices();
        Engine::PlayerPrefs::Unload();
        m_loggedIn = false;
        input.~ScriptedInput();
        new (&input) Engine::ScriptedInput();
    }

    // Called at each frame of StartOnStartScreen (a test's player acting during start-up).
    std::function<void()> duringStartUp;
    Brask::Tezra::Testing::Server::TestGameServer server;
    GameServerSettings settings;
    Engine::ScriptedInput input;
    std::shared_ptr<Runtime::DI::LifetimeScope> container;

private:
    bool m_loggedIn = false;
    bool m_leaksIgnored = false;
    Engine::LogMessageReceived::Subscription m_log;
    std::vector<std::string> m_errors;
    std::vector<std::string> m_missingTexts;
    static constexpr std::string_view kMissingTextWarning = "Localization key not found";
};

}  // namespace ClientTests
