#pragma once
// What the launch asks of the audio event handler: applying the stored music and sound mute
// states, and the chapters' own menu music events. The audio subsystem's event handler implements
// it; until it does, the stand-in below serves: there are no stored mute states to apply, and the
// events it is told of are kept for the menu music that is not there yet.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/routines/IEnumerator.h"

namespace Brask::Tezra::Audio {

class ILaunchAudioEventHandler {
public:
    virtual ~ILaunchAudioEventHandler() = default;
    // A frame routine that applies the stored mute states.
    virtual std::shared_ptr<Engine::IEnumerator> InitAudioMute() = 0;
    // The chapters' menu music events, in chapter order, duplicates kept.
    virtual void PrepareForCustomChapterMusicEvents(std::vector<std::string> eventNames) = 0;
};

class StandInLaunchAudioEventHandler final : public ILaunchAudioEventHandler {
public:
    // Ends at its first step.
    std::shared_ptr<Engine::IEnumerator> InitAudioMute() override;
    void PrepareForCustomChapterMusicEvents(std::vector<std::string> eventNames) override {
        m_chapterMusicEvents = std::move(eventNames);
    }
    const std::vector<std::string>& ChapterMusicEvents() const noexcept { return m_chapterMusicEvents; }

private:
    std::vector<std::string> m_chapterMusicEvents;
};

}  // namespace Brask::Tezra::Audio
