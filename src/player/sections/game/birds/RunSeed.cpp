/*
 * Delegates to the run port's hash, keeping one algorithm behind both class names.
 */
#include "player/sections/game/birds/RunSeed.h"

#include "bootstrap/ports/run/RunSeed.h"

namespace Brask::Tezra::Game::Birds {

int32_t RunSeed::GetHashFromString(std::string_view text) { return Run::RunSeed::GetHashFromString(text); }

}  // namespace Brask::Tezra::Game::Birds
