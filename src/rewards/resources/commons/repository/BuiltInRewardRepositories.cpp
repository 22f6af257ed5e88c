/*
 * Builds in-memory tables of rewards and joins several reward repositories into one. Event tickets
 * get their table from the values of an enum, while other kinds start from a list of identifier
 * strings and a factory that makes each record. The composite keeps its members in the order
 * given, asks them in turn for a single reward and runs through them one after another for a full
 * listing.
 */
#include "rewards/resources/commons/repository/BuiltInRewardRepositories.h"

#include <algorithm>
#include <typeindex>
#include <unordered_set>

#include "runtime/Enum.h"
#include "server/model/rewards/EventTicketRewardIdMapper.h"

namespace Brask::Tezra::Resources::Commons::Repository {

namespace {

using GameServer::Common::Models::Events::EventType;

// Makes one ticket per enum value, so a new EventType gets its ticket without a change here.
ReadOnlyRewardRepositoryBase<RewardModels::EventTicketReward>::RewardTable EventTickets() {
    std::vector<EventType> types = Runtime::EnumValues<EventType>();
    // Sorting by number makes the insertion order independent of the order in which EnumValues
    // lists the types.
    std::stable_sort(types.begin(), types.end(),
                     [](EventType a, EventType b) { return static_cast<int64_t>(a) < static_cast<int64_t>(b); });
    ReadOnlyRewardRepositoryBase<RewardModels::EventTicketReward>::RewardTable table;
    for (EventType type : types) {
        auto ticket = std::make_shared<RewardModels::EventTicketReward>();
        ticket->SetId(RewardModels::EventTicketRewardIdMapper::ToId(type));
        ticket->EventType = type;
        table.insert_or_assign(ticket->Id(), ticket);
    }
    return table;
}

}  // namespace

namespace Detail {

RewardTableCore::RewardTableCore(const std::vector<std::string>& verboseIds, const Factory& factory)
    : m_table([&] {
          // Filled in the initialiser, so the member starts out complete and a throw leaves no
          // half-built object.
          Table table;
          for (const std::string& verboseId : verboseIds) {
              RewardModels::RewardId rewardId(verboseId);
              // Compares the RewardId made from the text, and does so before the factory runs, so
              // no record is made for a duplicate.
              if (table.contains(rewardId))
                  throw Runtime::ArgumentException("An item with the same key has already been added. Key: " +
                                                   rewardId.ToString());
              table.insert_or_assign(rewardId, factory(rewardId, verboseId));
          }
          return table;
      }()) {}

// The record type is erased here; null means the identifier is not in the table.
std::shared_ptr<void> RewardTableCore::Find(const RewardModels::RewardId& rewardId) const {
    auto found = m_table.find(rewardId);
    return found == m_table.end() ? nullptr : found->second;
}

}  // namespace Detail

ReadOnlyEventTicketRewardRepository::ReadOnlyEventTicketRewardRepository()
    : ReadOnlyRewardRepositoryBase(EventTickets()) {}

ReadOnlyRandomFeatherRewardRepository::ReadOnlyRandomFeatherRewardRepository()
    : ReadOnlyRewardRepositoryBase(std::vector<std::string>{"RandomFeathers"},
                                   [](const RewardModels::RewardId& id, const std::string& verboseId) {
                                       auto reward = std::make_shared<RewardModels::RandomFeatherReward>();
                                       reward->SetId(id);
                                       // Keeps the original text beside the identifier built from
                                       // it.
                                       reward->FeatherRewardType = verboseId;
                                       return reward;
                                   }) {}

ReadOnlyCompositeRewardRepository::ReadOnlyCompositeRewardRepository(
    const std::vector<Member>& resourceRewardRepositories) {
    std::unordered_set<std::type_index> kept;
    for (const Member& repository : resourceRewardRepositories) {
        // The first repository of each implementation type stays and later ones are skipped: for
        // types A, B, A the third is left out. Entries must not be null, since each is
        // dereferenced.
        if (kept.insert(repository->ImplementationType()).second) _repositories.push_back(repository);
    }
}

std::shared_ptr<RewardModels::RewardBase> ReadOnlyCompositeRewardRepository::Get(RewardModels::RewardId id) {
    for (const Member& repository : _repositories) {
        // Null from a member means "try the next", so an earlier member wins when two know the
        // identifier.
        if (auto reward = repository->Get(id)) return reward;
    }
    throw Runtime::KeyNotFoundException("Reward with ID " + id.ToString() + " not found");
}

// An unknown identifier throws when its turn comes, after the rewards before it were yielded. The
// composite must outlive the iteration.
Runtime::Generator<std::shared_ptr<RewardModels::RewardBase>> ReadOnlyCompositeRewardRepository::GetRange(
    std::vector<RewardModels::RewardId> ids) {
    for (const RewardModels::RewardId& id : ids) {
        std::shared_ptr<RewardModels::RewardBase> reward = Get(id);
        co_yield reward;
    }
}

// Does not merge by identifier: a reward known to two members appears twice.
Runtime::Generator<std::shared_ptr<RewardModels::RewardBase>> ReadOnlyCompositeRewardRepository::GetAll() {
    for (const Member& repository : _repositories) {
        for (std::shared_ptr<RewardModels::RewardBase> reward : repository->GetAll()) co_yield reward;
    }
}

}  // namespace Brask::Tezra::Resources::Commons::Repository
