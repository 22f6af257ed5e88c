/*
 * Implements the setters that lower-case the four text criteria before storing them.
 */
#include "server/model/players/SearchPlayerRequest.h"

#include <utility>

#include "runtime/text/StringUtil.h"

namespace Brask::Tezra::GameServer::Common::Http::Players {

namespace {
// An absent criterion stays absent: the check is needed because dereferencing an empty optional is
// undefined. The parameter is the function's own object, so it's rewritten in place and returned.
std::optional<std::string> Lowered(std::optional<std::string> value) {
    if (value) *value = Runtime::ToLower(*value);
    return value;
}
}  // namespace

void SearchPlayerRequest::SetPlayerName(std::optional<std::string> value) { m_playerName = Lowered(std::move(value)); }
void SearchPlayerRequest::SetClan(std::optional<std::string> value) { m_clan = Lowered(std::move(value)); }
void SearchPlayerRequest::SetPlayerRegion(std::optional<std::string> value) {
    m_playerRegion = Lowered(std::move(value));
}
void SearchPlayerRequest::SetClanRegion(std::optional<std::string> value) { m_clanRegion = Lowered(std::move(value)); }

}  // namespace Brask::Tezra::GameServer::Common::Http::Players
