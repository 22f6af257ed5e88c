#pragma once
// Blueprints that travel encrypted: the server answers with an encrypted
// JSON body that IBlueprintDecryptor turns into records; their cache files
// go through an encrypted file handler (CachingBlueprintClientRepositoryAsync
// given an IEncryptedJsonRepositoryFileHandler). The decryptor and the file
// handler are the gateway's.
//
// EncryptedBlueprintClientAsyncRepository is the client repository of such a
// kind: the caching repository over the encrypted HTTP repository, with the
// cache file read and written only through the encrypted file handler (a
// missing handler is refused rather than falling back to a plain file).
//
// A source that instantiates EncryptedHttpBlueprintClientRepositoryAsync
// includes "runtime/json/JsonRecord.h" (its answers are template records).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "commons/blueprints/BlueprintAddress.h"
#include "commons/blueprints/IBlueprintRepository.h"
#include "commons/caching/IPrefetchable.h"
#include "commons/data_access/IJsonRepositoryFileHandler.h"
#include "commons/data_access/JsonRepositoryConfig.h"
#include "commons/net/IHttpClientAsync.h"
#include "commons/net/RequestBuilder.h"
#include "commons/serialization/IJsonSerializer.h"
#include "commons/tasks/TaskHelper.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/net/HttpContent.h"
#include "runtime/net/HttpMessage.h"
#include "runtime/text/Format.h"
#include "server/model/blueprints/BlueprintClientRepositories.h"
#include "server/model/blueprints/BlueprintRepositoryContracts.h"
#include "server/model/common/GameServerJsonSettings.h"

namespace Brask::Tezra::GameServer::Common::Blueprints {

// The AES key material the key exchange delivers; both Base64 in JSON.
struct AesKeyDetails {
    std::vector<uint8_t> Key;
    std::vector<uint8_t> Iv;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Key", s.Key);
        v("Iv", s.Iv);
    }
};
TEZRA_JSON_RECORD(AesKeyDetails);

// Turns an encrypted answer into its records. Implementations obtain the key
// themselves and never expose it. Threads: any.
class IBlueprintDecryptor {
public:
    virtual ~IBlueprintDecryptor() = default;
    // The decrypted JSON text of an answer's body; fails on bytes that do not
    // decrypt (an error body among them).
    virtual Runtime::Task<std::string> DecryptJsonAsync(std::vector<uint8_t> encrypted) = 0;

    // The decrypted JSON read as T under the wire settings.
    template <class T>
    Runtime::Task<T> DecryptAsync(std::vector<uint8_t> encrypted) {
        Runtime::Task<std::string> decrypting = DecryptJsonAsync(std::move(encrypted));
        const std::string json = co_await decrypting;
        co_return Runtime::Json::Deserialize<T>(json, WireJsonSettings);
    }
};

// A JSON repository file handler whose files are encrypted at rest.
class IEncryptedJsonRepositoryFileHandler
    : public virtual ::Brask::Commons::System::DataAccess::Json::IJsonRepositoryFileHandler {};

template <class TItem, class TId>
class EncryptedHttpBlueprintClientRepositoryAsync : public virtual IBlueprintAsyncRepository<TItem, TId> {
public:
    using Item = std::shared_ptr<TItem>;
    using ItemList = std::vector<Item>;
    using UpdatesType = ::Brask::Commons::Blueprints::Updates::BlueprintUpdates<TItem, TId>;

    static constexpr const char* CreatedAfterQueryParam = "createdAfter";
    static constexpr const char* UpdatesAfterQueryParam = "updatesAfter";

    EncryptedHttpBlueprintClientRepositoryAsync(
        std::string resourceName, std::shared_ptr<::Brask::Commons::System::Net::Http::IHttpClientAsync> httpClient,
        std::shared_ptr<IBlueprintDecryptor> decryptor)
        : m_resourceName(std::move(resourceName)),
          m_httpClient(std::move(httpClient)),
          m_decryptor(std::move(decryptor)) {
        if (!m_httpClient) throw Runtime::ArgumentNullException("httpClient");
        if (!m_decryptor) throw Runtime::ArgumentNullException("decryptor");
    }

