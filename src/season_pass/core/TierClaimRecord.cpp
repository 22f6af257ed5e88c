/*
 * Claims tier rewards so that an interrupted claim can be finished later. The ids to be asked for
 * are recorded and saved before the request goes out, and the server's own list of claims then
 * settles which of them went through. ClaimAsync does the whole sequence, while SettleAsync only
 * reads and settles what an earlier claim left behind. Both return the ids to hand out, or nullopt
 * if the first read fails; Remove takes ids off the record.
 */
#include "season_pass/core/TierClaimRecord.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "player/sections/season_pass/SeasonPassData.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::SeasonPass::Tiers {

namespace {

template <class T>
bool Holds(const std::vector<T>& ids, const T& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

TierClaimRecord::TierClaimRecord(std::shared_ptr<SeasonPassData> data,
                                 std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_data(std::move(data)), m_logger(std::move(logger)) {
    if (!m_data) throw Runtime::ArgumentNullException("seasonPassData");
}

std::vector<Runtime::Guid> TierClaimRecord::Pending(const std::string& seasonId) const {
    std::vector<Runtime::Guid> ids;
    for (const std::string& text : m_data->TierRewardClaimsPendingOf(seasonId)) {
        Runtime::Guid id;
        // Text that does not parse is skipped, and so disappears from the record at the next
        // Remove or Settle, which write back only what this returned.
        if (Runtime::Guid::TryParse(text, id)) ids.push_back(id);
    }
    return ids;
}

void TierClaimRecord::SetPending(const std::string& seasonId, const std::vector<Runtime::Guid>& ids) {
    std::vector<std::string> texts;
    texts.reserve(ids.size());
    for (const Runtime::Guid& id : ids) texts.push_back(id.ToString());
    m_data->SetTierRewardClaimsPending(seasonId, texts);
}

void TierClaimRecord::Remove(const std::string& seasonId, const std::vector<Runtime::Guid>& handedOut) {
    std::vector<Runtime::Guid> left;
    for (const Runtime::Guid& id : Pending(seasonId))
        if (!Holds(handedOut, id)) left.push_back(id);
    SetPending(seasonId, left);
}

std::vector<Runtime::Guid> TierClaimRecord::Settle(const std::string& seasonId,
                                                   const std::vector<Runtime::Guid>& serverClaims) {
    std::vector<Runtime::Guid> claimed;
    // With A and B pending and B and C claimed on the server, B is returned and stays recorded, A
    // is dropped, and C is ignored because this record never asked for it.
    for (const Runtime::Guid& id : Pending(seasonId))
        if (Holds(serverClaims, id)) claimed.push_back(id);
    // Those claimed stay recorded until the hand-out starts.
    SetPending(seasonId, claimed);
    return claimed;
}

Runtime::Task<std::optional<std::vector<Runtime::Guid>>> TierClaimRecord::ClaimAsync(std::string seasonId,
                                                                                     Claim claim) {
    std::optional<std::vector<Runtime::Guid>> before = co_await claim.ReadServerClaims();
    if (!before) {
        // The reader has logged the failure.
        if (m_logger)
            m_logger->LogWarning("[SeasonPass] The claimed tier rewards could not be read; nothing was claimed", {});
        co_return std::nullopt;
    }
    std::vector<Runtime::Guid> give = Settle(seasonId, *before);
    // Starts from the ids already settled, because SetPending below replaces the whole list and
    // would otherwise lose them.
    std::vector<Runtime::Guid> asked = give;
    for (const Runtime::Guid& id : claim.Claimable())
        if (!Holds(*before, id) && !Holds(asked, id)) asked.push_back(id);
    // Without a list of settleable seasons no other season's record is touched.
    if (claim.SettleableSeasons) {
        for (const std::string& other : m_data->SeasonsWithTierRewardClaimsPending()) {
            if (other == seasonId || Holds(*claim.SettleableSeasons, other)) continue;
            if (m_logger)
                m_logger->LogWarning(
                    "[SeasonPass] The unsettled tier claim of season {0} is dropped: nothing can settle it any more",
                    {other});
            m_data->SetTierRewardClaimsPending(other, {});
        }
    }
    SetPending(seasonId, asked);
    // Must precede ClaimAll: if the program stops after the server has claimed, the saved ids let
    // a later settling find them.
    claim.SaveDocument();

    const auto add = [&give](const Runtime::Guid& id) {
        if (!Holds(give, id)) give.push_back(id);
    };
    std::vector<Runtime::Guid> answered;
    std::exception_ptr claimFailure;
    try {
        answered = co_await claim.ClaimAll();
    } catch (...) {
        // Kept for later because the outcome must still be read, and C++ does not allow co_await
        // inside a handler.
        claimFailure = std::current_exception();
    }
    // An answer names what its own attempt claimed; an earlier attempt of the same request may
    // have claimed the rest (its answer lost): the server's claims tell.
    for (const Runtime::Guid& id : answered) add(id);
    std::optional<std::vector<Runtime::Guid>> after = co_await claim.ReadServerClaims();
    if (after) {
        for (const Runtime::Guid& id : Settle(seasonId, *after)) add(id);
    } else {
        // The rest of the record stays for the next claim or settling.
        if (m_logger)
            m_logger->LogWarning("[SeasonPass] The tier claim's outcome could not be read; it is settled later", {});
    }
    // The failure reaches the caller only when there is nothing to hand out. If, say, the request
    // threw but the second read shows one id claimed, that id is returned and the failure is just
    // logged.
    if (claimFailure && give.empty()) std::rethrow_exception(claimFailure);
    if (claimFailure && m_logger) m_logger->LogException(claimFailure);
    co_return give;
}

Runtime::Task<std::optional<std::vector<Runtime::Guid>>> TierClaimRecord::SettleAsync(std::string seasonId,
                                                                                      ServerClaimsRead read) {
    std::optional<std::vector<Runtime::Guid>> claims = co_await read();
    // A failed read leaves the record untouched; an empty result instead means the read worked and
    // no pending id was claimed.
    if (!claims) co_return std::nullopt;
    co_return Settle(seasonId, *claims);
}

}  // namespace Brask::Tezra::SeasonPass::Tiers
