#pragma once
// A player's picture as the profile's photo-or-avatar widget shows it: the social-network photo,
// else the avatar (else the fallback avatar), inside the player's season frame. The profile's
// GUIPhotoOrAvatarWidget implements it; the HUD's portraits and the handout's avatar and eagle-point
// visualizations talk to the component on their picture objects that implements this, and the frame
// levelling-up finds one in the service locator.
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
    // The frame for the XP; the XP counts as reset when `lastSeason` is not the current season,
    // unless the picture is a placeholder.
    virtual void SetFrame(const std::string& playerId, int32_t frameXp, int32_t lastSeason, bool placeholder) = 0;
    // Zero-based frame level.
    virtual void SetFrameLevel(int32_t frameLevel) = 0;
    virtual Engine::Transform* Transform() const = 0;
};

}  // namespace Brask::Tezra::Profile
