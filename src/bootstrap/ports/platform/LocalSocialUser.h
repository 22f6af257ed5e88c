#pragma once
// The platform's local social user (the game-center sign-in).

namespace Brask::Tezra::Platform {

class ILocalSocialUser {
public:
    virtual ~ILocalSocialUser() = default;
    virtual bool IsAuthenticated() const = 0;
};

}  // namespace Brask::Tezra::Platform
