#pragma once
// Shared by the tests of the routine, task and timer helpers: a frame loop
// per test, stepped by the test with chosen frame times, and a capture of the
// engine's log.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Debug.h"
#include "engine/EngineLoop.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace ClientCommonsTests {

// Collects what the engine logs while it exists, and passes errors, asserts and exceptions on
// to the sink it replaced, the test main's, so that one the test did not declare with
// TestSupport::ExpectLoggedErrors fails it.
class LogCapture {
public:
    // The sink shares its state: a sink that something restores after this capture has gone
    // (an object of the test that outlives it put it back) still writes to live memory and
    // still passes errors on.
    LogCapture() {
        m_state->previous = Engine::Debug::SetSink(
            [state = m_state](Engine::LogType type, std::string_view message, std::string_view stackTrace) {
                state->entries.push_back({type, std::string(message)});
                if ((type == Engine::LogType::Error || type == Engine::LogType::Assert ||
                     type == Engine::LogType::Exception) &&
                    state->previous) {
                    state->previous(type, message, stackTrace);
                }
            });
    }
    ~LogCapture() { Engine::Debug::SetSink(m_state->previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Entry {
        Engine::LogType type;
        std::string message;
    };
    const std::vector<Entry>& Entries() const { return m_state->entries; }
    bool Contains(Engine::LogType type, std::string_view part) const {
        for (const Entry& entry : m_state->entries) {
            if (entry.type == type && entry.message.find(part) != std::string::npos) return true;
        }
        return false;
    }
    size_t Count(Engine::LogType type) const {
        size_t count = 0;
        for (const Entry& entry : m_state->entries) count += entry.type == type ? 1 : 0;
        return count;
    }

private:
    struct State {
        std::vector<Entry> entries;
        Engine::Debug::Sink previous;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

// A component that only hosts routines.
class RoutineHost final : public Engine::Behaviour {};

class FrameTest : public ::testing::Test {
protected:
    FrameTest() : m_loop(std::make_unique<Engine::EngineLoop>()) {}

    void Frame(double seconds = 0.1) { m_loop->Step(seconds); }
    void Frames(int32_t count, double seconds = 0.1) { m_loop->RunFrames(count, seconds); }
    // Ends this run of the application and starts a new one.
    void RestartLoop() {
        m_loop.reset();
        m_loop = std::make_unique<Engine::EngineLoop>();
    }
    RoutineHost* MakeHost(const std::string& name = "Host") {
        return Engine::GameObject::Create(name)->AddComponent<RoutineHost>();
    }

    LogCapture log;

private:
    std::unique_ptr<Engine::EngineLoop> m_loop;
};

}  // namespace ClientCommonsTests
