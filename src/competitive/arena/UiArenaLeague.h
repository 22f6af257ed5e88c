#pragma once
// The arena client's league badge: the designer's visual entries per league
// and position, and the adapter that turns a league and a position into the
// entry, the localised league name and the position text.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "server/ports/competitive/ArenaLeague.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
class ILocale;
}  // namespace Brask::Tezra::Frameworks::Localization

namespace Brask::Tezra::Competitive::Arena {

enum class ArenaRankChangePossibilities { NoChange = 0, RankUp = 1, RankDown = 2 };
TEZRA_ENUM(ArenaRankChangePossibilities, NoChange, RankUp, RankDown)

enum class LeagueStatsViewMode { MmrOnly = 0, MmrWithStars = 1, Position = 2 };
TEZRA_ENUM(LeagueStatsViewMode, MmrOnly, MmrWithStars, Position)

struct UiArenaLeagueKey {
    LeagueName Name = LeagueName::Vanilla;
    int32_t Rank = 0;
    int32_t PositionIndex = 0;

    UiArenaLeagueKey() = default;
    UiArenaLeagueKey(LeagueName name, int32_t rank, int32_t positionIndex)
        : Name(name), Rank(rank), PositionIndex(positionIndex) {}
    bool operator==(const UiArenaLeagueKey&) const = default;
};

// A designer's entry: the trophy and colours of a league, or of one position in it.
struct UiArenaLeagueVisualData {
    Arena::LeagueName LeagueName = Arena::LeagueName::Vanilla;
    // -1: the entry covers the whole league.
    int32_t LeaguePositionIndex = -1;
    // Asset path of the trophy object.
    std::string TrophyAsset;
    LeagueStatsViewMode StatsViewMode = LeagueStatsViewMode::MmrOnly;
    Engine::Color PositionBackgroundColor;
    Engine::Color LeagueColor;

    // The league's name, or "{name}_{index + 1}" for a position's entry ("Gold_2").
    std::string ToString() const;
};

class IUiArenaLeaguesVisualDataCollection {
public:
    virtual ~IUiArenaLeaguesVisualDataCollection() = default;
    // The league's entry for the position, else its first; none for a league without entries.
    virtual std::optional<UiArenaLeagueVisualData> GetUiDataForLeague(LeagueName leagueName,
                                                                      int32_t positionIndex) const = 0;
    // The position index of each of the league's entries, in list order.
    virtual std::vector<int32_t> GetAvailablePositionsForLeague(LeagueName leagueName) const = 0;
};

class UiArenaLeaguesVisualDataCollection final : public IUiArenaLeaguesVisualDataCollection {
public:
    std::vector<UiArenaLeagueVisualData> Data;

    std::optional<UiArenaLeagueVisualData> GetUiDataForLeague(LeagueName leagueName,
                                                              int32_t positionIndex) const override;
    std::vector<int32_t> GetAvailablePositionsForLeague(LeagueName leagueName) const override;
};

class IUiArenaLeagueAdapter {
public:
    virtual ~IUiArenaLeagueAdapter() = default;
    virtual std::optional<UiArenaLeagueVisualData> GetLeagueVisuals(LeagueName name, int32_t position) const = 0;
};

class UiArenaLeagueAdapter final : public IUiArenaLeagueAdapter {
public:
    static constexpr const char* TOP_MASTER_LEAGUE_NAME_KEY = "Arenat-Top-Player-Title";
    static constexpr const char* MASTER_LEAGUE_NAME_KEY = "Arena-Master-League-1";

    UiArenaLeagueAdapter(std::shared_ptr<const IUiArenaLeaguesVisualDataCollection> collection,
                         std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                         std::shared_ptr<Frameworks::Localization::ILocale> locale);

    // The entry of the first available position at or above `position` (-1 when none is).
    std::optional<UiArenaLeagueVisualData> GetLeagueVisuals(LeagueName name, int32_t position) const override;
    std::string GetLocalizedLeagueName(const UiArenaLeagueKey& key) const;
    // Empty for a league with fewer than two positions, else PositionIndex + 1 in the locale's digits.
    std::string GetPositionInfo(const UiArenaLeagueKey& leagueKey) const;

private:
    std::shared_ptr<const IUiArenaLeaguesVisualDataCollection> m_collection;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::shared_ptr<Frameworks::Localization::ILocale> m_locale;
};

}  // namespace Brask::Tezra::Competitive::Arena
