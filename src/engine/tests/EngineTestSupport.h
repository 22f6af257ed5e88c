#pragma once
// Shared by the engine's scene, loop and routine tests: a loop per test, a
// log of lifecycle calls and a capture of the engine's log.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "testing/ExpectLoggedErrors.h"

namespace EngineTests {

// Calls in the order they happened, as "object:Call".
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

inline void Record(const std::string& entry) { Calls().push_back(entry); }

// Answers the calls so far and starts a new list.
inline std::vector<std::string> TakeCalls() {
    std::vector<std::string> calls;
    calls.swap(Calls());
    return calls;
}

// Records every lifecycle call under its object's name.
class Recorder : public Engine::Behaviour {
public:
    int32_t updates = 0;

protected:
    void Awake() override { Record(Name() + ":Awake"); }
    void OnEnable() override { Record(Name() + ":OnEnable"); }
    void Start() override { Record(Name() + ":Start"); }
    void FixedUpdate() override { Record(Name() + ":FixedUpdate"); }
    void Update() override {
        ++updates;
        Record(Name() + ":Update");
    }
    void LateUpdate() override { Record(Name() + ":LateUpdate"); }
    void OnDisable() override { Record(Name() + ":OnDisable"); }
    void OnDestroy() override { Record(Name() + ":OnDestroy"); }
    void OnApplicationPause(bool paused) override { Record(Name() + (paused ? ":Pause" : ":Resume")); }
    void OnApplicationFocus(bool focused) override { Record(Name() + (focused ? ":Focus" : ":Blur")); }
    void OnApplicationQuit() override { Record(Name() + ":Quit"); }
};

// Collects what the engine logs while it exists, and passes errors, asserts
// and exceptions on to the sink it replaced, the test main's, so that one the
// test did not declare with TestSupport::ExpectLoggedErrors fails it.
class LogCapture {
public:
    LogCapture() {
        m_previous =
            Engine::Debug::SetSink([this](Engine::LogType type, std::string_view message, std::string_view stackTrace) {
                m_entries.push_back({type, std::string(message)});
                if (type == Engine::LogType::Error || type == Engine::LogType::Assert ||
                    type == Engine::LogType::Exception) {
                    m_previous(type, message, stackTrace);
                }
            });
    }
    ~LogCapture() { Engine::Debug::SetSink(m_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Entry {
        Engine::LogType type;
        std::string message;
    };
    const std::vector<Entry>& Entries() const { return m_entries; }
    size_t Count(Engine::LogType type) const {
        size_t count = 0;
        for (const Entry& entry : m_entries) count += entry.type == type ? 1 : 0;
        return count;
    }
    bool Contains(Engine::LogType type, const std::string& part) const {
        for (const Entry& entry : m_entries) {
            if (entry.type == type && entry.message.find(part) != std::string::npos) return true;
        }
        return false;
    }

private:
    Engine::Debug::Sink m_previous;
    std::vector<Entry> m_entries;
};

class EngineTest : public ::testing::Test {
protected:
    EngineTest() { Calls().clear(); }
    ~EngineTest() override { Calls().clear(); }

    // Frames of 20 ms: one fixed step each at the default fixed time step.
    static constexpr double kFrame = 0.02;

    Engine::GameObject* Make(const std::string& name) { return Engine::GameObject::Create(name); }
    template <class T>
    T* MakeWith(const std::string& name) {
        return Make(name)->AddComponent<T>();
    }

    LogCapture log;
    Engine::EngineLoop loop;
};

}  // namespace EngineTests
