#pragma once
// Answers for several resource catalogues at once. The members are fixed at
// construction: one per concrete catalogue type (a second catalogue of a
// type already present is dropped), in order of first appearance.
//
// Get asks the members one after the other and answers the first record
// found (none when no member knows the id). Range, read-all and search ask
// every member at once and answer their results concatenated in member
// order; a member's failure fails the call. The blocking forms run the task
// forms on the worker pool and block.

#include <memory>
#include <string>
#include <vector>

#include "rewards/resources/commons/repository/ResourceRepositoryContracts.h"
#include "server/model/blueprints/ReadOnlyBlueprintRepositoryAsyncBase.h"

namespace Brask::Tezra::Resources::Commons::Repository {

class CompositeResourceRepository
    : public ::Brask::Tezra::GameServer::Common::Blueprints::BlueprintRepositoryBase<Resource, std::string>,
      public virtual IReadOnlyResourceRepositoryAsync {
public:
    using Item = std::shared_ptr<Resource>;
    using ItemList = std::vector<Item>;
    using UpdatesType = ::Brask::Commons::Blueprints::Updates::BlueprintUpdates<Resource, std::string>;

    explicit CompositeResourceRepository(
        std::vector<std::shared_ptr<IResourceRepositoryAsync>> resourceConfigProviders);

    Runtime::Task<ItemList> GetAllAsync(Runtime::CancellationToken cancellationToken) override;
    Item Get(const std::string& id) override;
    ItemList GetRange(const std::vector<std::string>& ids) override;
    ItemList GetAll() override;
    std::shared_ptr<::Brask::Commons::System::Collections::Generic::IEqualityComparer<>> EqualityComparer() override {
        return nullptr;
    }
    ItemList GetByCriteria(const ::Brask::Commons::Blueprints::BlueprintCriteria& criteria) override;
    Runtime::Task<Item> GetAsync(std::string id) override;
    Runtime::Task<ItemList> GetRangeAsync(std::vector<std::string> ids) override;
    Runtime::Task<ItemList> GetByCriteriaAsync(::Brask::Commons::Blueprints::BlueprintCriteria criteria) override;

    Runtime::Task<UpdatesType> GetUpdatesAsync(Runtime::DateTime createdOrModifiedAfter,
                                               Runtime::CancellationToken cancellationToken) override {
        return BlueprintRepositoryBase::GetUpdatesAsync(createdOrModifiedAfter, std::move(cancellationToken));
    }

    // The members, in stored order.
    const std::vector<std::shared_ptr<IResourceRepositoryAsync>>& Members() const { return _resourceRepositories; }

private:
    static Runtime::Task<ItemList> Concatenated(std::vector<Runtime::Task<ItemList>> reads);

    std::vector<std::shared_ptr<IResourceRepositoryAsync>> _resourceRepositories;
};

}  // namespace Brask::Tezra::Resources::Commons::Repository
