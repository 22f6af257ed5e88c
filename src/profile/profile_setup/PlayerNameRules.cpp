/*
 * Normalises, cleans and measures player names and derives a number from a player id, without
 * keeping any state.
 */
#include "profile/profile_setup/PlayerNameRules.h"

#include "runtime/text/StringUtil.h"
#include "runtime/text/Utf.h"
#include "ui/widgets/Helpers.h"

namespace Brask::Tezra::Profile {

std::string NormalizeNameWhileTyping(std::string_view typed) {
    return UI::Widgets::PanewareExtensions::TrimSpacesBetweenString(Runtime::TrimStart(typed));
}

std::string CleanNameForSave(std::string_view typed) {
    const std::string_view trimmed = Runtime::Trim(typed);
    std::string kept;
    kept.reserve(trimmed.size());
    // Filtering goes by whole code points, so a dropped character leaves no stray bytes behind.
    for (char32_t c : Runtime::CodePoints(trimmed))
        if (c <= 0xFFFF) Runtime::AppendUtf8(kept, c);
    return kept;
}

bool IsValidPlayerName(std::string_view cleaned) {
    int32_t length = 0;
    // Counts code points, not bytes: "Zoé" takes four bytes but has length 3 and passes.
    for ([[maybe_unused]] char32_t c : Runtime::CodePoints(cleaned)) ++length;
    return length >= kMinPlayerNameLength && length <= kMaxPlayerNameLength;
}

int32_t RandomNameSeed(std::string_view playerId) {
    uint32_t hash = 2166136261u;
    // Unsigned bytes keep non-ASCII ids from being sign-extended into the hash.
    for (unsigned char byte : playerId) {
        hash ^= byte;
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

}  // namespace Brask::Tezra::Profile
