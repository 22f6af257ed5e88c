#pragma once
// The platform's local social user (the game-center sign-in).

namespace Brask::Tezra::Platform {

class ILocalSocialUser {
public:
    virtual ~ILocalSocialUser() = default;
    virtual bool IsAuthenticated() const = 0;
};

// This machine has no game-center sign-in: the local user is never signed in.
class LocalSignedOutSocialUser final : public ILocalSocialUser {
public:
    bool IsAuthenticated() const override { return false; }
};

}  // namespace Brask::Tezra::Platform
