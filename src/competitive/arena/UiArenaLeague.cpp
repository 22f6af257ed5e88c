/*
 * Turns a league and a position into what the arena client shows: a visual entry, a localised name
 * and a position number. The collection scans its designer list linearly, and an exact position
 * match wins over the league's first entry. The adapter first rounds the requested position up to
 * one the collection offers, then asks the collection for that entry. Its lookups keep no state
 * between calls, so the shared collection, localisation and locale objects supply everything, and
 * the adapter uses them without a null check.
 */
#include "competitive/arena/UiArenaLeague.h"

#include <algorithm>
#include <utility>

#include "bootstrap/localization/ILocale.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Competitive::Arena {

std::string UiArenaLeagueVisualData::ToString() const {
    const std::string name = ::Runtime::EnumToString(LeagueName);
    if (LeaguePositionIndex == -1) return name;
    // Widened to 64 bits before the addition, so even the largest 32-bit index can be shown
    // one-based without overflowing.
    return name + "_" + std::to_string(static_cast<int64_t>(LeaguePositionIndex) + 1);
}

std::optional<UiArenaLeagueVisualData> UiArenaLeaguesVisualDataCollection::GetUiDataForLeague(
    LeagueName leagueName, int32_t positionIndex) const {
    std::optional<UiArenaLeagueVisualData> first;
    for (const auto& entry : Data) {
        if (entry.LeagueName != leagueName) continue;
        if (entry.LeaguePositionIndex == positionIndex) return entry;
        // Remembered only as a fallback, because an exact match may still follow later in the
        // list.
        if (!first) first = entry;
    }
    return first;
}

std::vector<int32_t> UiArenaLeaguesVisualDataCollection::GetAvailablePositionsForLeague(LeagueName leagueName) const {
    std::vector<int32_t> positions;
    for (const auto& entry : Data)
        if (entry.LeagueName == leagueName) positions.push_back(entry.LeaguePositionIndex);
    return positions;
}

UiArenaLeagueAdapter::UiArenaLeagueAdapter(std::shared_ptr<const IUiArenaLeaguesVisualDataCollection> collection,
                                           std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                                           std::shared_ptr<Frameworks::Localization::ILocale> locale)
    : m_collection(std::move(collection)), m_localization(std::move(localization)), m_locale(std::move(locale)) {}

std::optional<UiArenaLeagueVisualData> UiArenaLeagueAdapter::GetLeagueVisuals(LeagueName name, int32_t position) const {
    std::vector<int32_t> positions = m_collection->GetAvailablePositionsForLeague(name);
    // The collection reports positions in list order, so the search below finds the nearest higher
    // one only after sorting. With entries at 5, 0 and 2, position 1 picks 2; position 6 finds
    // nothing and asks for -1, which yields the whole-league entry or else the first listed.
    std::sort(positions.begin(), positions.end());
    const auto found = std::find_if(positions.begin(), positions.end(), [&](int32_t p) { return p >= position; });
    return m_collection->GetUiDataForLeague(name, found == positions.end() ? -1 : *found);
}

std::string UiArenaLeagueAdapter::GetLocalizedLeagueName(const UiArenaLeagueKey& key) const {
    if (key.Name == LeagueName::Master)
        return m_localization->Get(key.PositionIndex == 0 ? TOP_MASTER_LEAGUE_NAME_KEY : MASTER_LEAGUE_NAME_KEY);
    return m_localization->Format("Arena-League-" + ::Runtime::EnumToString(key.Name), {std::string()});
}

std::string UiArenaLeagueAdapter::GetPositionInfo(const UiArenaLeagueKey& leagueKey) const {
    // A single entry means the league is not divided into positions, so a number would tell the
    // player nothing.
    if (m_collection->GetAvailablePositionsForLeague(leagueKey.Name).size() < 2) return {};
    return m_locale->ConvertNumberToString(leagueKey.PositionIndex + 1);
}

}  // namespace Brask::Tezra::Competitive::Arena
