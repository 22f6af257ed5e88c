#pragma once
// The HUD's boss health bar, made from its UI template by the boss's own health bar. A stand-in
// until the in-run screens build the bar's art (the boss's picture, name and percentage): it keeps
// the fraction it was last shown.
//
// Main thread only.

#include <cstdint>

#include "engine/scene/Behaviour.h"

namespace Brask::Tezra::Run {

class GUIBossHealthBar : public Engine::Behaviour {
public:
    virtual void Init(int32_t pigType) {
        static_cast<void>(pigType);  // the bar shows the active boss, whatever the pig
        m_initialized = true;
    }
    // `fraction` is health over maximum health.
    virtual void UpdateHealth(float fraction) { m_fraction = fraction; }

    bool Initialized() const noexcept { return m_initialized; }
    float Fraction() const noexcept { return m_fraction; }

private:
    bool m_initialized = false;
    float m_fraction = 1.0f;
};

// Sent once a boss's health bar exists; the HUD puts it under its boss anchor.
struct BossHealthBarCreatedEventArgs {
    GUIBossHealthBar* BossHealthBar = nullptr;
};

}  // namespace Brask::Tezra::Run
