#pragma once
// Haptic feedback for destruction in a run: each destroyed object adds force,
// every second destruction plays the pulse that the force has reached (above
// 100 heavy, above 50 medium, above 25 light), and the force decays by 82 %
// per second of frame time, so a burst escalates and falls silent a few
// seconds after it stops.
//
// The accumulator and the configuration provider are class-wide: the most
// recently constructed controller sets them for every controller. A run
// constructs its controller when it is created.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <memory>

#include "bootstrap/haptics/HapticsPlayer.h"

namespace Brask::Tezra::Frameworks::Haptics {

class HapticsAccumulator {
public:
    // The pattern of the first row whose force the accumulated force exceeds.
    static constexpr std::array<float, 4> ForceRanges = {100.0f, 50.0f, 25.0f, 0.0f};
    static constexpr std::array<HapticsPattern, 4> HapticsPatterns = {HapticsPattern::Heavy, HapticsPattern::Medium,
                                                                      HapticsPattern::Light, HapticsPattern::None};

    // ArgumentNullException for a null player.
    explicit HapticsAccumulator(std::shared_ptr<HapticsPlayer> hapticsPlayer);

    void Add(float force);
    // Never below 0.
    void RemoveFromAccumulator(float force);
    float AccumulatedForce() const noexcept { return m_accumulatedForce; }
    void ProcessPulse(bool clearOnProcess);

private:
    std::shared_ptr<HapticsPlayer> m_hapticsPlayer;
    float m_accumulatedForce = 0.0f;
};

class DestructibleHapticsController {
public:
    static constexpr float FORCE_PER_BLOCK = 3.0f;
    // Share of the force lost per second.
    static constexpr float DECREASE_RATE = 0.82f;
    // Destructions per pulse check.
    static constexpr int32_t PULSE_FREQUENCY = 2;

    // ArgumentNullException for a null argument.
    DestructibleHapticsController(std::shared_ptr<HapticsPlayer> hapticsPlayer,
                                  std::shared_ptr<HapticsPlayer::ConfigurationProvider> configurationProvider);

    void AddDestruction();
    // `deltaTime` in seconds.
    void Update(float deltaTime);

    // The accumulator all controllers share.
    static const std::shared_ptr<HapticsAccumulator>& Accumulator() noexcept { return s_accumulator; }

private:
    static bool IsDestructionEnabled();

    static inline std::shared_ptr<HapticsAccumulator> s_accumulator;
    static inline std::shared_ptr<HapticsPlayer::ConfigurationProvider> s_configurationProvider;
    int32_t m_count = 0;
};

}  // namespace Brask::Tezra::Frameworks::Haptics
