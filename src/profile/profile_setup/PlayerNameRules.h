#pragma once
// The rules of a player's public name, shared by the profile setup and the pet naming screens.
//
// Pure functions (any thread).

#include <cstdint>
#include <string>
#include <string_view>

namespace Brask::Tezra::Profile {

// The shortest and longest name, in code points.
inline constexpr int32_t kMinPlayerNameLength = 3;
inline constexpr int32_t kMaxPlayerNameLength = 15;

// What the name input keeps as the player types: leading white space goes and every run of two or
// more spaces becomes one. Applying it twice changes nothing more.
std::string NormalizeNameWhileTyping(std::string_view typed);
// What a name is saved as: white space trimmed from both ends, then every code point above U+FFFF
// (emoji and other characters outside the basic plane) dropped.
std::string CleanNameForSave(std::string_view typed);
// Not empty and kMinPlayerNameLength to kMaxPlayerNameLength code points long.
bool IsValidPlayerName(std::string_view cleaned);
// A stable seed of the random name of a player: FNV-1a (32 bits) over the id's UTF-8 bytes.
int32_t RandomNameSeed(std::string_view playerId);

}  // namespace Brask::Tezra::Profile
