// JSON mapping of the score-tournament and season-shop records.

#include "runtime/json/JsonRecord.h"
#include "server/model/tournaments/ScoreTournament.h"
#include "server/model/tournaments/ScoreTournamentClanLeaderboard.h"
#include "server/model/tournaments/ScoreTournamentLeaderboard.h"
#include "server/model/tournaments/ScoreTournamentRequests.h"
#include "server/model/tournaments/ScoreTournamentShopItem.h"
#include "server/model/tournaments/SeasonShopRequests.h"

namespace Brask::Tezra::GameServer::Common::Models::Tournaments {

// These lines pair with the TEZRA_JSON_RECORD declarations in the tournament headers included
// above: a record declared there has one line in this file, grouped by the namespace of its type.
TEZRA_JSON_RECORD_IMPL(ScoreTournament)
TEZRA_JSON_RECORD_IMPL(ScoreTournamentSeason)
TEZRA_JSON_RECORD_IMPL(ScoreTournamentSettings)
TEZRA_JSON_RECORD_IMPL(ScoreTournamentAttempt)
TEZRA_JSON_RECORD_IMPL(LocalScoreTournamentAttempt)
TEZRA_JSON_RECORD_IMPL(ScoreTournamentSeasonReward)
TEZRA_JSON_RECORD_IMPL(ScoreTournamentEntry)
TEZRA_JSON_RECORD_IMPL(LocalScoreTournamentEntry)
TEZRA_JSON_RECORD_IMPL(ScoreTournamentLeaderboard)
TEZRA_JSON_RECORD_IMPL(ScoreTournamentXpReward)
TEZRA_JSON_RECORD_IMPL(ClaimableScoreTournament)
TEZRA_JSON_RECORD_IMPL(ScoreTournamentSeasonEntry)
TEZRA_JSON_RECORD_IMPL(ScoreTournamentSeasonLeaderboard)
TEZRA_JSON_RECORD_IMPL(LocalSeasonTournamentLeaderboard)
TEZRA_JSON_RECORD_IMPL(PrivateScoreTournamentLeaderboardEntry)
TEZRA_JSON_RECORD_IMPL(ScoreTournamentClanLeaderboardEntry)

}  // namespace Brask::Tezra::GameServer::Common::Models::Tournaments

namespace Brask::Tezra::GameServer::Common::Models::Tournaments::SeasonShop {

// The field list of PlayerScoreTournamentShopItem first calls that of ScoreTournamentShopItem,
// which first calls the repository base's, so a field added to the plain item also appears in the
// player's item.
TEZRA_JSON_RECORD_IMPL(ScoreTournamentShopItem)
TEZRA_JSON_RECORD_IMPL(PlayerScoreTournamentShopItem)
TEZRA_JSON_RECORD_IMPL(ScoreTournamentShopTransaction)

}  // namespace Brask::Tezra::GameServer::Common::Models::Tournaments::SeasonShop

namespace Brask::Tezra::GameServer::Common::Models::SeasonShop {

// Declared in Models::SeasonShop, not in Models::Tournaments::SeasonShop like the other shop
// records of the same header, hence the separate block.
TEZRA_JSON_RECORD_IMPL(UnclaimedRewardItem)

}  // namespace Brask::Tezra::GameServer::Common::Models::SeasonShop

namespace Brask::Tezra::GameServer::Common::Http::Tournaments {

// The clan response's entry type belongs to Models::Tournaments and so has its line in the first
// group.
TEZRA_JSON_RECORD_IMPL(ScoreTournamentResponse)
TEZRA_JSON_RECORD_IMPL(ScoreTournamentStartRunResponse)
TEZRA_JSON_RECORD_IMPL(ScoreTournamentScoreRequest)
TEZRA_JSON_RECORD_IMPL(ScoreTournamentScoreResponse)
TEZRA_JSON_RECORD_IMPL(ScoreTournamentRewardResponse)
TEZRA_JSON_RECORD_IMPL(ScoreTournamentClanLeaderboardResponse)

}  // namespace Brask::Tezra::GameServer::Common::Http::Tournaments

namespace Brask::Tezra::GameServer::Common::Http::SeasonShop {

// The key RewardItems holds player shop items in the first body and unclaimed purchases in the
// last, so its elements differ in shape between the two.
TEZRA_JSON_RECORD_IMPL(SeasonShopItemsResponse)
TEZRA_JSON_RECORD_IMPL(SeasonShopPurchaseResponse)
TEZRA_JSON_RECORD_IMPL(SeasonShopUnclaimedItemsResponse)

}  // namespace Brask::Tezra::GameServer::Common::Http::SeasonShop
