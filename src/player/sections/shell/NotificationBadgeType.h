#pragma once
// The notification badge kinds that configuration names: the badge layer's own enumeration, so a
// configured kind is the kind the badges use.

#include "ui/core/NotificationBadgeType.h"

namespace Brask::Tezra::Shell {

using NotificationBadgeType = UI::NotificationBadgeType;

}  // namespace Brask::Tezra::Shell
