#pragma once
// Blueprint repositories of the game server.
//
// HttpBlueprintClientRepositoryAsync reads a resource's changes from
// "<resource>/updates/?<query>=<date>", the date in the round-trip form as
// the value carries its kind, form-encoded with lower-case hex escapes.
//
// CachingBlueprintClientRepositoryAsync serves a resource from its JSON cache
// file, loaded once per process and context: the file's records are merged
// with the server's changes since the newest record (see LoadEntitiesAsync).
// With the download optimisation on, no request is sent while the server's
// last-update time of the kind is not newer than the newest record. A failed
// refresh (no connection, error status, unreadable answer) is logged and the
// cached records stay in force; an answer without UpdatedItems counts as no
// change. The file is rewritten only when changed records came; a failed
// write fails the load.
//
// BlueprintClientAsyncRepository is the repository a feature holds: reads
// pass to the caching repository, and a default identifier answers no
// record without a load. A blueprint family derives its own class from it.
//
// Threads: loads are serialised by the JSON repository base; the blocking
// reads run the load on the task pool.

#include <algorithm>
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "commons/blueprints/BlueprintClientRepository.h"
#include "commons/blueprints/BlueprintMerge.h"
#include "commons/blueprints/HttpBlueprintClientRepository.h"
#include "commons/blueprints/IBlueprintRepository.h"
#include "commons/caching/IPrefetchable.h"
#include "commons/data_access/IJsonRepositoryFileHandler.h"
#include "commons/data_access/JsonRepositoryBase.h"
#include "commons/data_access/JsonRepositoryConfig.h"
#include "commons/data_access/ModifiableItemExtensions.h"
#include "commons/net/IHttpClient.h"
#include "commons/serialization/IJsonSerializer.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/tasks/ThreadPool.h"
#include "server/model/blueprints/BlueprintLastUpdateTimes.h"
#include "server/model/blueprints/BlueprintRepositoryContracts.h"

