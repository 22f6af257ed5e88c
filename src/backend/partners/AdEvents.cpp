/*
 * Turns the action text of an ad creative into a reward event on the global bus. The text is cut
 * at slashes and its first and third parts are checked before anything is sent; the placement
 * plays no part.
 */
#include "backend/partners/AdEvents.h"

#include <charconv>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/Debug.h"
#include "commons/system/ServiceLocator.h"

namespace Brask::Tezra::Ads {
namespace {

// Keeps empty parts, so positions stay fixed: "GiveTezraReward//3" gives three parts with the
// index still third. An empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const auto end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

bool AdActionHandler::HandleAdAction(const std::string& placement, const std::string& action) {
    (void)placement;
    const std::vector<std::string> parts = Split(action, '/');
    if (parts.size() < 3 || parts[0] != "GiveTezraReward") return false;
    const std::string& index = parts[2];
    int32_t rewardIndex = 0;
    const auto [end, error] = std::from_chars(index.data(), index.data() + index.size(), rewardIndex);
    // from_chars stops at the first character it cannot use, so "12x" would read as 12 without the
    // end test. A number too large for 32 bits sets the error and is refused as well.
    if (index.empty() || error != std::errc() || end != index.data() + index.size()) {
        Engine::Debug::LogError("[AdActionHandler] The reward index '" + index + "' of '" + action +
                                "' is not a number.");
        return false;
    }
    auto eventManager = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!eventManager) {
        Engine::Debug::LogError("[AdActionHandler] There is no event bus for the reward of '" + action + "'.");
        return false;
    }
    eventManager->Send(GiveAdQuizRewardEventArgs{rewardIndex});
    return true;
}

}  // namespace Brask::Tezra::Ads
