#pragma once
// One reason for a season-pass badge to show; badge widgets combine them.
//
// Main thread only.

#include <memory>
#include <vector>

namespace Brask::Tezra::SeasonPass::Badges {

class INotificationBadgeStateResolver {
public:
    virtual ~INotificationBadgeStateResolver() = default;
    // True while the badge should show; asked anew at every refresh.
    virtual bool Resolve() = 0;
};

using BadgeResolvers = std::vector<std::shared_ptr<INotificationBadgeStateResolver>>;

}  // namespace Brask::Tezra::SeasonPass::Badges
