#pragma once
// Small player records of the game server: what lists and boards show of a
// player, the restrictions on changing a profile, the audit trail of profile
// changes and the last activity.

#include <cstdint>
#include <optional>
#include <string>

#include "commons/data_access/RepositoryItemBase.h"
#include "runtime/Enum.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::GameServer::Common::Models::Players {

// What a board or a list shows of a player.
struct PlayerVisuals {
    std::string PlayerId;
    std::string Name;
    int32_t Avatar = 0;
    int32_t FrameId = 0;
    std::string FacebookId;
    int32_t ScoreTournamentXp = 0;
    int32_t ScoreTournamentLastSeason = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PlayerId", s.PlayerId);
        v("Name", s.Name);
        v("Avatar", s.Avatar);
        v("FrameId", s.FrameId);
        v("FacebookId", s.FacebookId);
        v("ScoreTournamentXp", s.ScoreTournamentXp);
        v("ScoreTournamentLastSeason", s.ScoreTournamentLastSeason);
    }
};
TEZRA_JSON_RECORD(PlayerVisuals);

// One hit of a player search.
struct SearchPlayerResult {
    int32_t Avatar = 0;
    std::optional<Runtime::DateTime> BanExpirationDate;
    Runtime::Guid PlayerId;
    std::string PlayerName;
    std::string PlayerRegion;
    int32_t FlockPower = 0;
    std::string FacebookId;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Avatar", s.Avatar);
        v("BanExpirationDate", s.BanExpirationDate);
        v("PlayerId", s.PlayerId);
        v("PlayerName", s.PlayerName);
        v("PlayerRegion", s.PlayerRegion);
        v("FlockPower", s.FlockPower);
        v("FacebookId", s.FacebookId);
    }
};
TEZRA_JSON_RECORD(SearchPlayerResult);

// Which parts of a profile a player may not change.
enum class PlayerUpdateRestriction : int32_t { None = 0, Avatar = 1, Name = 2, AvatarAndName = 3 };
TEZRA_FLAGS(PlayerUpdateRestriction, None, Avatar, Name, AvatarAndName)

enum class PlayerProfileModifyAuthor : int32_t { Player = 1, Moderator = 2 };
TEZRA_ENUM(PlayerProfileModifyAuthor, Player, Moderator)

// One change of one profile property; values in their text form.
class PlayerProfileHistory : public Brask::Commons::System::DataAccess::RepositoryItemBase<Runtime::Guid> {
public:
    PlayerProfileModifyAuthor ModifyAuthor = PlayerProfileModifyAuthor::Player;
    Runtime::Guid PlayerId;
    std::string PropertyName;
    std::string OldValue;
    std::string NewValue;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<Runtime::Guid>::JsonFields(v, s);
        v("ModifyAuthor", s.ModifyAuthor);
        v("PlayerId", s.PlayerId);
        v("PropertyName", s.PropertyName);
        v("OldValue", s.OldValue);
        v("NewValue", s.NewValue);
    }
};
TEZRA_JSON_RECORD(PlayerProfileHistory);

struct Activity {
    std::string PlayerId;
    Runtime::DateTime LastActivityDate;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PlayerId", s.PlayerId);
        v("LastActivityDate", s.LastActivityDate);
    }
};
TEZRA_JSON_RECORD(Activity);

}  // namespace Brask::Tezra::GameServer::Common::Models::Players
