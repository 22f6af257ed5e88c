#pragma once
// The notification badges of the badge layer that configuration names. The
// badge layer owns the full list.

#include "runtime/Enum.h"

namespace Brask::Tezra::Shell {

enum class NotificationBadgeType {
    EnterSagaMap,
    PlaySagaMap,
    BackToStartScreen,
    JoinClan,
    FeatsTab = 13,
    AvatarSelection = 34,
    StartScreenPlayerProfile = 35,
};
TEZRA_ENUM(NotificationBadgeType, EnterSagaMap, PlaySagaMap, BackToStartScreen, JoinClan, FeatsTab, AvatarSelection,
           StartScreenPlayerProfile)

}  // namespace Brask::Tezra::Shell
