#pragma once
// The pet's badge resolver factory (one for its four badge kinds) until the pet's screens are
// built: it answers the badge off.
//
// Main thread only.

#include "ui/core/BadgeResolverFactories.h"

namespace Brask::Tezra::Hatchling::NotificationBadge {

class HatchlingBadgeResolverFactory final : public UI::StaticStateBadgeResolverFactory {
public:
    explicit HatchlingBadgeResolverFactory(UI::NotificationBadgeType type)
        : StaticStateBadgeResolverFactory(false), m_type(type) {}
    UI::NotificationBadgeType Type() const noexcept { return m_type; }

private:
    UI::NotificationBadgeType m_type;
};

}  // namespace Brask::Tezra::Hatchling::NotificationBadge
