/*
 * Wraps an empty coroutine in a new shared routine on each call, so callers always get something
 * to step.
 */
#include "audio/standins/LaunchAudio.h"

#include "engine/routines/Routine.h"

namespace Brask::Tezra::Audio {

namespace {

Engine::Routine NothingToApply() { co_return; }

}  // namespace

std::shared_ptr<Engine::IEnumerator> StandInLaunchAudioEventHandler::InitAudioMute() {
    return std::make_shared<Engine::Routine>(NothingToApply());
}

}  // namespace Brask::Tezra::Audio
