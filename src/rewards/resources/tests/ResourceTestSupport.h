/*
 * Keeps the state behind a resource test in process memory and logs how that state was used. A
 * test seeds balances, gives the same balance repository to the transaction repository, and sees
 * amounts move in the very records it holds. The Execute and Rollback forms all end in Run, which
 * logs the call, checks coverage and then applies it. The balance, transaction, cache and server
 * classes each guard their own containers with a mutex, and the log readers return copies, so a
 * log in hand stays fixed while the test inspects it. The HTTP server listens on its own thread
 * from construction to destruction.
 */
#pragma once
// Shared pieces of the resource tests: in-memory player-resource and
// transaction repositories that keep the contracts the services rely on, a
// configuration handler over JSON texts, a profile repository, a key-value
// cache over a map of entries, and a loopback server for GET and POST.

#include <httplib.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "backend/profiles/MemoryPlayerProfileRepository.h"
#include "backend/profiles/PlayerProfile.h"
#include "commons/blueprints/IConfigHandler.h"
#include "commons/caching/local/RepositoryCache.h"
#include "commons/caching/local/RepositoryCacheItem.h"
#include "commons/collections/IEqualityComparer.h"
#include "commons/system/GuidProvider.h"
#include "commons/tasks/TaskHelper.h"
#include "commons/tests/CacheTestSupport.h"
#include "rewards/resources/commons/repository/IMultiResourceTransactionRepository.h"
#include "rewards/resources/player_resources/IPlayerResourceRepository.h"
#include "rewards/resources/transactions/ResourceTransactionExceptions.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/tasks/Task.h"

namespace ResourceTesting {

namespace Resources = ::Brask::Game::Commons::Resources;
using PlayerResource = Resources::PlayerResources::PlayerResource;
using PlayerResourcePtr = std::shared_ptr<PlayerResource>;
using PlayerResourceList = std::vector<PlayerResourcePtr>;
using Resources::Transactions::ResourceTransaction;
using Resources::Transactions::ResourceTransactionList;
using Resources::Transactions::ResourceTransactionType;
using Resources::Transactions::UnsuccessfulBehaviour;
using Runtime::Guid;

// Waits for the task `f` answers, raising its failure as itself.
template <class F>
auto Sync(F f) {
    return ::Brask::Commons::System::Threading::Tasks::TaskHelper::Sync(std::move(f));
}

// Balances by id, the records themselves handed out (shared), reads counted
// by id in the order asked.
class MemoryPlayerResourceRepository final : public Resources::PlayerResources::IPlayerResourceRepository {
public:
    // Stores a record under a fresh id and returns that same record, so a later SetAmount through
    // the returned pointer changes what the repository holds. Nothing checks for an existing pair:
    // adding the same player and resource twice leaves two records, of which Balance finds the
    // first and GetByCriteria returns both.
    PlayerResourcePtr Add(Guid playerId, std::string resourceId, int64_t amount) {
        auto resource = std::make_shared<PlayerResource>();
        resource->SetId(::Brask::Commons::System::GuidProvider::NewGuid());
        resource->SetPlayerId(playerId);
        resource->SetResourceId(std::move(resourceId));
        resource->SetAmount(amount);
        std::lock_guard lock(m_mutex);
        m_records.push_back(resource);
        return resource;
    }
    // The balance of a player's resource, made at 0 when missing.
    PlayerResourcePtr Balance(Guid playerId, const std::string& resourceId) {
        {
            // The inner block ends this lock before Add is called. Add locks the same std::mutex,
            // which a thread must not lock again while it already holds it.
            std::lock_guard lock(m_mutex);
            for (const auto& record : m_records)
                if (record->PlayerId() == playerId && record->ResourceId() == resourceId) return record;
        }
        // A resource that was merely asked about gets a record too, so a withdrawal of 5 from an
        // unknown resource is compared with 0 and leaves a zero balance behind.
        return Add(playerId, resourceId, 0);
    }
    // Flattens the ids of all GetRange calls into one sequence: asking for [A, B] and then [A]
    // gives [A, B, A]. Reads through Get, Balance or GetByCriteria are not part of it.
    std::vector<Guid> RangeRequests() {
        std::lock_guard lock(m_mutex);
        return m_rangeRequests;
    }

