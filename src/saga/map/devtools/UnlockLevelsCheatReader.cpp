/*
 * Reads the preference afresh on each call, so a change applies at once.
 */
#include "saga/map/devtools/UnlockLevelsCheatReader.h"

#include "engine/PlayerPrefs.h"

namespace Brask::Tezra::Saga::DevTools {

bool ReadUnlockLevelsCheat() { return Engine::PlayerPrefs::GetInt(UnlockLevelsCheatKey, 0) >= 1; }

}  // namespace Brask::Tezra::Saga::DevTools