    std::string GetUpdatesUri(Runtime::DateTime createdOrModifiedAfter,
                              std::string_view query = CreatedAfterQueryParam) const {
        return BlueprintUpdatesUri::Get(m_resourceName, createdOrModifiedAfter, query);
    }

    // Identifiers are percent-encoded into the address.
    Runtime::Task<Item> GetAsync(TId id) override {
        return Fetch<Item>(
            ::Brask::Commons::Blueprints::Client::BlueprintAddress::Item(m_resourceName, Runtime::Format("{0}", id)),
            Runtime::CancellationToken::None());
    }
    Runtime::Task<ItemList> GetRangeAsync(std::vector<TId> ids) override {
        std::vector<std::string> texts;
        for (const TId& id : ids) texts.push_back(Runtime::Format("{0}", id));
        return Fetch<ItemList>(::Brask::Commons::Blueprints::Client::BlueprintAddress::Range(m_resourceName, texts),
                               Runtime::CancellationToken::None());
    }
    Runtime::Task<ItemList> GetByCriteriaAsync(::Brask::Commons::Blueprints::BlueprintCriteria criteria) override {
        return GetByCriteriaAsync(std::move(criteria), Runtime::CancellationToken::None());
    }
    Runtime::Task<ItemList> GetByCriteriaAsync(::Brask::Commons::Blueprints::BlueprintCriteria criteria,
                                               Runtime::CancellationToken cancellationToken) {
        return Fetch<ItemList>(GetUpdatesUri(criteria.CreatedOrModifiedAfter(), CreatedAfterQueryParam),
                               std::move(cancellationToken));
    }
    Runtime::Task<ItemList> GetAllAsync(Runtime::CancellationToken cancellationToken) override {
        return GetByCriteriaAsync(::Brask::Commons::Blueprints::BlueprintCriteria(), std::move(cancellationToken));
    }
    Runtime::Task<UpdatesType> GetUpdatesAsync(Runtime::DateTime createdOrModifiedAfter,
                                               Runtime::CancellationToken cancellationToken) override {
        return Fetch<UpdatesType>(GetUpdatesUri(createdOrModifiedAfter, UpdatesAfterQueryParam),
                                  std::move(cancellationToken));
    }

    Item Get(const TId& id) override {
        return ::Brask::Commons::System::Threading::Tasks::TaskHelper::Sync([this, id] { return GetAsync(id); });
    }
    ItemList GetRange(const std::vector<TId>& ids) override {
        return ::Brask::Commons::System::Threading::Tasks::TaskHelper::Sync([this, ids] { return GetRangeAsync(ids); });
    }
    ItemList GetAll() override {
        return ::Brask::Commons::System::Threading::Tasks::TaskHelper::Sync(
            [this] { return GetAllAsync(Runtime::CancellationToken::None()); });
    }
    ItemList GetByCriteria(const ::Brask::Commons::Blueprints::BlueprintCriteria& criteria) override {
        return ::Brask::Commons::System::Threading::Tasks::TaskHelper::Sync(
            [this, criteria] { return GetByCriteriaAsync(criteria); });
    }
    std::shared_ptr<::Brask::Commons::System::Collections::Generic::IEqualityComparer<>> EqualityComparer() override {
        throw Runtime::NotSupportedException();
    }

private:
    // The raw answer's body, whatever its status, goes to the decryptor: an
    // error body fails there.
    template <class T>
    Runtime::Task<T> Fetch(std::string address, Runtime::CancellationToken cancellationToken) {
        Runtime::Task<::Brask::Commons::System::Net::Http::HttpResponsePtr> sending = m_httpClient->SendAsync(
            ::Brask::Commons::System::Net::Http::RequestBuilder::Get(std::move(address), std::move(cancellationToken)));
        const ::Brask::Commons::System::Net::Http::HttpResponsePtr response = co_await sending;
        std::vector<uint8_t> body = response->Content()->ReadAsByteArray();
        Runtime::Task<T> decrypting = m_decryptor->template DecryptAsync<T>(std::move(body));
        co_return co_await decrypting;
    }

