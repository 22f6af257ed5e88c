/*
 * Merges several catalogues into one view with two read patterns. The list reads collect one task
 * per member and hand the batch to Concatenated, while GetAsync queries the members in turn until
 * one has the record. The blocking methods wrap their task forms in TaskHelper::Sync. The member
 * list is filled in the constructor and only read afterwards, so its order decides both precedence
 * and output order.
 */
#include "rewards/resources/commons/repository/CompositeResourceRepository.h"

#include <typeindex>
#include <unordered_set>

#include "commons/tasks/TaskHelper.h"
#include "runtime/tasks/WhenAll.h"

namespace Brask::Tezra::Resources::Commons::Repository {

using ::Brask::Commons::System::Threading::Tasks::TaskHelper;
using Item = CompositeResourceRepository::Item;
using ItemList = CompositeResourceRepository::ItemList;

CompositeResourceRepository::CompositeResourceRepository(
    std::vector<std::shared_ptr<IResourceRepositoryAsync>> resourceConfigProviders) {
    std::unordered_set<std::type_index> seen;
    for (auto& member : resourceConfigProviders) {
        if (!member) continue;
        // typeid on a reference yields the concrete class, so classes A, B, A keep the first A and
        // the B.
        const IResourceRepositoryAsync& repository = *member;
        if (seen.insert(std::type_index(typeid(repository))).second) _resourceRepositories.push_back(std::move(member));
    }
}

Runtime::Task<ItemList> CompositeResourceRepository::Concatenated(std::vector<Runtime::Task<ItemList>> reads) {
    Runtime::Task<std::vector<ItemList>> all = Runtime::WhenAll(std::move(reads));
    const std::vector<ItemList> results = co_await all;
    ItemList records;
    for (const ItemList& result : results) records.insert(records.end(), result.begin(), result.end());
    co_return records;
}

Runtime::Task<ItemList> CompositeResourceRepository::GetAllAsync(Runtime::CancellationToken cancellationToken) {
    std::vector<Runtime::Task<ItemList>> reads;
    for (const auto& member : _resourceRepositories) reads.push_back(member->GetAllAsync(cancellationToken));
    return Concatenated(std::move(reads));
}

Runtime::Task<ItemList> CompositeResourceRepository::GetRangeAsync(std::vector<std::string> ids) {
    std::vector<Runtime::Task<ItemList>> reads;
    // Records come grouped by member, not in the order of ids: for {x, y}, a first member
    // returning y and a second returning x give y, x. An id answered by two members appears twice.
    for (const auto& member : _resourceRepositories) reads.push_back(member->GetRangeAsync(ids));
    return Concatenated(std::move(reads));
}

Runtime::Task<ItemList> CompositeResourceRepository::GetByCriteriaAsync(
    ::Brask::Commons::Blueprints::BlueprintCriteria criteria) {
    std::vector<Runtime::Task<ItemList>> reads;
    for (const auto& member : _resourceRepositories) reads.push_back(member->GetByCriteriaAsync(criteria));
    return Concatenated(std::move(reads));
}

Runtime::Task<Item> CompositeResourceRepository::GetAsync(std::string id) {
    // The coroutine keeps its own shared pointers, so the loop does not read this object again
    // after a suspension.
    const auto members = _resourceRepositories;
    for (const auto& member : members) {
        Runtime::Task<Item> reading = member->GetAsync(id);
        Item record = co_await reading;
        if (record) co_return record;
    }
    co_return nullptr;
}

Item CompositeResourceRepository::Get(const std::string& id) {
    // The lambda owns a copy of the id, independent of the caller's reference.
    return TaskHelper::Sync([this, id] { return GetAsync(id); });
}

ItemList CompositeResourceRepository::GetRange(const std::vector<std::string>& ids) {
    return TaskHelper::Sync([this, ids] { return GetRangeAsync(ids); });
}

ItemList CompositeResourceRepository::GetAll() {
    return TaskHelper::Sync([this] { return GetAllAsync(Runtime::CancellationToken::None()); });
}

ItemList CompositeResourceRepository::GetByCriteria(const ::Brask::Commons::Blueprints::BlueprintCriteria& criteria) {
    return TaskHelper::Sync([this, criteria] { return GetByCriteriaAsync(criteria); });
}

}  // namespace Brask::Tezra::Resources::Commons::Repository
