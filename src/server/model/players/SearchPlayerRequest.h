/*
 * Carries the criteria of a player search out and the found players back, both mapped to JSON by
 * their JsonFields. The text criteria are private and change only through setters that lower-case
 * them, whether a caller or the JSON reader supplies the text. The flags and flock power limits
 * have no such rule and are plain members.
 */
#pragma once
// The player search and its answer. The text criteria are kept in lower case
// (the current culture's rules), as the server compares them.

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/json/JsonFwd.h"
#include "server/model/players/PlayerRecords.h"

namespace Brask::Tezra::GameServer::Common::Http::Players {

class SearchPlayerRequest {
public:
    const std::optional<std::string>& PlayerName() const { return m_playerName; }
    void SetPlayerName(std::optional<std::string> value);
    const std::optional<std::string>& Clan() const { return m_clan; }
    void SetClan(std::optional<std::string> value);
    const std::optional<std::string>& PlayerRegion() const { return m_playerRegion; }
    void SetPlayerRegion(std::optional<std::string> value);
    const std::optional<std::string>& ClanRegion() const { return m_clanRegion; }
    void SetClanRegion(std::optional<std::string> value);

    bool NoClan = false;
    bool ClanExactMatch = false;
    // Optional, so an unset limit stays distinct from a limit of 0.
    std::optional<int32_t> MinFlockPower;
    std::optional<int32_t> MaxFlockPower;
    bool PlayerNameExactMatch = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        // Reading goes through the setters, so read text is lower-cased too.
        if constexpr (std::is_const_v<Self>) {
            // A const record is being written: its members were lower-cased when set, so they're
            // passed as they are. The branch has to be if constexpr, since the setter calls below
            // wouldn't compile for a const record.
            v("PlayerName", s.m_playerName);
            v("Clan", s.m_clan);
            v("PlayerRegion", s.m_playerRegion);
            v("ClanRegion", s.m_clanRegion);
        } else {
            // These four keys must match those of the writing branch, or a written request would
            // not read back.
            ReadText(v, "PlayerName", s, &SearchPlayerRequest::SetPlayerName);
            ReadText(v, "Clan", s, &SearchPlayerRequest::SetClan);
            ReadText(v, "PlayerRegion", s, &SearchPlayerRequest::SetPlayerRegion);
            ReadText(v, "ClanRegion", s, &SearchPlayerRequest::SetClanRegion);
        }
        v("NoClan", s.NoClan);
        v("ClanExactMatch", s.ClanExactMatch);
        v("MinFlockPower", s.MinFlockPower);
        v("MaxFlockPower", s.MaxFlockPower);
        v("PlayerNameExactMatch", s.PlayerNameExactMatch);
    }

private:
    // Reads into a local first, because handing the member itself to the visitor would bypass the
    // setter; "Eagle" read here is stored as "eagle". If the local stays empty the setter isn't
    // called and the member keeps its earlier text.
    template <class V>
    static void ReadText(V& v, const char* key, SearchPlayerRequest& s,
                         void (SearchPlayerRequest::*set)(std::optional<std::string>)) {
        std::optional<std::string> value;
        v(key, value);
        if (value) (s.*set)(std::move(value));
    }

    std::optional<std::string> m_playerName;
    std::optional<std::string> m_clan;
    std::optional<std::string> m_playerRegion;
    std::optional<std::string> m_clanRegion;
};
TEZRA_JSON_RECORD(SearchPlayerRequest);

// Success starts as false, so an empty Results alone doesn't tell a search that found nobody from
// one that failed.
struct SearchPlayerResponse {
    std::vector<Models::Players::SearchPlayerResult> Results;
    bool Success = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Results", s.Results);
        v("Success", s.Success);
    }
};
TEZRA_JSON_RECORD(SearchPlayerResponse);

}  // namespace Brask::Tezra::GameServer::Common::Http::Players
