#pragma once
// Whether the bird's thruster fires: by hand (while a finger is on the screen) or automatically
// (0.1 s pulses whenever the bird sinks below y -10, which the tutorial uses). The run updates it
// every frame; a change raises ThrusterEngagedChanged.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>

#include "runtime/Event.h"

namespace Engine {
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Pet::Jetpack {

class IJetpackRun;

enum class JetpackRunInputMode : int32_t { Manual = 0, Auto = 1 };

class IJetpackRunInputImpl {
public:
    virtual ~IJetpackRunInputImpl() = default;
    virtual bool IsThrusterEngaged() const = 0;
    virtual bool Update(IJetpackRun& run, Engine::Transform& player) = 0;
};

// Engaged while at least one touch is on the screen.
class JetpackRunManualInputImpl final : public IJetpackRunInputImpl {
public:
    bool IsThrusterEngaged() const override { return m_isThrusterEngaged; }
    bool Update(IJetpackRun& run, Engine::Transform& player) override;

private:
    bool m_isThrusterEngaged = false;
};

class JetpackRunAutoInputImpl final : public IJetpackRunInputImpl {
public:
    static constexpr float PULSE_SECONDS = 0.1f;
    static constexpr float ENGAGE_BELOW_Y = -10.0f;

    bool IsThrusterEngaged() const override { return m_isThrusterEngaged; }
    bool Update(IJetpackRun& run, Engine::Transform& player) override;

private:
    bool m_isThrusterEngaged = false;
    float m_disengageTime = 0.0f;
};

class JetpackRunInput {
public:
    JetpackRunInput();

    // Nothing while the run is paused.
    void Update(IJetpackRun& run, Engine::Transform& player);

    bool IsThrusterEngaged() const { return m_isThrusterEngaged; }
    JetpackRunInputMode Mode() const { return m_mode; }
    void SetMode(JetpackRunInputMode mode) { m_mode = mode; }
    Runtime::EventSource<bool>& ThrusterEngagedChanged() { return m_thrusterEngagedChanged; }

private:
    std::map<JetpackRunInputMode, std::unique_ptr<IJetpackRunInputImpl>> m_inputImplemnations;
    bool m_isThrusterEngaged = false;
    JetpackRunInputMode m_mode = JetpackRunInputMode::Manual;
    Runtime::Event<bool> m_thrusterEngagedChanged;
};

}  // namespace Brask::Tezra::Pet::Jetpack
