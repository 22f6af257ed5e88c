#pragma once
// The names of the distribution channels and target platforms shared with the
// game server.

#include <string_view>

namespace Brask::Tezra::GameServer::Common::Models::Shared {

struct DistributionChannels {
    static constexpr std::string_view Apple = "Apple";
    static constexpr std::string_view Amazon = "Amazon";
    static constexpr std::string_view StagebindDistributionPortal = "StagebindDistributionPortal";
    static constexpr std::string_view GooglePlay = "GooglePlay";
    static constexpr std::string_view Microsoft = "Microsoft";
};

struct TargetPlatforms {
    static constexpr std::string_view IOS = "iOS";
    static constexpr std::string_view Android = "Android";
    static constexpr std::string_view All = "All";
};

}  // namespace Brask::Tezra::GameServer::Common::Models::Shared
