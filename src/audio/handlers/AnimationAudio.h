#pragma once
// AnimationAudio: the characters' voices. Every animation a character starts is announced on the
// bus; the handler builds "Animations/" + character + "/" [+ "Underwater/"] + animation, looks it up
// in the fixed table of animations that have a voice line and posts the character's "StopVoice"
// first, so a new line cuts off the previous one. An entry says whether the line plays again when
// the animation loops, its delay, an event played in its place, and whether it plays off screen.
// Voices inside popups play at the listener, so they are never culled as off screen.
//
// Main thread only. The table is filled by the constructor and never changes.

#include <string>
#include <unordered_map>

#include "audio/handlers/AudioHandlerBase.h"

namespace Brask::Tezra::Audio::Handlers {

class AnimationAudio final : public QuietAudioHandler {
public:
    struct AnimationSoundSettings {
        AnimationSoundSettings(bool looping, float delay, std::string overrideEventName, bool overridePlayOffscreen)
            : Looping(looping),
              Delay(delay),
              OverrideEventName(std::move(overrideEventName)),
              OverridePlayOffscreen(overridePlayOffscreen) {}
        bool Looping;
        float Delay;
        std::string OverrideEventName;
        bool OverridePlayOffscreen;
    };

    // The line after the stop event, even when both are delayed.
    static constexpr float kLineAfterStop = 0.001f;

    AnimationAudio();

    void RegisterEventHandlers(GameStates::IEventManager& eventManager) override;
    void RemoveEventHandlers(GameStates::IEventManager& eventManager) override;

    // The entry of a sound-event path, or null.
    const AnimationSoundSettings* Find(const std::string& path) const;
    size_t EntryCount() const noexcept { return m_registeredEvents.size(); }

private:
    BusRegistrations m_registrations;
    std::unordered_map<std::string, AnimationSoundSettings> m_registeredEvents;
};

}  // namespace Brask::Tezra::Audio::Handlers
