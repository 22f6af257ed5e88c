#pragma once
// The player controller's profile-picture look-up as the profile-picture helper asks it. Declared
// here because the player state builds on the backend; the player controller implements it.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class Texture2D;
}

namespace Brask::Tezra::Player {

class IFacebookPictureSource {
public:
    virtual ~IFacebookPictureSource() = default;
    // Fetches the profile picture of the id and calls back with it, once it has arrived.
    virtual void GetFacebookPictureUrl(const std::string& facebookId,
                                       std::function<void(std::shared_ptr<Engine::Texture2D>)> onSuccess) = 0;
};

}  // namespace Brask::Tezra::Player