    PlayerResourcePtr Get(const Guid& id) override {
        std::lock_guard lock(m_mutex);
        for (const auto& record : m_records)
            if (record->Id() == id) return record;
        return nullptr;
    }
    // The lookup is finished before the task is made, so the asynchronous reads hand back a task
    // that already holds its result.
    Runtime::Task<PlayerResourcePtr> GetAsync(Guid id) override { return Runtime::FromResult(Get(id)); }
    // Answers in the order of the ids asked and skips unknown ones, so the result can be shorter
    // than the request and positions need not match. For [A, X, A] with X unknown it returns A
    // twice, while the request log grows by all three ids.
    PlayerResourceList GetRange(const std::vector<Guid>& ids) override {
        PlayerResourceList found;
        {
            // Held for the log alone. Get below takes this mutex again for each id, so the lock
            // has to be gone before the loop starts.
            std::lock_guard lock(m_mutex);
            m_rangeRequests.insert(m_rangeRequests.end(), ids.begin(), ids.end());
        }
        for (const Guid& id : ids)
            if (auto record = Get(id)) found.push_back(record);
        return found;
    }
    Runtime::Task<PlayerResourceList> GetRangeAsync(std::vector<Guid> ids) override {
        return Runtime::FromResult(GetRange(ids));
    }
    // Both the player and the resource id must match. The result is empty, not null, when nothing
    // fits.
    PlayerResourceList GetByCriteria(const Resources::PlayerResources::PlayerResourceCriteria& criteria) override {
        std::lock_guard lock(m_mutex);
        PlayerResourceList found;
        for (const auto& record : m_records)
            if (record->PlayerId() == criteria.PlayerId && record->ResourceId() == criteria.ResourceId)
                found.push_back(record);
        return found;
    }
    Runtime::Task<PlayerResourceList> GetByCriteriaAsync(
        Resources::PlayerResources::PlayerResourceCriteria criteria) override {
        return Runtime::FromResult(GetByCriteria(criteria));
    }

