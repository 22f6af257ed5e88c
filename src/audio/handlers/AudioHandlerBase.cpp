/*
 * Looks up the current audio manager at each call, caching no pointer.
 */
#include "audio/handlers/AudioHandlerBase.h"

#include "bootstrap/ports/audio/AudioManager.h"

namespace Brask::Tezra::Audio::Handlers {

AudioManager& Manager() { return *AudioManager::Instance(); }

}  // namespace Brask::Tezra::Audio::Handlers
