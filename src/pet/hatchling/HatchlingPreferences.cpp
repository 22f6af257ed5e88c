/*
 * Checks stored text and numbers strictly on the way in and writes list entries in the same form
 * that the parser accepts.
 */
#include "pet/hatchling/HatchlingPreferences.h"

#include <charconv>

namespace Brask::Tezra::Hatchling {

using GameServer::Common::Models::Hatchlings::HatchlingState;

std::optional<std::vector<int32_t>> ParseDeathViews(std::string_view text) {
    std::vector<int32_t> ids;
    while (!text.empty()) {
        const auto end = text.find(';');
        // Every id is closed by its ";"; text after the last one is not a list this client wrote.
        if (end == std::string_view::npos || end == 0) return std::nullopt;
        const std::string_view piece = text.substr(0, end);
        int32_t id = 0;
        const auto [rest, error] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
        // from_chars stops at the first character that is not part of a number, so the pointer
        // check rejects "12x", which would otherwise read as 12. The error check rejects values
        // too large for int32_t.
        if (error != std::errc() || rest != piece.data() + piece.size()) return std::nullopt;
        ids.push_back(id);
        text.remove_prefix(end + 1);
    }
    return ids;
}

std::string AppendDeathView(std::string_view text, int32_t id) {
    std::string result(text);
    result += std::to_string(id);
    result += ';';
    return result;
}

HatchlingState StoredHatchlingState(int32_t stored) {
    // Tested before the cast, so 9 or -1 gives Unknown.
    if (stored < static_cast<int32_t>(HatchlingState::Unknown) || stored > static_cast<int32_t>(HatchlingState::Dead))
        return HatchlingState::Unknown;
    return static_cast<HatchlingState>(stored);
}

}  // namespace Brask::Tezra::Hatchling
