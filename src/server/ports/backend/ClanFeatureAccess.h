#pragma once
// What the server notification controller asks of the feature access before it offers a clan
// event notification: whether the clan features are open to this player. The backend services
// implement it over their feature access controller (the composition root adapts it).

namespace Brask::Tezra::Backend {

class IClanFeatureAccessCheck {
public:
    virtual ~IClanFeatureAccessCheck() = default;
    virtual bool HasClanAccess() = 0;
};

}  // namespace Brask::Tezra::Backend
