/*
 * Runs the partner SDK's life cycle from the engine's callbacks and turns its messages into game
 * actions. Awake takes the bridge, Start launches a coroutine that waits for an activity and
 * initialises the SDK, and focus or resume then hands over the current activity. Messages enter by
 * name through ReceiveMessage, which looks up a handler; most handlers only log or end in
 * PauseGame or SaveAndQuit. The outcome of initialisation is kept in _initialized, which gates the
 * activity refresh but not the messages.
 */
#include "backend/partners/QelvoSdkStagebind.h"

#include <algorithm>
#include <exception>
#include <unordered_map>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"

namespace Brask::Tezra::Backend::Partners {

namespace {

QelvoSdkStagebind*& InstanceSlot() {
    static QelvoSdkStagebind* s_instance = nullptr;
    return s_instance;
}

}  // namespace

// Each call creates another object, and the component that woke last becomes Instance.
QelvoSdkStagebind* QelvoSdkStagebind::Bootstrap() {
    Engine::GameObject* host = Engine::GameObject::Create(ObjectName);
    Engine::Object::DontDestroyOnLoad(host);
    return host->AddComponent<QelvoSdkStagebind>();
}

QelvoSdkStagebind* QelvoSdkStagebind::Instance() { return InstanceSlot(); }

void QelvoSdkStagebind::Awake() {
    InstanceSlot() = this;
    // Read once: a bridge set through QelvoSdkBridge::SetCurrent after this point is not picked
    // up, so it has to be set before the component wakes.
    m_bridge = QelvoSdkBridge::Current();
    // Fills the hook only when it is empty, so a replacement that is already there stays.
    if (!QuitApplication) QuitApplication = [] { Engine::Application::Quit(); };
}

void QelvoSdkStagebind::OnDestroy() {
    // Clears the slot only if it still points here; destroying an older component must not hide a
    // newer one.
    if (InstanceSlot() == this) InstanceSlot() = nullptr;
}

void QelvoSdkStagebind::Start() {
    if (AutoInitialize) StartCoroutine(InitializeRoutine());
}

Engine::Routine QelvoSdkStagebind::InitializeRoutine() {
    // No bridge: not on Android, so there is no partner SDK to wait for.
    if (!m_bridge) co_return;
    // A timeout of 5 gives 5 seconds and one of 0 gives 0.5, so the activity gets some time
    // whatever is configured.
    const double deadline =
        Engine::Time::RealtimeSinceStartupAsDouble() + std::max(InitTimeoutSeconds, MinimumInitTimeoutSeconds);
    bool hasActivity = false;
    while (Engine::Time::RealtimeSinceStartupAsDouble() < deadline) {
        try {
            hasActivity = m_bridge && m_bridge->HasCurrentActivity();
        } catch (const std::exception& error) {
            Engine::Debug::LogError(std::string("[QelvoSDK] currentActivity error: ") + error.what());
            // An error while asking ends the attempt for good; there is no retry before the
            // deadline.
            co_return;
        }
        if (hasActivity) break;
        // Hands control back to the engine between two questions, so the wait does not block the
        // main thread.
        co_yield nullptr;
    }
    if (!hasActivity) {
        Engine::Debug::LogError("[QelvoSDK] currentActivity not available within timeout.");
        co_return;
    }
    try {
        // The bridge gets this object's name as the target for its messages, so the object should
        // be named before the routine gets here.
        _initialized = m_bridge->Initialize(GameObject()->Name());
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[QelvoSDK] initialize exception: ") + error.what());
        _initialized = false;
    }
    if (!_initialized) Engine::Debug::LogError("[QelvoSDK] initialize returned false.");
}

void QelvoSdkStagebind::RefreshActivity() {
    // Before a successful initialisation there is nothing to refresh, because Initialize takes the
    // current activity itself.
    if (!_initialized || !m_bridge) return;
    try {
        if (m_bridge->HasCurrentActivity()) m_bridge->SetActivity();
    } catch (...) {
    }
}

void QelvoSdkStagebind::OnApplicationFocus(bool focused) {
    if (focused) RefreshActivity();
}

void QelvoSdkStagebind::OnApplicationPause(bool paused) {
    // Resuming may bring both this and the focus callback; handing over the current activity twice
    // gives the same activity.
    if (!paused) RefreshActivity();
}

void QelvoSdkStagebind::OnApplicationQuit() {
    if (!m_bridge) return;
    try {
        // Called whether or not initialisation succeeded; an exception is swallowed so that it
        // cannot disturb the quit.
        m_bridge->Release();
    } catch (...) {
    }
}

void QelvoSdkStagebind::ReceiveMessage(const std::string& method, const std::string& argument) {
    using Handler = void (QelvoSdkStagebind::*)(const std::string&);
    // The keys are the method names the bridge sends and must match them exactly. A new message
    // needs an entry here as well as its handler.
    static const std::unordered_map<std::string, Handler> handlers = {
        {"OnQelvoSdkAck", &QelvoSdkStagebind::OnQelvoSdkAck},
        {"OnShellCaseDisconnected", &QelvoSdkStagebind::OnShellCaseDisconnected},
        {"OnShellCaseChanged", &QelvoSdkStagebind::OnShellCaseChanged},
        {"OnQelvoAntiAddictionNoticing", &QelvoSdkStagebind::OnQelvoAntiAddictionNoticing},
        {"OnQelvoAntiAddictionTimeUp", &QelvoSdkStagebind::OnQelvoAntiAddictionTimeUp},
        {"OnQelvoAppBackground", &QelvoSdkStagebind::OnQelvoAppBackground},
        {"OnQelvoAppForeground", &QelvoSdkStagebind::OnQelvoAppForeground},
    };
    const auto handler = handlers.find(method);
    if (handler == handlers.end()) {
        Engine::Debug::LogWarning("[QelvoSDK] Unknown message: " + method);
        return;
    }
    try {
        (this->*(handler->second))(argument);
    } catch (const std::exception& error) {
        // Keeps a failing handler from throwing into the caller that delivered the message.
        Engine::Debug::LogError("[QelvoSDK] " + method + " failed: " + error.what());
    }
}

void QelvoSdkStagebind::PauseGame(const std::string& reason) {
    // Pauses by sending the back button event, leaving the reaction to its listeners. Without an
    // event manager only the log line is written.
    if (auto events = ServiceLocator<GameStates::IEventManager>::Service()) {
        events->Send(GameStates::AndroidBackButtonPressedEventArgs{});
    }
    Engine::Debug::Log("[QelvoSDK] Game Paused, Reason: " + reason);
}

void QelvoSdkStagebind::SaveAndQuit() {
    // Blocks every quit that comes through here, including those for a lost shell and for the
    // time-up.
    if (MenuRootDebugState::UsingGM()) return;
    if (QuitApplication) QuitApplication();
}

void QelvoSdkStagebind::OnQelvoSdkAck(const std::string& message) { Engine::Debug::Log("[QelvoSDK] Ack = " + message); }

void QelvoSdkStagebind::OnShellCaseDisconnected(const std::string& reason) {
    Engine::Debug::Log("[QelvoSDK] Shell disconnected, Reason: " + reason);
    SaveAndQuit();
}

void QelvoSdkStagebind::OnShellCaseChanged(const std::string& state) {
    Engine::Debug::Log("[QelvoSDK] Shell state = " + state);
    // Only this exact lower-case text quits; any other state is just logged.
    if (state == "disconnected") SaveAndQuit();
}

void QelvoSdkStagebind::OnQelvoAntiAddictionNoticing(const std::string&) {
    Engine::Debug::Log("[QelvoSDK] Anti-Addiction Noticing -> pause");
    // The message's own text is unused; the fixed reason only labels the log line.
    PauseGame("anti-addiction-noticing");
}

void QelvoSdkStagebind::OnQelvoAntiAddictionTimeUp(const std::string&) {
    Engine::Debug::Log("[QelvoSDK] Anti-Addiction TimeUp -> save & quit");
    SaveAndQuit();
}

void QelvoSdkStagebind::OnQelvoAppBackground(const std::string& message) {
    Engine::Debug::Log("[QelvoSDK] App Background, Msg: " + message);
}

void QelvoSdkStagebind::OnQelvoAppForeground(const std::string& mode) {
    Engine::Debug::Log("[QelvoSDK] App Foreground (" + mode + ")");
}

}  // namespace Brask::Tezra::Backend::Partners