    std::string m_resourceName;
    std::shared_ptr<::Brask::Commons::System::Net::Http::IHttpClientAsync> m_httpClient;
    std::shared_ptr<IBlueprintDecryptor> m_decryptor;
};

// The client repository of an encrypted game-server resource, cached
// encrypted in "<repositoryPath>/<resource with '/' as '-'>.json". A kind
// derives its own class and inherits the constructors.
template <class TItem, class TId>
class EncryptedBlueprintClientAsyncRepository : public virtual IClientBlueprintRepository<TItem, TId> {
public:
    using Item = std::shared_ptr<TItem>;
    using ItemList = std::vector<Item>;
    using UpdatesType = ::Brask::Commons::Blueprints::Updates::BlueprintUpdates<TItem, TId>;
    using IJsonSerializer = ::Brask::Commons::System::Serialization::Json::IJsonSerializer;
    using JsonRepositoryConfig = ::Brask::Commons::System::DataAccess::Json::JsonRepositoryConfig;
    using Interfaces = std::tuple<IClientBlueprintRepository<TItem, TId>, IBlueprintAsyncRepository<TItem, TId>,
                                  ::Brask::Commons::Blueprints::IBlueprintRepository<TItem, TId>,
                                  ::Brask::Commons::System::DataAccess::Json::IErasableJsonRepository,
                                  ::Brask::Commons::System::Caching::IPrefetchable>;

    const std::shared_ptr<IBlueprintAsyncRepository<TItem, TId>>& BaseRepository() const { return m_baseRepository; }

