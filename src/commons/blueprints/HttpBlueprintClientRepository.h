/*
 * Builds an address for each read and returns the HTTP client's own task, already typed as the
 * records to parse. The asynchronous methods are plain functions, not coroutines, so the address
 * is built before they return. The blocking forms run their asynchronous counterparts through
 * TaskHelper::Sync. Searches and full reads share one private method, which takes the cancellation
 * token.
 */
#pragma once
// Reads one blueprint resource from the game server:
//   GetAsync(id)          GET <resource>/<id>
//   GetRangeAsync(ids)    GET <resource>?ids=<id>,<id>...
//   GetByCriteriaAsync    GET <resource>?createdAfter=<date>
//   GetAllAsync           the same with the earliest date
//   GetUpdatesAsync       GET <resource>?updatesAfter=<date>
// (addresses as BlueprintAddress writes them). Errors of the HTTP client
// (not found, forbidden, conflict, other server errors) reach the caller
// unchanged; the blocking forms raise them on the calling thread. There is
// no record comparer: asking for it raises NotSupportedException.
//
// Threads: any; no state besides the resource name and the client.

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "commons/blueprints/BlueprintAddress.h"
#include "commons/blueprints/IBlueprintRepository.h"
#include "commons/net/IHttpClient.h"
#include "commons/net/RequestBuilder.h"
#include "commons/tasks/TaskHelper.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Commons::Blueprints::Client {

template <class TItem, class TId>
class HttpBlueprintClientRepository : public virtual IBlueprintRepositoryAsync<TItem, TId> {
public:
    using Item = std::shared_ptr<TItem>;
    using ItemList = std::vector<Item>;
    using Interfaces = std::tuple<IBlueprintRepositoryAsync<TItem, TId>, IBlueprintRepository<TItem, TId>>;

    HttpBlueprintClientRepository(std::string resourceName, std::shared_ptr<System::Net::Http::IHttpClient> httpClient)
        : m_resourceName(std::move(resourceName)), m_httpClient(std::move(httpClient)) {
        // Refused here so that the other methods can use the client without a check.
        if (!m_httpClient) throw Runtime::ArgumentNullException("httpClient");
    }

    const std::string& ResourceName() const { return m_resourceName; }
    const std::shared_ptr<System::Net::Http::IHttpClient>& HttpClient() const { return m_httpClient; }

    // Ids become text first, since the address builder works on strings: ids 3 and 7 give "3" and
    // "7", and the address ends in ?ids=3,7. There is no token, so the caller cannot cancel this
    // read.
    Runtime::Task<ItemList> GetRangeAsync(std::vector<TId> ids) override {
        std::vector<std::string> texts;
        texts.reserve(ids.size());
        for (const TId& id : ids) texts.push_back(Runtime::Format("{0}", id));
        return m_httpClient->template GetAsync<ItemList>(BlueprintAddress::Range(m_resourceName, texts));
    }

    // Passes the date on as given, a zero date included. Replacing a zero date with the newest
    // local entry's is the caching repository's work, done before it asks its source.
    Runtime::Task<Updates::BlueprintUpdates<TItem, TId>> GetUpdatesAsync(
        Runtime::DateTime createdOrModifiedAfter, Runtime::CancellationToken cancellationToken) override {
        return m_httpClient->template SendAsync<Updates::BlueprintUpdates<TItem, TId>>(
            System::Net::Http::RequestBuilder::Get(
                BlueprintAddress::Dated(m_resourceName, "updatesAfter", createdOrModifiedAfter),
                std::move(cancellationToken)));
    }

    Runtime::Task<Item> GetAsync(TId id) override {
        return m_httpClient->template GetAsync<Item>(
            BlueprintAddress::Item(m_resourceName, Runtime::Format("{0}", id)));
    }

    // A default criteria holds zero ticks, so the full read is a search that every later-dated
    // record matches.
    Runtime::Task<ItemList> GetAllAsync(Runtime::CancellationToken cancellationToken) override {
        return GetByCriteriaAsync(BlueprintCriteria(), std::move(cancellationToken));
    }

    // The public search has no token parameter; it supplies the empty token to the private
    // overload below.
    Runtime::Task<ItemList> GetByCriteriaAsync(BlueprintCriteria criteria) override {
        return GetByCriteriaAsync(std::move(criteria), Runtime::CancellationToken::None());
    }

    // The id is captured by value, so the function given to Sync does not depend on the caller's
    // reference. It captures this as well, so the repository must outlive the call.
    Item Get(const TId& id) override {
        return System::Threading::Tasks::TaskHelper::Sync([this, id] { return GetAsync(id); });
    }
    ItemList GetRange(const std::vector<TId>& ids) override {
        return System::Threading::Tasks::TaskHelper::Sync([this, ids] { return GetRangeAsync(ids); });
    }
    ItemList GetAll() override {
        return System::Threading::Tasks::TaskHelper::Sync(
            [this] { return GetAllAsync(Runtime::CancellationToken::None()); });
    }
    // With one argument this picks the public overload, so a blocking search cannot be cancelled;
    // the same holds for GetAll, which passes the empty token itself.
    ItemList GetByCriteria(const BlueprintCriteria& criteria) override {
        return System::Threading::Tasks::TaskHelper::Sync([this, criteria] { return GetByCriteriaAsync(criteria); });
    }

    std::shared_ptr<System::Collections::Generic::IEqualityComparer<>> EqualityComparer() override {
        throw Runtime::NotSupportedException();
    }

private:
    // Differs from the public overload only by the token. It uses SendAsync with a built request
    // because the token travels inside the request; the GetAsync calls above pass an address
    // alone.
    Runtime::Task<ItemList> GetByCriteriaAsync(BlueprintCriteria criteria,
                                               Runtime::CancellationToken cancellationToken) {
        return m_httpClient->template SendAsync<ItemList>(System::Net::Http::RequestBuilder::Get(
            BlueprintAddress::Dated(m_resourceName, "createdAfter", criteria.CreatedOrModifiedAfter()),
            std::move(cancellationToken)));
    }

    // Both fields are set in the constructor and not reassigned afterwards, which lets concurrent
    // reads share them without a lock.
    std::string m_resourceName;
    std::shared_ptr<System::Net::Http::IHttpClient> m_httpClient;
};

}  // namespace Brask::Commons::Blueprints::Client
