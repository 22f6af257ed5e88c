#pragma once
// The audio hub's domain handlers: each registers the bus handlers of one domain of the game's
// sounds and posts what that domain needs. The hub makes all sixteen, in its fixed order; those
// whose domains have no sounds here yet register nothing. The built ones live in audio/handlers/.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "audio/handlers/AnimationAudio.h"
#include "audio/handlers/AudioHandlerBase.h"
#include "audio/handlers/DestructibleAudio.h"
#include "audio/handlers/GuiAudio.h"
#include "audio/handlers/MiscAudio.h"
#include "audio/handlers/RunAudio.h"
#include "audio/handlers/ShootableAudio.h"
#include "audio/handlers/SlingshotAudio.h"
#include "audio/handlers/ThrowableAndSpellAudio.h"

namespace Brask::Tezra::Audio::Handlers {

// Music and ambience outside levels; switches the chapter music's stereo spreaders.
class MenuAudio final : public QuietAudioHandler {
public:
    void UpdateSpreaders() { ++m_spreaderUpdates; }
    int32_t SpreaderUpdates() const noexcept { return m_spreaderUpdates; }
    void PrepareForCustomChapterMusicEvents(std::vector<std::string> eventNames) {
        m_customMusicEvents = std::move(eventNames);
    }
    const std::vector<std::string>& CustomMusicEvents() const noexcept { return m_customMusicEvents; }

private:
    int32_t m_spreaderUpdates = 0;
    std::vector<std::string> m_customMusicEvents;
};

class BossBlimpAudio final : public QuietAudioHandler {
public:
    BossBlimpAudio(float speedMultiplier, float basePitch)
        : m_speedMultiplier(speedMultiplier), m_basePitch(basePitch) {}
    float SpeedMultiplier() const noexcept { return m_speedMultiplier; }
    float BasePitch() const noexcept { return m_basePitch; }

private:
    float m_speedMultiplier;
    float m_basePitch;
};
class ChapterAudio final : public QuietAudioHandler {};
class CustomRunAudio final : public QuietAudioHandler {};

}  // namespace Brask::Tezra::Audio::Handlers