    // Null at once for the identifier type's default.
    Runtime::Task<Item> GetAsync(TId id) override {
        if (id == TId{}) return Runtime::FromResult(Item());
        return m_baseRepository->GetAsync(std::move(id));
    }
    Item Get(const TId& id) override {
        if (id == TId{}) return nullptr;
        return m_baseRepository->Get(id);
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
    ItemList GetRange(const std::vector<TId>& ids) override { return m_baseRepository->GetRange(ids); }
    ItemList GetByCriteria(const ::Brask::Commons::Blueprints::BlueprintCriteria& criteria) override {
        return m_baseRepository->GetByCriteria(criteria);
    }
    ItemList GetAll() override { return m_baseRepository->GetAll(); }
    Runtime::Task<UpdatesType> GetUpdatesAsync(Runtime::DateTime createdOrModifiedAfter,
                                               Runtime::CancellationToken cancellationToken) override {
        return m_baseRepository->GetUpdatesAsync(createdOrModifiedAfter, std::move(cancellationToken));
    }
    std::shared_ptr<::Brask::Commons::System::Collections::Generic::IEqualityComparer<>> EqualityComparer() override {
        return m_baseRepository->EqualityComparer();
    }

    // The base's erase when it keeps a file; otherwise nothing.
    void Erase(const std::optional<std::string>& context) override {
        if (auto erasable =
                std::dynamic_pointer_cast<::Brask::Commons::System::DataAccess::Json::IErasableJsonRepository>(
                    m_baseRepository))
            erasable->Erase(context);
    }
    // The base's prefetch when it has one; otherwise completed.
    Runtime::Task<void> PrefetchAsync(Runtime::CancellationToken cancellationToken) override {
        if (auto prefetchable =
                std::dynamic_pointer_cast<::Brask::Commons::System::Caching::IPrefetchable>(m_baseRepository))
            return prefetchable->PrefetchAsync(std::move(cancellationToken));
        return Runtime::CompletedTask();
    }

    // Reads `resourceName` through `httpClient`, each answer decrypted by
    // `decryptor`.
    EncryptedBlueprintClientAsyncRepository(
        std::string resourceName, std::shared_ptr<::Brask::Commons::System::Net::Http::IHttpClientAsync> httpClient,
        std::shared_ptr<IJsonSerializer> serializer, std::shared_ptr<IBlueprintDecryptor> decryptor,
        std::shared_ptr<IEncryptedJsonRepositoryFileHandler> encryptedFileHandler,
        std::optional<std::string> repositoryPath,
        std::shared_ptr<IBlueprintLastUpdateTimesProvider> lastUpdateTimesProvider,
        std::shared_ptr<IBlueprintConfiguration> blueprintConfiguration, bool doMapping = false)
        : EncryptedBlueprintClientAsyncRepository(
              std::make_shared<EncryptedHttpBlueprintClientRepositoryAsync<TItem, TId>>(
                  resourceName, std::move(httpClient), std::move(decryptor)),
              std::move(serializer), RequireEncrypted(std::move(encryptedFileHandler)),
              BlueprintUpdatesUri::CacheConfig(resourceName, std::move(repositoryPath), doMapping),
              std::move(lastUpdateTimesProvider), std::move(blueprintConfiguration)) {}

    // Caches `baseRepository` per `config` through `fileHandler`, which
    // must be given: a cache kept in the clear is never chosen silently.
    EncryptedBlueprintClientAsyncRepository(
        std::shared_ptr<::Brask::Commons::Blueprints::IBlueprintRepository<TItem, TId>> baseRepository,
        std::shared_ptr<IJsonSerializer> serializer,
        std::shared_ptr<::Brask::Commons::System::DataAccess::Json::IJsonRepositoryFileHandler> fileHandler,
        std::shared_ptr<JsonRepositoryConfig> config,
        std::shared_ptr<IBlueprintLastUpdateTimesProvider> lastUpdateTimesProvider,
        std::shared_ptr<IBlueprintConfiguration> blueprintConfiguration)
        : EncryptedBlueprintClientAsyncRepository(std::make_shared<CachingBlueprintClientRepositoryAsync<TItem, TId>>(
              std::move(baseRepository), std::move(serializer), std::move(lastUpdateTimesProvider),
              std::move(blueprintConfiguration), std::move(config), RequireHandler(std::move(fileHandler)))) {}

    // Over `baseRepository` as it is.
    explicit EncryptedBlueprintClientAsyncRepository(
        std::shared_ptr<IBlueprintAsyncRepository<TItem, TId>> baseRepository)
        : m_baseRepository(std::move(baseRepository)) {
        if (!m_baseRepository) throw Runtime::ArgumentNullException("baseRepository");
    }

protected:
    // Only a kind's own class is made and destroyed.
    ~EncryptedBlueprintClientAsyncRepository() override = default;

private:
    static std::shared_ptr<::Brask::Commons::System::DataAccess::Json::IJsonRepositoryFileHandler> RequireEncrypted(
        std::shared_ptr<IEncryptedJsonRepositoryFileHandler> handler) {
        if (!handler) throw Runtime::ArgumentNullException("encryptedFileHandler");
        return handler;
    }
    static std::shared_ptr<::Brask::Commons::System::DataAccess::Json::IJsonRepositoryFileHandler> RequireHandler(
        std::shared_ptr<::Brask::Commons::System::DataAccess::Json::IJsonRepositoryFileHandler> handler) {
        if (!handler) throw Runtime::ArgumentNullException("fileHandler");
        return handler;
    }

    std::shared_ptr<IBlueprintAsyncRepository<TItem, TId>> m_baseRepository;
};

}  // namespace Brask::Tezra::GameServer::Common::Blueprints