namespace Brask::Tezra::GameServer::Common::Blueprints {

class BlueprintUpdatesUri {
public:
    // "<resource>/updates/?<query>=<date>".
    static std::string Get(std::string_view resourceName, Runtime::DateTime createdOrModifiedAfter,
                           std::string_view query = "createdAfter");
    // The file name of a resource's cache: every "/" replaced by "-".
    static std::string CacheName(std::string resourceName);
    // The configuration of a resource's cache: named by CacheName, mapping off
    // unless doMapping, content flushed when it cannot be read.
    static std::shared_ptr<::Brask::Commons::System::DataAccess::Json::JsonRepositoryConfig> CacheConfig(
        std::string resourceName, std::optional<std::string> repositoryPath, bool doMapping);
};

template <class TItem, class TId>
class HttpBlueprintClientRepositoryAsync
    : public ::Brask::Commons::Blueprints::Client::HttpBlueprintClientRepository<TItem, TId>,
      public virtual IBlueprintAsyncRepository<TItem, TId> {
    using Base = ::Brask::Commons::Blueprints::Client::HttpBlueprintClientRepository<TItem, TId>;

public:
    using typename Base::ItemList;
    using UpdatesType = ::Brask::Commons::Blueprints::Updates::BlueprintUpdates<TItem, TId>;

    using Base::Base;

    std::string GetUpdatesUri(Runtime::DateTime createdOrModifiedAfter, std::string_view query = "createdAfter") const {
        return BlueprintUpdatesUri::Get(this->ResourceName(), createdOrModifiedAfter, query);
    }

    Runtime::Task<UpdatesType> GetUpdatesAsync(Runtime::DateTime createdOrModifiedAfter,
                                               Runtime::CancellationToken cancellationToken) override {
        return this->HttpClient()->template SendAsync<UpdatesType>(
            ::Brask::Commons::System::Net::Http::RequestBuilder::Get(
                GetUpdatesUri(createdOrModifiedAfter, "updatesAfter"), std::move(cancellationToken)));
    }

    Runtime::Task<ItemList> GetByCriteriaAsync(::Brask::Commons::Blueprints::BlueprintCriteria criteria) override {
        return GetByCriteriaAsync(std::move(criteria), Runtime::CancellationToken::None());
    }

    Runtime::Task<ItemList> GetByCriteriaAsync(::Brask::Commons::Blueprints::BlueprintCriteria criteria,
                                               Runtime::CancellationToken cancellationToken) {
        return this->HttpClient()->template SendAsync<ItemList>(
            ::Brask::Commons::System::Net::Http::RequestBuilder::Get(
                GetUpdatesUri(criteria.CreatedOrModifiedAfter(), "createdAfter"), std::move(cancellationToken)));
    }

    // GetAsync, GetRangeAsync and GetAllAsync are the base's requests
    // ("<resource>?createdAfter=<earliest date>" for all records).
};

template <class TItem, class TId>
class CachingBlueprintClientRepositoryAsync
    : public ::Brask::Commons::System::DataAccess::Json::JsonRepositoryBase<TItem, TId>,
      public virtual IBlueprintAsyncRepository<TItem, TId> {
    using Base = ::Brask::Commons::System::DataAccess::Json::JsonRepositoryBase<TItem, TId>;
    using Remote = ::Brask::Commons::Blueprints::IBlueprintRepository<TItem, TId>;

public:
    using typename Base::Item;
    using typename Base::ItemList;
    using typename Base::ItemListPtr;
    using UpdatesType = ::Brask::Commons::Blueprints::Updates::BlueprintUpdates<TItem, TId>;
    using ItemInfos = std::vector<::Brask::Commons::Blueprints::Updates::BlueprintItemInfo<TId>>;

    // A null file handler selects the plain file handler over the config.
    CachingBlueprintClientRepositoryAsync(
        std::shared_ptr<Remote> baseRepository, std::shared_ptr<typename Base::IJsonSerializer> serializer,
        std::shared_ptr<IBlueprintLastUpdateTimesProvider> lastUpdateTimesProvider,
        std::shared_ptr<IBlueprintConfiguration> configuration,
        std::shared_ptr<::Brask::Commons::System::DataAccess::Json::JsonRepositoryConfig> config,
        std::shared_ptr<::Brask::Commons::System::DataAccess::Json::IJsonRepositoryFileHandler> fileHandler = nullptr)
        : Base(std::move(serializer), std::move(config), std::move(fileHandler), nullptr),
          m_baseRepository(std::move(baseRepository)),
          m_lastUpdateTimesProvider(std::move(lastUpdateTimesProvider)),
          m_configuration(std::move(configuration)) {
        if (!m_baseRepository) throw Runtime::ArgumentNullException("baseRepository");
        if (!m_lastUpdateTimesProvider) throw Runtime::ArgumentNullException("lastUpdateTimesProvider");
        if (!m_configuration) throw Runtime::ArgumentNullException("configuration");
    }

    ItemList GetAll() override { return Base::GetAll(); }

    // A server request; it bypasses the cache and its errors reach the caller.
    ItemList GetByCriteria(const ::Brask::Commons::Blueprints::BlueprintCriteria& criteria) override {
        return m_baseRepository->GetByCriteria(criteria);
    }

    // As GetByCriteria, without blocking the caller: the base's task form
    // when it has one, else its blocking form on the task pool.
    Runtime::Task<ItemList> GetByCriteriaAsync(::Brask::Commons::Blueprints::BlueprintCriteria criteria) override {
        using Searchable = ::Brask::Commons::System::DataAccess::ISearchableRepositoryAsync<
            TItem, ::Brask::Commons::Blueprints::BlueprintCriteria, TId>;
        if (auto searchable = std::dynamic_pointer_cast<Searchable>(m_baseRepository)) {
            Runtime::Task<ItemList> asking = searchable->GetByCriteriaAsync(std::move(criteria));
            co_return co_await asking;
        }
        std::shared_ptr<Remote> base = m_baseRepository;
        auto search = [base, criteria] { return base->GetByCriteria(criteria); };
        Runtime::Task<ItemList> asking = Runtime::Run(std::move(search));
        co_return co_await asking;
    }

    // The server's changes as it answers them; the cache is not touched.
    Runtime::Task<UpdatesType> GetUpdatesAsync(Runtime::DateTime createdOrModifiedAfter,
                                               Runtime::CancellationToken cancellationToken) override {
        return m_baseRepository->GetUpdatesAsync(createdOrModifiedAfter, std::move(cancellationToken));
    }

protected:
    Runtime::Task<ItemListPtr> LoadEntitiesAsync(Runtime::CancellationToken cancellationToken) override {
        Runtime::Task<ItemListPtr> reading = LoadAndDeserializeJsonAsync(cancellationToken);
        ItemListPtr entities = co_await reading;
        if (!entities) entities = std::make_shared<ItemList>();
        UpdatesType updates;
        bool refreshed = false;
        try {
            Runtime::Task<UpdatesType> asking = GetUpdatesAsync(entities, cancellationToken, Runtime::DateTime());
            updates = co_await asking;
            refreshed = true;
        } catch (const std::exception& error) {
            Engine::Debug::LogWarning("[" + this->RepositoryName() +
                                      "] blueprint refresh failed; the cached records stay in force: " + error.what());
        }
        if (!refreshed) updates = GetDefaultBlueprintUpdates(*entities);
        Runtime::Task<ItemListPtr> merging = GetUpdatedEntitiesAsync(entities, std::move(updates), cancellationToken);
        co_return co_await merging;
    }

    ItemListPtr GetDefaultList() override { return std::make_shared<ItemList>(); }

    // The cache file's records (the plain file when the context has none);
    // none when there is no file, empty when it does not parse.
    Runtime::Task<ItemListPtr> LoadAndDeserializeJsonAsync(Runtime::CancellationToken cancellationToken) {
        return Base::LoadEntitiesAsync(std::move(cancellationToken));
    }

    // "" for the empty context, else "." and the context.
    static std::string GetSuffix(const std::string& context) {
        return ::Brask::Commons::System::DataAccess::Json::JsonRepositoryDetail::ContextSuffix(context);
    }

    // Only the records the answer lists, in its order; all as they are when
    // it lists none.
    static ItemListPtr SyncWithItemInfos(const ItemListPtr& entities, const UpdatesType& updates) {
        return ::Brask::Commons::Blueprints::Updates::SyncWithItemInfos(entities, updates.AllItemInfos);
    }

    // Since the newest record unless a time is given; with the optimisation
    // on, nothing is asked while the server's time is not newer.
    Runtime::Task<UpdatesType> GetUpdatesAsync(ItemListPtr entities, Runtime::CancellationToken cancellationToken,
                                               Runtime::DateTime createdOrModifiedAfter) {
        const Runtime::DateTime since =
            createdOrModifiedAfter.Ticks() == 0 ? GetNewestEntry(*entities) : createdOrModifiedAfter;
        if (m_configuration->EnableBlueprintUpdateDownloadOptimisation()) {
            const Runtime::DateTime lastUpdate = m_lastUpdateTimesProvider->template GetLastUpdateTimes<TItem>();
            if (lastUpdate <= since) co_return GetDefaultBlueprintUpdates(*entities);
        }
        Runtime::Task<UpdatesType> asking = m_baseRepository->GetUpdatesAsync(since, std::move(cancellationToken));
        co_return co_await asking;
    }

    Runtime::Task<ItemListPtr> GetUpdatedEntitiesAsync(ItemListPtr entities, UpdatesType updates,
                                                       Runtime::CancellationToken cancellationToken) {
        bool recordsCame = false;
        ItemListPtr synced = ::Brask::Commons::Blueprints::Updates::MergeUpdates(
            entities, updates.UpdatedItems ? &*updates.UpdatedItems : nullptr, updates.AllItemInfos,
            this->RepositoryName(), recordsCame);
        if (!recordsCame) co_return synced;
        Runtime::Task<void> saving = this->SaveEntitiesAsync(*synced, std::move(cancellationToken));
        co_await saving;
        co_return synced;
    }

    // The newest record's time; the minimum date-time for none.
    static Runtime::DateTime GetNewestEntry(const ItemList& entities) {
        Runtime::DateTime newest;
        for (const Item& entity : entities) {
            newest = std::max(
                newest, ::Brask::Commons::System::DataAccess::ModifiableItemExtensions::CreatedOrModifiedAt(*entity));
        }
        return newest;
    }

    // Applying it changes nothing.
    static UpdatesType GetDefaultBlueprintUpdates(const ItemList& entities) {
        UpdatesType updates;
        updates.UpdatedItems.emplace();
        updates.AllItemInfos.emplace();
        for (const Item& entity : entities) updates.AllItemInfos->push_back({entity->Id()});
        return updates;
    }

private:
    std::shared_ptr<Remote> m_baseRepository;
    std::shared_ptr<IBlueprintLastUpdateTimesProvider> m_lastUpdateTimesProvider;
    std::shared_ptr<IBlueprintConfiguration> m_configuration;
};

// The client repository of a game-server resource, cached in
// "<repositoryPath>/<resource with '/' as '-'>.json". Records are handed out
// uncopied unless doMapping; an unreadable cache file counts as empty. A
// blueprint family derives its own class and inherits the constructors.
template <class TItem, class TId>
class BlueprintClientAsyncRepository
    : public ::Brask::Commons::Blueprints::Client::BlueprintClientRepository<TItem, TId>,
      public virtual IClientBlueprintRepository<TItem, TId> {
    using Base = ::Brask::Commons::Blueprints::Client::BlueprintClientRepository<TItem, TId>;

public:
    using typename Base::IJsonSerializer;
    using typename Base::Item;
    using typename Base::ItemList;
    using typename Base::JsonRepositoryConfig;
    using UpdatesType = ::Brask::Commons::Blueprints::Updates::BlueprintUpdates<TItem, TId>;
    using Interfaces = std::tuple<IClientBlueprintRepository<TItem, TId>, IBlueprintAsyncRepository<TItem, TId>,
                                  ::Brask::Commons::Blueprints::IBlueprintRepository<TItem, TId>,
                                  ::Brask::Commons::System::DataAccess::Json::IErasableJsonRepository,
                                  ::Brask::Commons::System::Caching::IPrefetchable>;

    const std::shared_ptr<IJsonSerializer>& Serializer() const override { return m_serializer; }
    const std::shared_ptr<JsonRepositoryConfig>& Config() const override { return m_config; }
    const std::shared_ptr<IBlueprintAsyncRepository<TItem, TId>>& BaseRepository() const { return m_baseRepository; }

    // Null at once for the identifier type's default (the empty text, the
    // zero GUID, the enumeration's zero).
    Runtime::Task<Item> GetAsync(TId id) override {
        if (id == TId{}) return Runtime::FromResult(Item());
        return m_baseRepository->GetAsync(std::move(id));
    }
    Runtime::Task<ItemList> GetRangeAsync(std::vector<TId> ids) override {
        return m_baseRepository->GetRangeAsync(std::move(ids));
    }
    Runtime::Task<ItemList> GetByCriteriaAsync(::Brask::Commons::Blueprints::BlueprintCriteria criteria) override {
        return m_baseRepository->GetByCriteriaAsync(std::move(criteria));
    }
    Runtime::Task<ItemList> GetAllAsync(Runtime::CancellationToken cancellationToken) override {
        return m_baseRepository->GetAllAsync(std::move(cancellationToken));
    }
    Runtime::Task<UpdatesType> GetUpdatesAsync(Runtime::DateTime createdOrModifiedAfter,
                                               Runtime::CancellationToken cancellationToken) override {
        return m_baseRepository->GetUpdatesAsync(createdOrModifiedAfter, std::move(cancellationToken));
    }

    // Reads `resourceName` through `httpClient`.
    BlueprintClientAsyncRepository(std::string resourceName,
                                   std::shared_ptr<::Brask::Commons::System::Net::Http::IHttpClient> httpClient,
                                   std::shared_ptr<IJsonSerializer> serializer,
                                   std::optional<std::string> repositoryPath,
                                   std::shared_ptr<IBlueprintLastUpdateTimesProvider> lastUpdateTimesProvider,
                                   std::shared_ptr<IBlueprintConfiguration> blueprintConfiguration,
                                   bool doMapping = false)
        : BlueprintClientAsyncRepository(
              std::make_shared<HttpBlueprintClientRepositoryAsync<TItem, TId>>(resourceName, std::move(httpClient)),
              std::move(serializer),
              BlueprintUpdatesUri::CacheConfig(resourceName, std::move(repositoryPath), doMapping),
              std::move(lastUpdateTimesProvider), std::move(blueprintConfiguration)) {}

    // Caches `baseRepository` per `jsonRepositoryConfig` through the plain
    // file handler.
    BlueprintClientAsyncRepository(
        std::shared_ptr<::Brask::Commons::Blueprints::IBlueprintRepository<TItem, TId>> baseRepository,
        std::shared_ptr<IJsonSerializer> serializer, std::shared_ptr<JsonRepositoryConfig> jsonRepositoryConfig,
        std::shared_ptr<IBlueprintLastUpdateTimesProvider> lastUpdateTimesProvider,
        std::shared_ptr<IBlueprintConfiguration> blueprintConfiguration)
        : BlueprintClientAsyncRepository(std::make_shared<CachingBlueprintClientRepositoryAsync<TItem, TId>>(
              std::move(baseRepository), serializer, std::move(lastUpdateTimesProvider),
              std::move(blueprintConfiguration), jsonRepositoryConfig)) {
        m_serializer = std::move(serializer);
        m_config = std::move(jsonRepositoryConfig);
    }

    // Over `baseRepository` as it is.
    explicit BlueprintClientAsyncRepository(std::shared_ptr<IBlueprintAsyncRepository<TItem, TId>> baseRepository)
        : Base(RequireBase(baseRepository)), m_baseRepository(std::move(baseRepository)) {}

protected:
    // Only a kind's own class is made and destroyed.
    ~BlueprintClientAsyncRepository() override = default;

private:
    static std::shared_ptr<IBlueprintAsyncRepository<TItem, TId>> RequireBase(
        const std::shared_ptr<IBlueprintAsyncRepository<TItem, TId>>& baseRepository) {
        if (!baseRepository) throw Runtime::ArgumentNullException("baseRepository");
        return baseRepository;
    }

    std::shared_ptr<IJsonSerializer> m_serializer;
    std::shared_ptr<JsonRepositoryConfig> m_config;
    std::shared_ptr<IBlueprintAsyncRepository<TItem, TId>> m_baseRepository;
};

}  // namespace Brask::Tezra::GameServer::Common::Blueprints
