#pragma once
// The component that connects the game to the partner publisher's Android SDK (anti-addiction
// rules and the shell-case state) through the partner's bridge class: it initialises the bridge
// with the current activity (waiting for one at most the larger of InitTimeoutSeconds and 0.5 s
// of real time; off Android, with no bridge, it waits for nothing), keeps the bridge's activity
// current on focus and resume, releases it at quit, and answers the bridge's messages: an anti-addiction notice pauses
// (what the back key opens), an anti-addiction time-up or a lost shell quits, unless the debug game-master menu is in
// use. Errors of the bridge are logged and swallowed; the game runs on without the partner SDK.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"

namespace Brask::Tezra::Backend::Partners {

// The partner's bridge class "com.qelvo.stagebindbridge.QelvoSdkBridge" and the activity it
// needs. Absent off Android.
class IQelvoSdkBridge {
public:
    virtual ~IQelvoSdkBridge() = default;
    // Whether the engine has a current Android activity; throws when asking fails.
    virtual bool HasCurrentActivity() = 0;
    // "initialize" with the current activity and the name of the object to message.
    virtual bool Initialize(const std::string& gameObjectName) = 0;
    // "setActivity" with the current activity.
    virtual void SetActivity() = 0;
    // "release".
    virtual void Release() = 0;
};

class QelvoSdkBridge {
public:
    QelvoSdkBridge() = delete;
    static std::shared_ptr<IQelvoSdkBridge> Current() { return Slot(); }
    static void SetCurrent(std::shared_ptr<IQelvoSdkBridge> bridge) { Slot() = std::move(bridge); }

private:
    static std::shared_ptr<IQelvoSdkBridge>& Slot() {
        static std::shared_ptr<IQelvoSdkBridge> s_bridge;
        return s_bridge;
    }
};

// The debug game-master menu's flag (the app shell sets it); while it is set nothing quits.
class MenuRootDebugState {
public:
    static bool UsingGM() { return Flag(); }
    static void SetUsingGM(bool value) { Flag() = value; }

private:
    static bool& Flag() {
        static bool s_usingGM = false;
        return s_usingGM;
    }
};

class QelvoSdkStagebind final : public Engine::Behaviour {
public:
    static constexpr const char* ObjectName = "QelvoSdkStagebind";
    static constexpr float MinimumInitTimeoutSeconds = 0.5f;

    // Creates the component's object, kept across scene loads, and sets Instance.
    static QelvoSdkStagebind* Bootstrap();
    static QelvoSdkStagebind* Instance();

    bool AutoInitialize = true;
    float InitTimeoutSeconds = 5.0f;

    bool IsInitialized() const { return _initialized; }

    // The bridge's message `method` with its one text argument; unknown messages are logged.
    void ReceiveMessage(const std::string& method, const std::string& argument);

    void HandleShellDisconnected() { SaveAndQuit(); }
    void HandleShellConnected() {}

    // What a quit does; the engine's quit unless replaced (tests).
    std::function<void()> QuitApplication;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    Engine::Routine InitializeRoutine();
    void RefreshActivity();
    void PauseGame(const std::string& reason);
    void SaveAndQuit();

    void OnQelvoSdkAck(const std::string& message);
    void OnShellCaseDisconnected(const std::string& reason);
    void OnShellCaseChanged(const std::string& state);
    void OnQelvoAntiAddictionNoticing(const std::string&);
    void OnQelvoAntiAddictionTimeUp(const std::string&);
    void OnQelvoAppBackground(const std::string& message);
    void OnQelvoAppForeground(const std::string& mode);

    std::shared_ptr<IQelvoSdkBridge> m_bridge;
    bool _initialized = false;
};

}  // namespace Brask::Tezra::Backend::Partners
