#pragma once
// The record of a tier claim in the season pass section of the player document
// (TierRewardClaimsPendingForSeasonId, TierRewardClaimsPending), and the claim that keeps it: the
// rewards tab's claim of the running season and the grace-period claim of an ended one.
//
// A claim whose answer is lost (cut, unreadable) may still have been granted by the server, and
// an answer may come from a retry after an attempt that got through. Before the claim goes out,
// the server's claims are read and the claimable rewards the server does not hold claimed yet are
// recorded, the document saved before the request. After the claim, answered or not, the server's
// claims are read again: the ids the answer names and the recorded ids the server holds claimed
// are handed out once, the other recorded ids were not claimed; a failed read keeps the record,
// which the next claim or settling of the same season settles the same way. An id the server held
// claimed before the claim is never recorded, so a reward given earlier is not given again. The
// caller takes the ids it hands out off the record just before the hand-out starts, with no wait
// between (the reward system records the grant in the document as it starts). When the server's
// claims cannot be read before the claim, nothing is claimed.
//
// The record holds each season apart, so a claim is always recorded, whatever another season
// left unsettled. A claim told which other seasons can still be settled (the running one and the
// one in its grace period) drops the records of any other season, with a warning: nothing would
// ever settle them.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Guid.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::SeasonPass {
class SeasonPassData;
}

namespace Brask::Tezra::SeasonPass::Tiers {

class TierClaimRecord {
public:
    using ServerClaimsRead = std::function<Runtime::Task<std::optional<std::vector<Runtime::Guid>>>()>;

    // What one season's claim runs over.
    struct Claim {
        // The server's claimed rewards of the season; none when the read failed.
        ServerClaimsRead ReadServerClaims;
        // The reached tier rewards the player's cached pass does not hold claimed.
        std::function<std::vector<Runtime::Guid>()> Claimable;
        // Writes the player document to the device now.
        std::function<void()> SaveDocument;
        // The server claims every claimable tier reward of the season and answers the ids claimed now.
        std::function<Runtime::Task<std::vector<Runtime::Guid>>()> ClaimAll;
        // The other seasons whose records can still be settled; when given, the records of the
        // rest are dropped.
        std::optional<std::vector<std::string>> SettleableSeasons;
    };

    // ArgumentNullException for a null section; without a logger nothing is logged.
    TierClaimRecord(std::shared_ptr<SeasonPassData> data, std::shared_ptr<Commons::Logging::IDebugLogger> logger);

    // The season's recorded ids (empty when none).
    std::vector<Runtime::Guid> Pending(const std::string& seasonId) const;
    void SetPending(const std::string& seasonId, const std::vector<Runtime::Guid>& ids);
    // Takes `handedOut` off the season's record.
    void Remove(const std::string& seasonId, const std::vector<Runtime::Guid>& handedOut);
    // The season's recorded ids among `serverClaims`; ids not there leave the record.
    std::vector<Runtime::Guid> Settle(const std::string& seasonId, const std::vector<Runtime::Guid>& serverClaims);

    // Settles the season's earlier claim, then claims: the ids to hand out (empty when nothing is
    // to be handed out), none when the server's claims could not be read before the claim. A
    // failed claim that leaves nothing to hand out faults the task with the claim's failure.
    Runtime::Task<std::optional<std::vector<Runtime::Guid>>> ClaimAsync(std::string seasonId, Claim claim);
    // Settles the season's recorded claim: the ids to hand out, none when the read failed.
    Runtime::Task<std::optional<std::vector<Runtime::Guid>>> SettleAsync(std::string seasonId, ServerClaimsRead read);

private:
    std::shared_ptr<SeasonPassData> m_data;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

}  // namespace Brask::Tezra::SeasonPass::Tiers
