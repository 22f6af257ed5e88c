/*
 * Feeds three public queries into one shared rule, each with its own pair of configured normal and
 * claimed colours, and brings configured channels into the engine's 0 to 1 range.
 */
#include "events/core/controller/GameplayEventExtensions.h"

#include <algorithm>
#include <optional>

#include "server/model/events/GameplayEventConfigurations.h"

namespace Brask::Tezra::Events {

namespace {

using GameServer::Common::Models::Shared::Color;

// The float divisor keeps the fraction: 51 becomes 0.2 and 255 becomes 1.
Engine::Color ToColor(const Color& color) {
    return Engine::Color(color.R / 255.0f, color.G / 255.0f, color.B / 255.0f, color.A / 255.0f);
}

Engine::Color TileColor(bool isClaimed, const std::optional<Color>& color, const std::optional<Color>& claimedColor,
                        Engine::Color defaultColor) {
    const Engine::Color base = color ? ToColor(*color) : defaultColor;
    if (!isClaimed) return base;
    // A configured claimed colour is used as it stands, with its own alpha and no darkening.
    if (claimedColor) return ToColor(*claimedColor);
    // The clamp stops dark channels from going below zero: 0.9 becomes 0.7, but 0.1 becomes 0.
    // Alpha is passed on unchanged, so claiming does not alter how opaque the tile is.
    auto darken = [](float channel) { return std::clamp(channel - 0.2f, 0.0f, 1.0f); };
    return Engine::Color(darken(base.r), darken(base.g), darken(base.b), base.a);
}

}  // namespace

Engine::Color GameplayEventExtensions::GetRunTileColor(const Configuration& configuration, bool isClaimed,
                                                       Engine::Color defaultColor) {
    return TileColor(isClaimed, configuration.RunTileColor, configuration.RunTileClaimedColor, defaultColor);
}

Engine::Color GameplayEventExtensions::GetRewardTileColor(const Configuration& configuration, bool isClaimed,
                                                          Engine::Color defaultColor) {
    return TileColor(isClaimed, configuration.RewardTileColor, configuration.RewardTileClaimedColor, defaultColor);
}

Engine::Color GameplayEventExtensions::GetLevelTextColor(const Configuration& configuration, bool isClaimed,
                                                         Engine::Color defaultColor) {
    return TileColor(isClaimed, configuration.TileTextColor, configuration.TileTextClaimedColor, defaultColor);
}

}  // namespace Brask::Tezra::Events
