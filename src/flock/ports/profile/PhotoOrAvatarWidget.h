#pragma once
// A player's picture as the profile's photo-or-avatar widget shows it: the social-network photo,
// else the avatar (else the fallback avatar), inside the player's season frame. The profile owns
// the widget component; until it is built the HUD's portraits and the frame levelling talk to
// whatever implements this.
//
// Main thread only.

#include <cstdint>
#include <string>

namespace Engine {
class Transform;
}

namespace Brask::Tezra::Profile {

class IPhotoOrAvatarWidget {
public:
    virtual ~IPhotoOrAvatarWidget() = default;
    virtual void SetPicture(const std::string& socialNetworkId, int32_t avatarId, int32_t fallbackAvatarId) = 0;
    // `extraDisplay`: the frame's extra display option.
    virtual void SetFrame(const std::string& playerId, int32_t frameXp, int32_t lastSeason, bool extraDisplay) = 0;
    // Zero-based frame level.
    virtual void SetFrameLevel(int32_t frameLevel) = 0;
    virtual Engine::Transform* Transform() const = 0;
};

}  // namespace Brask::Tezra::Profile
