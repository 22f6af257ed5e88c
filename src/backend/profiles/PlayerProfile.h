#pragma once
// The player's backend profile as the resource rules read it: the level that
// raises resource caps and the offset of the player's local time, the
// repository that answers it by player id, and the notification sent while a
// profile is created.

#include <cstdint>
#include <memory>

#include "commons/data_access/IReadOnlyRepository.h"
#include "commons/data_access/RepositoryItemBase.h"
#include "commons/system/DateTimeProvider.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/Guid.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Backend::Profiles {

class PlayerProfile : public ::Brask::Commons::System::DataAccess::RepositoryItemBase<Runtime::Guid> {
public:
    int32_t Level = 1;
    // Minutes east of UTC.
    int32_t UtcOffset = 0;
};

class PlayerProfileExtensions {
public:
    // The player's local date and time now: the commons clock's UTC time
    // shifted by UtcOffset minutes. An absent player raises
    // ArgumentNullException("player").
    static Runtime::DateTime GetLocalTime(const std::shared_ptr<PlayerProfile>& player) {
        if (!player) throw Runtime::ArgumentNullException("player");
        return ::Brask::Commons::System::DateTimeProvider::UtcNow() +
               Runtime::TimeSpan::FromMinutes(static_cast<double>(player->UtcOffset));
    }
};

enum class PlayerProfileNotificationType : int32_t { Creating = 0, Created = 1 };
TEZRA_ENUM(PlayerProfileNotificationType, Creating, Created)

struct PlayerProfileNotification {
    std::shared_ptr<PlayerProfile> Profile;
    PlayerProfileNotificationType Type = PlayerProfileNotificationType::Creating;
};

class IPlayerProfileRepository : public virtual ::Brask::Commons::System::DataAccess::IReadOnlyRepository<PlayerProfile> {};

}  // namespace Brask::Tezra::Backend::Profiles
