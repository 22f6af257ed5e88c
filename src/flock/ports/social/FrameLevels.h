#pragma once
// What the frame levelling-up presentation uses of the profile frames, which sit above the flock:
// the frame levels with their XP requirements, the score tournament's season and frame analytics (the
// framed picture of the player is the photo-or-avatar widget). Declared here in the owners' namespaces; their
// subsystems implement them and put them into the service locator.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "rewards/ports/profile/PhotoOrAvatarWidget.h"

namespace Engine {
class Transform;
}

namespace Brask::Tezra::Social {

// The profile-frame levels, each with an XP requirement, in ascending order.
class IFramesConfig {
public:
    virtual ~IFramesConfig() = default;
    // The zero-based index of the highest level whose requirement is at most xp; -1 below the first.
    virtual int32_t GetFrameLevel(int32_t xp) const = 0;
    // The requirement of the level after the one reached; -1 at the top level or below the first.
    virtual int32_t GetNextFrameLevelXpRequirement(int32_t xp) const = 0;
    // The requirement of the level reached; -1 at the top level or below the first.
    virtual int32_t GetLastFrameLevelXpRequirement(int32_t xp) const = 0;
    // The number of levels.
    virtual int32_t GetMaxFrameLevel() const = 0;
    // The requirement of a 1-based level; -1 above the top.
    virtual int32_t GetXpReqByLevel(int32_t level) const = 0;
    // "Player-Frame-{0}" with the level.
    virtual std::string GetLocaKeyForFrameLevel(int32_t level) const = 0;
};

// The frame configuration of the frame assets; null while none is loaded.
class IFramesConfigSource {
public:
    virtual ~IFramesConfigSource() = default;
    virtual const IFramesConfig* FramesConfig() const = 0;
};

}  // namespace Brask::Tezra::Social

namespace Brask::Tezra::Competitive {

// The score tournament's season running now, which the frames of other players' pictures follow.
class IScoreTournamentSeason {
public:
    virtual ~IScoreTournamentSeason() = default;
    // The id of the current season; none while the tournament knows no season.
    virtual std::optional<int32_t> CurrentSeasonId() const = 0;
};

class IAqbFrameAnalytics {
public:
    virtual ~IAqbFrameAnalytics() = default;
    // Logs "aqb_frame_changed" with the frame level as its details.
    virtual void FrameUpgraded(int32_t frameLevel) = 0;
    // The player's current score-tournament season number.
    virtual int32_t CurrentSeasonNumber() const = 0;
    virtual std::string PlayerId() const = 0;
};

}  // namespace Brask::Tezra::Competitive