    // Writing is not what these tests exercise.
    PlayerResourcePtr Create(PlayerResourcePtr) override { throw Runtime::NotSupportedException(); }
    PlayerResourcePtr Update(PlayerResourcePtr) override { throw Runtime::NotSupportedException(); }
    void Delete(const Guid&) override { throw Runtime::NotSupportedException(); }
    void Delete(PlayerResourcePtr) override { throw Runtime::NotSupportedException(); }
    // The asynchronous writers are plain functions and not coroutines, so the exception leaves the
    // call itself and no task is ever returned.
    Runtime::Task<PlayerResourcePtr> CreateAsync(PlayerResourcePtr) override { throw Runtime::NotSupportedException(); }
    Runtime::Task<PlayerResourcePtr> UpdateAsync(PlayerResourcePtr) override { throw Runtime::NotSupportedException(); }
    Runtime::Task<void> DeleteAsync(Guid) override { throw Runtime::NotSupportedException(); }
    Runtime::Task<void> DeleteAsync(PlayerResourcePtr) override { throw Runtime::NotSupportedException(); }
    PlayerResourceList CreateRange(PlayerResourceList) override { throw Runtime::NotSupportedException(); }
    PlayerResourceList UpdateRange(PlayerResourceList) override { throw Runtime::NotSupportedException(); }
    void DeleteRange(const std::vector<Guid>&) override { throw Runtime::NotSupportedException(); }
    void DeleteRange(const PlayerResourceList&) override { throw Runtime::NotSupportedException(); }
    Runtime::Task<PlayerResourceList> CreateRangeAsync(PlayerResourceList) override {
        throw Runtime::NotSupportedException();
    }
    Runtime::Task<PlayerResourceList> UpdateRangeAsync(PlayerResourceList) override {
        throw Runtime::NotSupportedException();
    }
    Runtime::Task<void> DeleteRangeAsync(std::vector<Guid>) override { throw Runtime::NotSupportedException(); }
    Runtime::Task<void> DeleteRangeAsync(PlayerResourceList) override { throw Runtime::NotSupportedException(); }

private:
    // Guards the two containers below. The records are shared with callers, so their own fields
    // are outside its reach.
    std::mutex m_mutex;
    PlayerResourceList m_records;
    std::vector<Guid> m_rangeRequests;
};

// Executes against the memory balances: a range is applied whole or not at
// all (a withdrawal it cannot cover fails it under ThrowException, the
// forms without a behaviour included, and is marked NonSufficientResources,
// moving nothing, under SetStatus). The action runs once per call, after the balances moved. Every
// call's transactions and action are recorded.
class MemoryTransactionRepository final
    : public ::Brask::Tezra::Resources::Commons::Repository::IMultiResourceTransactionRepository {
public:
    using TransactionAction = ::Brask::Tezra::Resources::Commons::Repository::TransactionAction;

    // The repository is shared with the test, which seeds it and reads amounts back from it. It
    // must not be null, because Run dereferences it for each transaction.
    explicit MemoryTransactionRepository(std::shared_ptr<MemoryPlayerResourceRepository> balances)
        : m_balances(std::move(balances)) {}

    // One entry per call that reached Run, holding the transactions as they were before Run filled
    // in ids, statuses and balances. Calls that then threw or were not covered are included, and
    // rollbacks appear with their rollback types.
    std::vector<ResourceTransactionList> Calls() {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    // Runs parallel to Calls: entry i is the action given with call i, or an empty one for the
    // forms that take no action, so the two logs can be compared by index.
    std::vector<TransactionAction> Actions() {
        std::lock_guard lock(m_mutex);
        return m_actions;
    }

    ResourceTransaction Execute(ResourceTransaction transaction) override {
        // Run returns as many transactions as it was given, so a list of one always has a front.
        return Run({std::move(transaction)}, UnsuccessfulBehaviour::ThrowException, nullptr).front();
    }
    ResourceTransaction Execute(ResourceTransaction transaction, UnsuccessfulBehaviour behaviour) override {
        return Run({std::move(transaction)}, behaviour, nullptr).front();
    }
    ResourceTransactionList ExecuteRange(ResourceTransactionList transactions) override {
        return Run(std::move(transactions), UnsuccessfulBehaviour::ThrowException, nullptr);
    }
    ResourceTransactionList ExecuteRange(ResourceTransactionList transactions,
                                         UnsuccessfulBehaviour behaviour) override {
        return Run(std::move(transactions), behaviour, nullptr);
    }
    ResourceTransaction Rollback(ResourceTransaction transaction, std::string message) override {
        return RollbackRange({std::move(transaction)}, std::move(message)).front();
    }
    // Turns each transaction into its opposite and runs it like any other, so a rollback is logged
    // and moves balances by the same path. Undoing a withdrawal of 5 raises the balance by 5, and
    // undoing a deposit of 5 lowers it by 5.
    ResourceTransactionList RollbackRange(ResourceTransactionList transactions, std::string message) override {
        for (ResourceTransaction& transaction : transactions) {
            transaction.Type = transaction.Type == ResourceTransactionType::Withdrawal
                                   ? ResourceTransactionType::RollbackWithdrawal
                                   : ResourceTransactionType::RollbackDeposit;
            transaction.Message = message;
        }
        // SetStatus makes a shortage a result instead of an exception. Undoing a deposit of 5 when
        // only 3 are left returns NonSufficientResources and leaves the 3 untouched.
        return Run(std::move(transactions), UnsuccessfulBehaviour::SetStatus, nullptr);
    }
    // Accepts the call and does nothing: balances stay as they are and Calls gains no entry.
    void DeleteRange(ResourceTransactionList) override {}

    // The work happens inside a coroutine, so a shortage under ThrowException goes to the task's
    // promise and surfaces when the task is awaited, unlike in the synchronous form, where it
    // leaves the call directly.
    Runtime::Task<ResourceTransaction> ExecuteAsync(ResourceTransaction transaction) override {
        return RunOneAsync(std::move(transaction), UnsuccessfulBehaviour::ThrowException, nullptr);
    }
    Runtime::Task<ResourceTransaction> ExecuteAsync(ResourceTransaction transaction,
                                                    UnsuccessfulBehaviour behaviour) override {
        return RunOneAsync(std::move(transaction), behaviour, nullptr);
    }
    Runtime::Task<ResourceTransactionList> ExecuteRangeAsync(ResourceTransactionList transactions) override {
        return RunAsync(std::move(transactions), UnsuccessfulBehaviour::ThrowException, nullptr);
    }
    Runtime::Task<ResourceTransactionList> ExecuteRangeAsync(ResourceTransactionList transactions,
                                                             UnsuccessfulBehaviour behaviour) override {
        return RunAsync(std::move(transactions), behaviour, nullptr);
    }
    // Unlike ExecuteAsync, this completes the rollback during the call and wraps the finished
    // result in a task.
    Runtime::Task<ResourceTransaction> RollbackAsync(ResourceTransaction transaction, std::string message) override {
        return Runtime::FromResult(Rollback(std::move(transaction), std::move(message)));
    }
    Runtime::Task<ResourceTransactionList> RollbackRangeAsync(ResourceTransactionList transactions,
                                                              std::string message) override {
        return Runtime::FromResult(RollbackRange(std::move(transactions), std::move(message)));
    }
    Runtime::Task<void> DeleteRangeAsync(ResourceTransactionList) override { return Runtime::CompletedTask(); }

    ResourceTransaction Execute(ResourceTransaction transaction, TransactionAction action) override {
        return Run({std::move(transaction)}, UnsuccessfulBehaviour::ThrowException, std::move(action)).front();
    }
    ResourceTransaction Execute(ResourceTransaction transaction, UnsuccessfulBehaviour behaviour,
                                TransactionAction action) override {
        return Run({std::move(transaction)}, behaviour, std::move(action)).front();
    }
    ResourceTransactionList ExecuteRange(ResourceTransactionList transactions, TransactionAction action) override {
        return Run(std::move(transactions), UnsuccessfulBehaviour::ThrowException, std::move(action));
    }
    ResourceTransactionList ExecuteRange(ResourceTransactionList transactions, UnsuccessfulBehaviour behaviour,
                                         TransactionAction action) override {
        return Run(std::move(transactions), behaviour, std::move(action));
    }
    Runtime::Task<ResourceTransaction> ExecuteAsync(ResourceTransaction transaction,
                                                    TransactionAction action) override {
        return RunOneAsync(std::move(transaction), UnsuccessfulBehaviour::ThrowException, std::move(action));
    }
    Runtime::Task<ResourceTransaction> ExecuteAsync(ResourceTransaction transaction, UnsuccessfulBehaviour behaviour,
                                                    TransactionAction action) override {
        return RunOneAsync(std::move(transaction), behaviour, std::move(action));
    }
    Runtime::Task<ResourceTransactionList> ExecuteRangeAsync(ResourceTransactionList transactions,
                                                             TransactionAction action) override {
        return RunAsync(std::move(transactions), UnsuccessfulBehaviour::ThrowException, std::move(action));
    }
    Runtime::Task<ResourceTransactionList> ExecuteRangeAsync(ResourceTransactionList transactions,
                                                             UnsuccessfulBehaviour behaviour,
                                                             TransactionAction action) override {
        return RunAsync(std::move(transactions), behaviour, std::move(action));
    }

    // Answers every query with an empty list, whatever was executed before. Tests read the
    // executed transactions from Calls instead.
    std::vector<std::shared_ptr<ResourceTransaction>> GetByCriteria(
        const ::Brask::Game::Commons::System::DataAccess::PlayerCriteria&) override {
        return {};
    }
    std::shared_ptr<::Brask::Commons::System::DataAccess::IRepositoryTransaction> BeginTransaction() override {
        throw Runtime::NotSupportedException();
    }
    Runtime::Task<std::shared_ptr<::Brask::Commons::System::DataAccess::IRepositoryTransactionAsync>>
    BeginTransactionAsync() override {
        throw Runtime::NotSupportedException();
    }

private:
    // Parameters are taken by value because the coroutine frame must own them across a suspension,
    // when the caller's arguments may be gone.
    Runtime::Task<ResourceTransactionList> RunAsync(ResourceTransactionList transactions,
                                                    UnsuccessfulBehaviour behaviour, TransactionAction action) {
        // The action is passed on without a move, since Run copies it into the log and it is still
        // needed below. If Run throws, the action is not reached.
        ResourceTransactionList executed = Run(std::move(transactions), behaviour, action);
        if (action) {
            // The task is kept in a named local so that it outlives the wait on it.
            Runtime::Task<void> acting = action();
            co_await acting;
        }
        co_return executed;
    }
    // Wraps the single transaction in a list and unwraps the single result, so both asynchronous
    // shapes share the one sequence in RunAsync.
    Runtime::Task<ResourceTransaction> RunOneAsync(ResourceTransaction transaction, UnsuccessfulBehaviour behaviour,
                                                   TransactionAction action) {
        Runtime::Task<ResourceTransactionList> running = RunAsync({std::move(transaction)}, behaviour, action);
        ResourceTransactionList executed = co_await running;
        co_return executed.front();
    }

    // Applies the balances; the asynchronous forms run the action after.
    ResourceTransactionList Run(ResourceTransactionList transactions, UnsuccessfulBehaviour behaviour,
                                const TransactionAction& action) {
        {
            // Logging comes before anything can throw, so a refused call still shows up. Both logs
            // grow under one lock, which keeps their indexes aligned.
            std::lock_guard lock(m_mutex);
            m_calls.push_back(transactions);
            m_actions.push_back(action);
        }
        // Holds one balance per transaction, in the same order, so the second loop can use the
        // index. Transactions on the same resource share one record here.
        std::vector<PlayerResourcePtr> targets;
        bool covered = true;
        // The first pass only checks and fills in the transactions. Amounts must not change here,
        // otherwise a shortage found at the last transaction would leave the earlier ones applied.
        for (ResourceTransaction& transaction : transactions) {
            auto balance = m_balances->Balance(transaction.PlayerId, transaction.ResourceId);
            targets.push_back(balance);
            transaction.PlayerResourceId = balance->Id();
            // Undoing a deposit takes resources away just as a withdrawal does, so both need
            // cover.
            const bool lowers = transaction.Type == ResourceTransactionType::Withdrawal ||
                                transaction.Type == ResourceTransactionType::RollbackDeposit;
            // An exact match is enough: withdrawing 10 from 10 passes and leaves 0, while
            // withdrawing 11 is refused.
            if (lowers && balance->Amount() < transaction.Amount) {
                if (behaviour == UnsuccessfulBehaviour::ThrowException)
                    throw Resources::Transactions::NonSufficientResourcesException("not enough " +
                                                                                   transaction.ResourceId);
                transaction.Status = Resources::Transactions::ResourceTransactionStatus::NonSufficientResources;
                // The loop continues after a shortage, so each transaction that lacks cover gets
                // marked, not just the first.
                covered = false;
            }
        }
        // Transactions that had cover keep the status they arrived with. For a deposit of 5 beside
        // a withdrawal of 20 from a balance of 10, only the withdrawal is marked and neither
        // balance moves.
        if (!covered) return transactions;
        for (size_t i = 0; i < transactions.size(); ++i) {
            ResourceTransaction& transaction = transactions[i];
            const bool raises = transaction.Type == ResourceTransactionType::Deposit ||
                                transaction.Type == ResourceTransactionType::RollbackWithdrawal;
            // Reads the current amount each time, so transactions on a shared record build on each
            // other. Deposits of 5 and 3 on a balance of 10 report balances of 15 and then 18.
            targets[i]->SetAmount(targets[i]->Amount() + (raises ? transaction.Amount : -transaction.Amount));
            transaction.Status = Resources::Transactions::ResourceTransactionStatus::Succeeded;
            transaction.Balance = targets[i]->Amount();
        }
        return transactions;
    }

    std::shared_ptr<MemoryPlayerResourceRepository> m_balances;
    // Guards the two logs, not the balances, which sit behind the other repository's own mutex.
    std::mutex m_mutex;
    std::vector<ResourceTransactionList> m_calls;
    std::vector<TransactionAction> m_actions;
};

// Configuration values by key, as JSON texts.
class TextConfigHandler final : public ::Brask::Commons::Blueprints::Configuration::IReadOnlyConfigHandler {
public:
    // A second Store under the same key replaces the first. The text is not parsed here but at
    // each read.
    void Store(const std::string& key, std::string json) { m_values[key] = std::move(json); }

    std::shared_ptr<::Brask::Commons::System::Collections::Generic::IEqualityComparer<>> EqualityComparer() override {
        return nullptr;
    }
    // Returns false for an unknown key and leaves `value` untouched, so whatever the caller put
    // there remains. The type-specific parsing is done by the `read` function passed in.
    bool ReadCore(const std::string& configKey, ::Runtime::Json::Detail::ReadFn read, void* value) override {
        const auto found = m_values.find(configKey);
        if (found == m_values.end()) return false;
        ::Runtime::Json::Detail::DeserializeCore(found->second, {}, read, value);
        return true;
    }

private:
    std::map<std::string, std::string> m_values;
};

class MemoryProfileRepository final : public ::Brask::Tezra::Backend::Profiles::MemoryPlayerProfileRepository {
public:
    using PlayerProfile = ::Brask::Tezra::Backend::Profiles::PlayerProfile;

    // Goes through the base class's Create, so the profile is then found by the inherited lookups,
    // and returns what Create answers.
    std::shared_ptr<PlayerProfile> Add(Guid id, int32_t level, int32_t utcOffset) {
        auto profile = std::make_shared<PlayerProfile>();
        profile->SetId(id);
        profile->Level = level;
        profile->UtcOffset = utcOffset;
        return Create(profile);
    }
};

// Cache entries by key, copied in and out.
class MemoryCacheEntries final : public ::Brask::Commons::System::DataAccess::IRepository<
                                     ::Brask::Commons::System::Caching::Local::RepositoryCacheItem, std::string> {
public:
    using Entry = ::Brask::Commons::System::Caching::Local::RepositoryCacheItem;

    // Hands out a new copy on each hit, so changing the returned entry has no effect until it is
    // passed to Create or Update. A missing key gives null.
    std::shared_ptr<Entry> Get(const std::string& id) override {
        std::lock_guard lock(m_mutex);
        const auto found = m_entries.find(id);
        return found == m_entries.end() ? nullptr : std::make_shared<Entry>(*found->second);
    }
    // Create and Update are the same operation: either one inserts a missing key or replaces an
    // existing entry, without an error in either case.
    std::shared_ptr<Entry> Create(std::shared_ptr<Entry> item) override { return Store(std::move(item)); }
    std::shared_ptr<Entry> Update(std::shared_ptr<Entry> item) override { return Store(std::move(item)); }
    // Deleting a key that is not there does nothing.
    void Delete(const std::string& id) override {
        std::lock_guard lock(m_mutex);
        m_entries.erase(id);
    }
    void Delete(std::shared_ptr<Entry> item) override { Delete(item->Id()); }

private:
    std::shared_ptr<Entry> Store(std::shared_ptr<Entry> item) {
        std::lock_guard lock(m_mutex);
        // Storing a copy cuts the link to the caller's object, so later changes to `item` do not
        // leak into the cache. The caller gets its own object back, not the stored one. `item`
        // must not be null.
        m_entries[item->Id()] = std::make_shared<Entry>(*item);
        return item;
    }

    std::mutex m_mutex;
    std::map<std::string, std::shared_ptr<Entry>> m_entries;
};

// Each call builds its own entry store, so caches made for different tests share no entries.
inline std::shared_ptr<::Brask::Commons::System::Caching::Local::RepositoryCache> MakeCache() {
    return std::make_shared<::Brask::Commons::System::Caching::Local::RepositoryCache>(
        std::make_shared<MemoryCacheEntries>(), std::make_shared<CacheTestSupport::AdapterLikeSerializer>(),
        std::nullopt);
}

// A loopback server answering GET and POST from a table of bodies by method
// and target (404 for the rest), recording every "METHOD target" and the
// POST bodies it received.
class LoopbackServer {
public:
    // Returns once the server is accepting requests or its listening has ended, so a test can send
    // a request straight away without retrying.
    LoopbackServer() {
        const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
            // Handlers run on the server's worker threads while the test thread may be calling
            // Answer, Calls or Bodies.
            std::lock_guard lock(m_mutex);
            // The target includes the query string, so "GET /items?page=2" needs an answer of its
            // own and does not match "GET /items".
            const std::string call = request.method + " " + request.target;
            // Logged before the lookup, so requests that end in 404 are recorded too.
            m_calls.push_back(call);
            if (request.method == "POST") m_bodies.push_back(request.body);
            const auto answer = m_answers.find(call);
            if (answer == m_answers.end()) {
                response.status = 404;
            } else {
                response.set_content(answer->second, "application/json");
            }
        };
        m_server.Get(".*", handle);
        m_server.Post(".*", handle);
        // Closes each connection after one request, so an idle client does not keep a worker
        // waiting for its next one.
        m_server.set_keep_alive_max_count(1);
        // The system picks a free port, which lets several servers run side by side without
        // agreeing on numbers.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        // Checked before the thread starts. Throwing from a constructor skips the destructor, and
        // destroying a std::thread that was never joined would terminate the process.
        if (m_port <= 0) throw std::runtime_error("cannot bind a loopback port");
        // listen_after_bind blocks until the server stops, hence the separate thread. The flag
        // covers a listen that fails at once: is_running might then never be seen as true, and the
        // wait below would spin forever.
        m_thread = std::thread([this] {
            m_server.listen_after_bind();
            m_listenEnded = true;
        });
        while (!m_server.is_running() && !m_listenEnded) std::this_thread::yield();
    }
    ~LoopbackServer() {
        // Stopping must come first, because it is what makes the listening call return. Joining
        // before it would wait without end.
        m_server.stop();
        m_thread.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Ends in a slash, so paths are appended without one: the base plus "items" arrives as "GET
    // /items".
    std::string BaseAddress() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }
    // `call` is "GET /path" or "POST /path".
    void Answer(const std::string& call, std::string body) {
        // Answers can be added or replaced while the server runs. An answer is not used up, so
        // repeated requests get the same body until it is replaced.
        std::lock_guard lock(m_mutex);
        m_answers[call] = std::move(body);
    }
    std::vector<std::string> Calls() {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    // Holds POST bodies only, so its indexes differ from those of Calls: after a GET and then a
    // POST, the body at index 0 belongs to the call at index 1.
    std::vector<std::string> Bodies() {
        std::lock_guard lock(m_mutex);
        return m_bodies;
    }

private:
    std::mutex m_mutex;
    std::map<std::string, std::string> m_answers;
    std::vector<std::string> m_calls;
    std::vector<std::string> m_bodies;
    httplib::Server m_server;
    int m_port = 0;
    // Atomic because the listening thread writes it while the constructor polls it without taking
    // the mutex.
    std::atomic<bool> m_listenEnded{false};
    std::thread m_thread;
};

}  // namespace ResourceTesting
