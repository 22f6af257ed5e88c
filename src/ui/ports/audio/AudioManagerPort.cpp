/*
 * Forwards named sound posts to one manager shared by the whole process; the returned bool tells
 * whether a manager took the post, not whether a sound played.
 */
#include "ui/ports/audio/AudioManagerPort.h"

namespace Brask::Tezra::Audio {

namespace {
// A function-local static is built on first use, so binding works however early it happens.
std::shared_ptr<IAudioEventPoster>& Bound() {
    static std::shared_ptr<IAudioEventPoster> manager;
    return manager;
}
}  // namespace

// Replaces the former manager; null unbinds.
void AudioManagerPort::Bind(std::shared_ptr<IAudioEventPoster> manager) { Bound() = std::move(manager); }

bool AudioManagerPort::PostEvent(const std::string& eventName) {
    // The local copy keeps the manager alive during the call, even if that call rebinds the port.
    const std::shared_ptr<IAudioEventPoster> manager = Bound();
    if (!manager) return false;
    manager->PostEvent(eventName);
    return true;
}

bool AudioManagerPort::PostEventAction(const std::string& eventName, AudioEventAction action) {
    const std::shared_ptr<IAudioEventPoster> manager = Bound();
    if (!manager) return false;
    manager->PostEventAction(eventName, action);
    return true;
}

bool AudioManagerPort::PostEventAction(const std::string& eventName, AudioEventAction action,
                                       std::optional<float> parameter, float delaySeconds) {
    const std::shared_ptr<IAudioEventPoster> manager = Bound();
    if (!manager) return false;
    manager->PostEventActionWithValue(eventName, action, parameter, delaySeconds);
    return true;
}

}  // namespace Brask::Tezra::Audio
