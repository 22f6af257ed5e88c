#pragma once
// One game profile per backend player: its generated display name, level,
// avatar, time zone and locale; the repository through which profiles are
// stored, the notification sent while a profile is created, and the
// player's local time.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "commons/data_access/IRepository.h"
#include "commons/data_access/ISearchableRepository.h"
#include "commons/data_access/ITransactionalRepository.h"
#include "commons/data_access/RepositoryItemBase.h"
#include "runtime/Enum.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/DateTimeOffset.h"

namespace Brask::Tezra::Backend::Profiles {

class PlayerProfile : public ::Brask::Commons::System::DataAccess::RepositoryItemBase<Runtime::Guid> {
public:
    // The backend player id that owns the profile.
    std::string VantorId;
    std::string Name;
    int32_t Level = 1;
    std::string AvatarId;
    // Minutes east of UTC.
    int32_t UtcOffset = 0;
    // Kept for the profile service; nothing here reads or writes it.
    std::optional<Runtime::DateTime> SeasonPass;
    std::string Locale;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase::JsonFields(v, s);
        v("VantorId", s.VantorId);
        v("Name", s.Name);
        v("Level", s.Level);
        v("AvatarId", s.AvatarId);
        v("UtcOffset", s.UtcOffset);
        v("SeasonPass", s.SeasonPass);
        v("Locale", s.Locale);
    }
};
TEZRA_JSON_RECORD(PlayerProfile);

// What other players may see of a profile.
struct PublicPlayerProfile {
    Runtime::Guid Id;
    std::string Name;
    int32_t Level = 0;
    std::string AvatarResourceId;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("Name", s.Name);
        v("Level", s.Level);
        v("AvatarResourceId", s.AvatarResourceId);
    }
};
TEZRA_JSON_RECORD(PublicPlayerProfile);

struct PlayerProfileCriteria {
    std::string VantorId;
};

class PlayerProfileExtensions {
public:
    // The local time of the profile's UtcOffset at the date-time provider's
    // UTC now, at `moment`, or (for an absent optional) now. The smallest
    // date-time gives the smallest offset date-time. An absent player raises
    // ArgumentNullException("player").
    static Runtime::DateTimeOffset GetLocalTimeOffset(const std::shared_ptr<PlayerProfile>& player);
    static Runtime::DateTimeOffset GetLocalTimeOffset(const std::shared_ptr<PlayerProfile>& player,
                                                      std::optional<Runtime::DateTime> moment);
    static Runtime::DateTimeOffset GetLocalTimeOffset(const std::shared_ptr<PlayerProfile>& player,
                                                      Runtime::DateTime moment);
    // The clock reading of the same, without offset.
    static Runtime::DateTime GetLocalTime(const std::shared_ptr<PlayerProfile>& player);
    static Runtime::DateTime GetLocalTime(const std::shared_ptr<PlayerProfile>& player,
                                          std::optional<Runtime::DateTime> moment);
    static Runtime::DateTime GetLocalTime(const std::shared_ptr<PlayerProfile>& player, Runtime::DateTime moment);
};

enum class PlayerProfileNotificationType : int32_t { Creating = 0, Created = 1 };
TEZRA_ENUM(PlayerProfileNotificationType, Creating, Created)

struct PlayerProfileNotification {
    std::shared_ptr<PlayerProfile> Profile;
    PlayerProfileNotificationType Type = PlayerProfileNotificationType::Creating;
};

// The data-access contract for profiles keyed by GUID. Storing a name that
// another profile holds fails with a DataAccessException.
class IPlayerProfileRepository
    : public virtual ::Brask::Commons::System::DataAccess::IRepositoryAsync<PlayerProfile>,
      public virtual ::Brask::Commons::System::DataAccess::IReadOnlyRangeRepository<PlayerProfile>,
      public virtual ::Brask::Commons::System::DataAccess::ISearchableRepositoryAsync<PlayerProfile,
                                                                                      PlayerProfileCriteria>,
      public virtual ::Brask::Commons::System::DataAccess::ITransactionalRepository {};

}  // namespace Brask::Tezra::Backend::Profiles
