#pragma once
// Clan ranks: the table of the least clan power per rank, its repository
// form, and the reward multiplier of streak events per rank.

#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

#include "commons/data_access/IRepositoryItem.h"
#include "runtime/Enum.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::GameServer::Common::Models::Configs {

enum class ClanRank : int32_t { Bronze = 0, Silver = 1, Gold = 2, Azure = 3, Emerald = 4, Amethyst = 5, Diamond = 6 };
TEZRA_ENUM(ClanRank, Bronze, Silver, Gold, Azure, Emerald, Amethyst, Diamond)

struct ClanRankLevel {
    Configs::ClanRank ClanRank = Configs::ClanRank::Bronze;
    int32_t MinClanPower = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ClanRank", s.ClanRank);
        v("MinClanPower", s.MinClanPower);
    }
};
TEZRA_JSON_RECORD(ClanRankLevel);

struct ClanRankConfig {
    std::vector<ClanRankLevel> ClanRankLevels;

    // The highest rank whose MinClanPower is at most clanPower (levels of one
    // rank in list order), Bronze when none is.
    Configs::ClanRank GetClanRank(int32_t clanPower) const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ClanRankLevels", s.ClanRankLevels);
    }
};
TEZRA_JSON_RECORD(ClanRankConfig);

// A rank level as a repository item; its Id is its ClanRank.
class ClanRankLevelConfig : public ClanRankLevel,
                            public virtual Brask::Commons::System::DataAccess::IRepositoryItem<Configs::ClanRank> {
public:
    Configs::ClanRank Id() const override { return ClanRank; }
    void SetId(Configs::ClanRank value) override { ClanRank = value; }
    Runtime::DateTime CreatedAt() const override { return m_createdAt; }
    void SetCreatedAt(Runtime::DateTime value) override { m_createdAt = value; }
    std::optional<Runtime::DateTime> ModifiedAt() const override { return m_modifiedAt; }
    void SetModifiedAt(std::optional<Runtime::DateTime> value) override { m_modifiedAt = value; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        ClanRankLevel::JsonFields(v, s);
        if constexpr (std::is_const_v<Self>) {
            v("Id", s.Id());
        } else {
            std::optional<Configs::ClanRank> id;
            v("Id", id);
            if (id) s.SetId(*id);
        }
        v("CreatedAt", s.m_createdAt);
        v("ModifiedAt", s.m_modifiedAt);
    }

private:
    Runtime::DateTime m_createdAt;
    std::optional<Runtime::DateTime> m_modifiedAt;
};
TEZRA_JSON_RECORD(ClanRankLevelConfig);

class StreakEventsConfig {
public:
    // Bronze 1.0, Silver 1.2, Gold 1.4, Azure 1.6, Emerald 1.8, Amethyst 2.0,
    // Diamond 2.5; ArgumentOutOfRangeException("clanRank") for other values.
    static double GetRewardMultiplier(ClanRank clanRank);
};

}  // namespace Brask::Tezra::GameServer::Common::Models::Configs
