#pragma once
// The seed hash of runs: a 32-bit mix of a text's UTF-16 code units.

#include <cstdint>
#include <string_view>

namespace Brask::Tezra::Game::Birds {

class RunSeed final {
public:
    // 982451653 for an empty text.
    static int32_t GetHashFromString(std::string_view text);
};

}  // namespace Brask::Tezra::Game::Birds
