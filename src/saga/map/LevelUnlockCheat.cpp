/*
 * Asks an installed reader first; without one, a build with TEZRA_DEV_TOOLS_BUILD defined reads
 * the preference through the dev tools, and any other build answers false without including their
 * reader.
 */
#include "saga/map/LevelUnlockCheat.h"

#include <utility>

#if defined(TEZRA_DEV_TOOLS_BUILD)
#include "saga/map/devtools/UnlockLevelsCheatReader.h"
#endif

namespace Brask::Tezra::Saga {

namespace {

std::function<bool()>& Reader() {
    static std::function<bool()> reader;
    return reader;
}

}  // namespace

bool LevelUnlockCheat::IsOn() {
    if (Reader()) return Reader()();
#if defined(TEZRA_DEV_TOOLS_BUILD)
    return DevTools::ReadUnlockLevelsCheat();
#else
    return false;
#endif
}

void LevelUnlockCheat::SetReader(std::function<bool()> reader) { Reader() = std::move(reader); }

}  // namespace Brask::Tezra::Saga
