#pragma once
// The blueprint repository the features use: a resource read over HTTP and
// cached in a local JSON file named after the resource ("game/1/x" keeps
// "game-1-x.json" in the given folder), refreshed incrementally on first
// use. Reads are forwarded to the base repository; an id equal to the id
// type's default (the empty text, the zero GUID) answers no record without
// asking it.
//
// Threads: as the base repository.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "commons/blueprints/CachingBlueprintClientRepository.h"
#include "commons/blueprints/HttpBlueprintClientRepository.h"
#include "commons/blueprints/IBlueprintRepository.h"
#include "commons/caching/IPrefetchable.h"
#include "commons/data_access/IJsonRepositoryFileHandler.h"
#include "commons/data_access/JsonRepositoryConfig.h"
#include "commons/net/IHttpClient.h"
#include "commons/serialization/IJsonSerializer.h"
#include "runtime/tasks/Task.h"

namespace Brask::Commons::Blueprints::Client {

template <class TItem, class TId>
class BlueprintClientRepository : public virtual IBlueprintRepository<TItem, TId>,
                                  public virtual System::DataAccess::Json::IErasableJsonRepository,
                                  public virtual System::Caching::IPrefetchable {
public:
    using Item = std::shared_ptr<TItem>;
    using ItemList = std::vector<Item>;
    using IJsonSerializer = System::Serialization::Json::IJsonSerializer;
    using JsonRepositoryConfig = System::DataAccess::Json::JsonRepositoryConfig;
    using Interfaces = std::tuple<IBlueprintRepository<TItem, TId>, System::DataAccess::Json::IErasableJsonRepository,
                                  System::Caching::IPrefetchable>;

    // Caches `baseRepository` in a local file per `config`.
    BlueprintClientRepository(std::shared_ptr<IBlueprintRepository<TItem, TId>> baseRepository,
                              std::shared_ptr<IJsonSerializer> serializer, std::shared_ptr<JsonRepositoryConfig> config)
        : m_serializer(serializer),
          m_config(config),
          m_baseRepository(std::make_shared<CachingBlueprintClientRepository<TItem, TId>>(
              std::move(baseRepository), std::move(serializer), std::move(config), nullptr)) {}

    // Reads `resourceName` through `httpClient`, cached in `repositoryPath`
    // (unset: the default folder) under the resource name with every "/"
    // replaced by "-"; a file that does not parse counts as missing.
    BlueprintClientRepository(std::string resourceName, std::shared_ptr<System::Net::Http::IHttpClient> httpClient,
                              std::shared_ptr<IJsonSerializer> serializer, std::optional<std::string> repositoryPath,
                              bool doMapping)
        : BlueprintClientRepository(
              std::make_shared<HttpBlueprintClientRepository<TItem, TId>>(resourceName, std::move(httpClient)),
              std::move(serializer), MakeConfig(resourceName, std::move(repositoryPath), doMapping)) {}

    // Over `baseRepository` alone, without a local file.
    explicit BlueprintClientRepository(std::shared_ptr<IBlueprintRepository<TItem, TId>> baseRepository)
        : m_baseRepository(std::move(baseRepository)) {}

    virtual const std::shared_ptr<IJsonSerializer>& Serializer() const { return m_serializer; }
    virtual const std::shared_ptr<JsonRepositoryConfig>& Config() const { return m_config; }
    const std::shared_ptr<IBlueprintRepository<TItem, TId>>& BaseRepository() const { return m_baseRepository; }

    Item Get(const TId& id) override {
        if (id == TId{}) return nullptr;
        return m_baseRepository->Get(id);
    }
    ItemList GetRange(const std::vector<TId>& ids) override { return m_baseRepository->GetRange(ids); }
    ItemList GetByCriteria(const BlueprintCriteria& criteria) override {
        return m_baseRepository->GetByCriteria(criteria);
    }
    ItemList GetAll() override { return m_baseRepository->GetAll(); }

    // The base repository's erase when it keeps a file; otherwise nothing.
    void Erase(const std::optional<std::string>& context) override {
        if (auto erasable =
                std::dynamic_pointer_cast<System::DataAccess::Json::IErasableJsonRepository>(m_baseRepository))
            erasable->Erase(context);
    }

    Runtime::Task<Updates::BlueprintUpdates<TItem, TId>> GetUpdatesAsync(
        Runtime::DateTime createdOrModifiedAfter, Runtime::CancellationToken cancellationToken) override {
        return m_baseRepository->GetUpdatesAsync(createdOrModifiedAfter, std::move(cancellationToken));
    }

    // The base repository's prefetch when it has one; otherwise completed.
    Runtime::Task<void> PrefetchAsync(Runtime::CancellationToken cancellationToken) override {
        if (auto prefetchable = std::dynamic_pointer_cast<System::Caching::IPrefetchable>(m_baseRepository))
            return prefetchable->PrefetchAsync(std::move(cancellationToken));
        return Runtime::CompletedTask();
    }

    std::shared_ptr<System::Collections::Generic::IEqualityComparer<>> EqualityComparer() override {
        return m_baseRepository->EqualityComparer();
    }

private:
    static std::shared_ptr<JsonRepositoryConfig> MakeConfig(std::string resourceName,
                                                            std::optional<std::string> repositoryPath, bool doMapping) {
        auto config = std::make_shared<JsonRepositoryConfig>();
        std::replace(resourceName.begin(), resourceName.end(), '/', '-');
        config->RepositoryName = std::move(resourceName);
        config->RepositoryPath = std::move(repositoryPath);
        config->NoMapping = !doMapping;
        config->FlushContentOnDeserializationErrors = true;
        return config;
    }

    std::shared_ptr<IJsonSerializer> m_serializer;
    std::shared_ptr<JsonRepositoryConfig> m_config;
    std::shared_ptr<IBlueprintRepository<TItem, TId>> m_baseRepository;
};

}  // namespace Brask::Commons::Blueprints::Client
