/*
 * Generates the coin boost rewards and resources in code from one small table of multipliers and
 * durations. Both catalogues walk the same combinations and take their ids from the same
 * identifier text, which is what keeps a reward and its resource matched. Rewards are built anew
 * on each request, while resources are built once and handed out as copies by the asynchronous
 * read.
 */
#include "competitive/arena/ArenaCoinBoost.h"

#include "runtime/Enum.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::Competitive::Arena {

namespace Rewards = GameServer::Common::Models::Rewards;
using Brask::Game::Commons::Resources::Resource;

namespace {

// A fixed date rather than the current time, so the resources carry the same timestamps in every
// run.
Runtime::DateTime CatalogueDate() { return Runtime::DateTime(2025, 1, 1, Runtime::DateTimeKind::Utc); }

}  // namespace

// These two lists drive both catalogues: one multiplier times ten durations gives ten boosts. They
// are filled during static initialization, so code that runs in another source file's static
// initializers must not rely on them.
const std::vector<int32_t> ArenaCoinBoostParameters::Multipliers{2};
const std::vector<int32_t> ArenaCoinBoostParameters::DurationMinutes{5, 10, 15, 30, 60, 120, 240, 360, 720, 1440};

// Runs through all durations for a multiplier before the next one: (2, 5), (2, 10) and so on to
// (2, 1440).
std::vector<std::pair<int32_t, int32_t>> ArenaCoinBoostParameters::GetAllCombinations() {
    std::vector<std::pair<int32_t, int32_t>> combinations;
    for (int32_t multiplier : Multipliers)
        for (int32_t minutes : DurationMinutes) combinations.emplace_back(multiplier, minutes);
    return combinations;
}

// The text serves as reward id, resource id and resource name, so changing its format or the enum
// member's name changes all three. For 2 and 30 it is "ArenaCoinBoost-2-30".
std::string ArenaCoinBoostParameters::IdentifierText(int32_t multiplier, int32_t durationMinutes) {
    return ::Runtime::EnumToString(Rewards::RewardType::ArenaCoinBoost) + "-" + std::to_string(multiplier) + "-" +
           std::to_string(durationMinutes);
}

Rewards::RewardId ReadOnlyArenaCoinBoostRewardRepository::GetRewardId(int32_t multiplier, int32_t durationMinutes) {
    return Rewards::RewardId(ArenaCoinBoostParameters::IdentifierText(multiplier, durationMinutes));
}

// The caller gets objects that nobody else holds, so changing one does not affect later reads.
std::vector<std::shared_ptr<ArenaCoinBoostRewardModel>> ReadOnlyArenaCoinBoostRewardRepository::GetAll() {
    std::vector<std::shared_ptr<ArenaCoinBoostRewardModel>> all;
    for (const auto& [multiplier, minutes] : ArenaCoinBoostParameters::GetAllCombinations()) {
        auto reward = std::make_shared<ArenaCoinBoostRewardModel>();
        reward->SetId(GetRewardId(multiplier, minutes));
        reward->SetCreatedAt(Runtime::DateTime(2025, 1, 1));
        reward->Multiplier = static_cast<float>(multiplier);
        reward->Duration = Runtime::TimeSpan::FromMinutes(minutes);
        all.push_back(std::move(reward));
    }
    return all;
}

// Builds the full set and scans it, which is cheap at ten entries but wasteful in a loop. Any id
// outside the table, such as one for 7 minutes, gives null.
std::shared_ptr<ArenaCoinBoostRewardModel> ReadOnlyArenaCoinBoostRewardRepository::Get(Rewards::RewardId rewardId) {
    for (auto& reward : GetAll())
        if (reward->Id() == rewardId) return reward;
    return nullptr;
}

Runtime::Task<std::shared_ptr<ArenaCoinBoostRewardModel>> ReadOnlyArenaCoinBoostRewardRepository::GetAsync(
    Rewards::RewardId rewardId) {
    co_return Get(rewardId);
}

// The work is done without suspending and the token is not consulted, so cancelling has no effect
// here.
Runtime::Task<std::vector<std::shared_ptr<ArenaCoinBoostRewardModel>>>
ReadOnlyArenaCoinBoostRewardRepository::GetAllAsync(Runtime::CancellationToken) {
    co_return GetAll();
}

const std::vector<std::pair<std::string, std::shared_ptr<const Resource>>>&
ReadOnlyArenaCoinBoostResourceRepository::Resources() {
    // A function-local static: the lambda runs on the first call, later calls return the same
    // list, and the language makes that first run thread-safe. The elements are const because all
    // callers share them.
    static const auto resources = [] {
        std::vector<std::pair<std::string, std::shared_ptr<const Resource>>> built;
        for (const auto& [multiplier, minutes] : ArenaCoinBoostParameters::GetAllCombinations()) {
            auto resource = std::make_shared<Resource>();
            const std::string text = ArenaCoinBoostParameters::IdentifierText(multiplier, minutes);
            resource->SetId(text);
            resource->Name = text;
            resource->Description =
                "Arena coin boost " + std::to_string(multiplier) + "x for " + std::to_string(minutes) + " minutes";
            resource->RechargeAmount = 1;
            resource->SetCreatedAt(CatalogueDate());
            resource->SetModifiedAt(CatalogueDate());
            built.emplace_back(text, std::move(resource));
        }
        return built;
    }();
    return resources;
}

Runtime::Task<std::vector<std::shared_ptr<Resource>>> ReadOnlyArenaCoinBoostResourceRepository::GetAllAsync(
    Runtime::CancellationToken) {
    // Copies: the shared catalogue stays as built.
    std::vector<std::shared_ptr<Resource>> all;
    for (const auto& [id, resource] : Resources()) all.push_back(std::make_shared<Resource>(*resource));
    co_return all;
}

}  // namespace Brask::Tezra::Competitive::Arena
