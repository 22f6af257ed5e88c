#pragma once
// The seed hash of runs, as the player document names it: the run seed's
// (bootstrap/ports/run/RunSeed.h).

#include <cstdint>
#include <string_view>

namespace Brask::Tezra::Game::Birds {

class RunSeed final {
public:
    // 982451653 for an empty text.
    static int32_t GetHashFromString(std::string_view text);
};

}  // namespace Brask::Tezra::Game::Birds
