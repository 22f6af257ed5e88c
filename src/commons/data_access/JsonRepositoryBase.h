#pragma once
// The repository contracts over records kept as JSON files. A repository
// holds every record of a context in memory, as one list, and on disk as one
// file holding the whole list as a JSON array; it reads the file on the
// first use of the context and rewrites the whole file after every change
// (or once, at the commit of a transaction). Unless NoMapping is set, callers
// get copies (a record written to JSON and read back), never the stored
// objects; GetAllAsync is the exception and hands out the stored records.
//
// Contexts: a name from the config's resolver (none: the empty context)
// selects an independent record set with its own file,
// "<name>.<context>.json"; a context without a file of its own starts from
// the repository's base file "<name>.json".
//
// Writes: each write operation changes the in-memory list, then saves the
// list, unless a transaction is open (see JsonRepositoryTransaction.h).
// When the change or the save fails, the context's list and the open
// transaction are forgotten, so the next use reloads the file, and the call
// fails with DataAccessException("Cannot <operation> <what>.") around the
// failure. Files are replaced atomically by the default file handler.
//
// Errors reach the task of the asynchronous forms; the blocking forms run
// the task form on the worker pool and raise its error itself. The one
// exception: BeginTransactionAsync raises the second-transaction error from
// the call, not through the task.
//
// Sequences are handed out as lists made when the operation runs.
//
// Threads: one operation at a time per repository (callers serialise their
// calls); concurrent first readers of a context load its file once. The
// blocking forms block the calling thread while the worker pool does the
// work, stalling the frame when called on the main thread.
//
// The source that instantiates a repository for a record type includes
// "runtime/json/JsonRecord.h" (the list of records is mapped there).

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "commons/caching/IPrefetchable.h"
#include "commons/collections/IEqualityComparer.h"
#include "commons/collections/IEqualityComparerService.h"
#include "commons/data_access/DataAccessException.h"
#include "commons/data_access/IJsonRepositoryFileHandler.h"
#include "commons/data_access/IReadOnlyRepository.h"
#include "commons/data_access/IRepository.h"
#include "commons/data_access/IRepositoryItem.h"
#include "commons/data_access/ITransactionalRepository.h"
#include "commons/data_access/JsonRepositoryConfig.h"
#include "commons/data_access/JsonRepositoryFileHandler.h"
#include "commons/data_access/JsonRepositoryTransaction.h"
#include "commons/serialization/IJsonSerializer.h"
#include "commons/serialization/IObjectCloner.h"
#include "commons/serialization/JsonEqualityComparer.h"
#include "commons/serialization/JsonObjectCloner.h"
#include "commons/system/DateTimeProvider.h"
#include "commons/system/GuidProvider.h"
#include "commons/system/ObjectExtensions.h"
#include "commons/system/TypeExtensions.h"
#include "commons/tasks/TaskHelper.h"
#include "runtime/Exception.h"
#include "runtime/IDisposable.h"
#include "runtime/tasks/AsyncSemaphore.h"
#include "runtime/tasks/MainThreadDispatcher.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/Format.h"
#include "runtime/time/DateTime.h"

namespace Brask::Commons::System::DataAccess::Json {

// The parts of the repositories that do not depend on the record type.
class JsonRepositoryDetail {
public:
    // Releases a semaphore slot that was taken, on every path out of a scope.
    class LockRelease {
    public:
        explicit LockRelease(Runtime::AsyncSemaphore& semaphore) : m_semaphore(semaphore) {}
        ~LockRelease() { m_semaphore.Release(); }
        LockRelease(const LockRelease&) = delete;
        LockRelease& operator=(const LockRelease&) = delete;

    private:
        Runtime::AsyncSemaphore& m_semaphore;
    };

    // The name without namespace, and the full dotted name, of a type.
    static std::string ShortTypeName(const std::type_info& type);
    static std::string FullTypeName(const std::type_info& type);
    // "" for an unset or empty context, else "." + context.
    static std::string ContextSuffix(const std::optional<std::string>& context);

    [[noreturn]] static void ThrowReadOnly(const std::string& repositoryName);
    [[noreturn]] static void ThrowNotFound(const std::string& path);
    [[noreturn]] static void ThrowNoList(const std::string& name);
    [[noreturn]] static void ThrowDuplicate(const std::string& id);
    [[noreturn]] static void ThrowSecondTransaction();
    [[noreturn]] static void ThrowNoMatch();
    [[noreturn]] static void ThrowMoreThanOneMatch();
    [[noreturn]] static void ThrowWriteFailed(const std::string& operation, const std::string& what,
                                              std::exception_ptr failure);
};

template <class TItem, class TId>
class JsonRepositoryBase : public virtual IRepositoryAsync<TItem, TId>,
                           public virtual IRangeRepositoryAsync<TItem, TId>,
                           public virtual IReadAllRepositoryAsync<TItem>,
                           public virtual ITransactionalRepositoryAsync,
                           public virtual Collections::Generic::IEqualityComparerService,
                           public virtual IErasableJsonRepository,
                           public virtual Caching::IPrefetchable,
                           public virtual Runtime::IDisposable {
    static_assert(std::is_base_of_v<IRepositoryItem<TId>, TItem>, "a record derives from IRepositoryItem<TId>");
    static_assert(std::is_default_constructible_v<TItem>, "a record has a constructor without arguments");

public:
    using Item = std::shared_ptr<TItem>;
    using ItemList = std::vector<Item>;
    using ItemListPtr = std::shared_ptr<ItemList>;
    using IJsonSerializer = Serialization::Json::IJsonSerializer;

    JsonRepositoryBase(const JsonRepositoryBase&) = delete;
    JsonRepositoryBase& operator=(const JsonRepositoryBase&) = delete;

    // ReadOnlyFileHandler when it can also write; otherwise
    // NotSupportedException("Repository '<name>' is read only.").
    virtual std::shared_ptr<IJsonRepositoryFileHandler> FileHandler() {
        auto writable = std::dynamic_pointer_cast<IJsonRepositoryFileHandler>(m_readOnlyFileHandler);
        if (!writable) JsonRepositoryDetail::ThrowReadOnly(RepositoryName());
        return writable;
    }

    // The comparer given at construction, else one comparing the records'
    // JSON texts. The repository never uses it itself.
    std::shared_ptr<Collections::Generic::IEqualityComparer<>> EqualityComparer() override {
        return m_equalityComparer;
    }

    // A copy of the first record with that id, or null.
    Runtime::Task<Item> GetAsync(TId id) override {
        ItemListPtr list = co_await GetEntitiesAsync(Runtime::CancellationToken::None());
        for (const Item& record : *list) {
            if (record->Id() == id) co_return Map(record);
        }
        co_return nullptr;
    }

    // Copies, one per stored id, in the order of the ids. Two stored records
    // with one asked id raise InvalidOperationException.
    Runtime::Task<ItemList> GetRangeAsync(std::vector<TId> ids) override {
        ItemListPtr list = co_await GetEntitiesAsync(Runtime::CancellationToken::None());
        ItemList found;
        for (const TId& id : ids) {
            Item match = SingleOrNull(*list, id);
            if (match) found.push_back(Map(match));
        }
        co_return found;
    }

    // The stored records themselves (not copies), in a new list.
    Runtime::Task<ItemList> GetAllAsync(Runtime::CancellationToken cancellationToken) override {
        ItemListPtr list = co_await GetEntitiesAsync(std::move(cancellationToken));
        co_return *list;
    }

    // Loads the current context.
    Runtime::Task<void> PrefetchAsync(Runtime::CancellationToken cancellationToken) override {
        ItemListPtr list = co_await GetEntitiesAsync(cancellationToken);
        static_cast<void>(list);
    }

    // Stores a copy of `item` as a new record: an unset id is replaced by a
    // new one (written into `item` too), a zero CreatedAt by the current UTC
    // time, any other CreatedAt is marked UTC as it is. A stored id raises.
    // Answers a copy of the stored record.
    Runtime::Task<Item> CreateAsync(Item item) override {
        if (!item) throw Runtime::ArgumentNullException("item");
        Item working = Map(item);
        std::function<Runtime::Task<Item>()> work = [this, working] { return AddEntityAsync(working); };
        Runtime::Task<Item> saving = SaveChangesAsync<Item>(std::move(work), working, "create");
        Item stored = co_await saving;
        co_return Map(stored);
    }

    // All or nothing: when one record cannot be added, none is stored.
    // Answers copies of the stored records.
    Runtime::Task<ItemList> CreateRangeAsync(ItemList items) override {
        ItemList working = Map(items);
        std::function<Runtime::Task<ItemList>()> work = [this, working] { return AddEntitiesAsync(working); };
        Runtime::Task<ItemList> saving = SaveRangeChangesAsync<ItemList>(std::move(work), working, "create");
        ItemList stored = co_await saving;
        co_return Map(stored);
    }

    // Replaces the stored record with `item`'s id by a copy of `item`, in
    // its place; the stored CreatedAt is kept and ModifiedAt set to now. An
    // id that is not stored raises.
    Runtime::Task<Item> UpdateAsync(Item item) override {
        if (!item) throw Runtime::ArgumentNullException("item");
        Item working = Map(item);
        std::function<Runtime::Task<Item>()> work = [this, working] { return UpdateEntityAsync(working); };
        Runtime::Task<Item> saving = SaveChangesAsync<Item>(std::move(work), item, "update");
        Item stored = co_await saving;
        co_return Map(stored);
    }

    Runtime::Task<ItemList> UpdateRangeAsync(ItemList items) override {
        ItemList working = Map(items);
        std::function<Runtime::Task<ItemList>()> work = [this, working] { return UpdateEntitiesAsync(working); };
        Runtime::Task<ItemList> saving = SaveRangeChangesAsync<ItemList>(std::move(work), working, "update");
        ItemList stored = co_await saving;
        co_return Map(stored);
    }

    Runtime::Task<void> DeleteAsync(Item item) override {
        if (!item) throw Runtime::ArgumentNullException("item");
        Runtime::Task<void> deleting = DeleteRangeAsync(ItemList{item});
        co_await deleting;
    }

    Runtime::Task<void> DeleteAsync(TId id) override {
        auto item = std::make_shared<TItem>();
        item->SetId(std::move(id));
        Runtime::Task<void> deleting = DeleteAsync(item);
        co_await deleting;
    }

    Runtime::Task<void> DeleteRangeAsync(ItemList items) override {
        std::vector<TId> ids;
        ids.reserve(items.size());
        for (const Item& item : items) {
            if (!item) throw Runtime::ArgumentNullException("items");
            ids.push_back(item->Id());
        }
        Runtime::Task<void> deleting = DeleteRangeAsync(std::move(ids));
        co_await deleting;
    }

    // Ids that are not stored are ignored; the file is written all the same.
    Runtime::Task<void> DeleteRangeAsync(std::vector<TId> ids) override {
        ItemListPtr list = co_await GetEntitiesAsync(Runtime::CancellationToken::None());
        ItemList doomed;
        for (const Item& record : *list) {
            for (const TId& id : ids) {
                if (record->Id() == id) {
                    doomed.push_back(record);
                    break;
                }
            }
        }
        std::function<Runtime::Task<void>()> work = [list, doomed] {
            for (const Item& record : doomed) {
                for (auto it = list->begin(); it != list->end(); ++it) {
                    if (*it == record) {
                        list->erase(it);
                        break;
                    }
                }
            }
            return Runtime::CompletedTask();
        };
        Runtime::Task<void> saving = SaveRangeChangesAsync<void>(std::move(work), ids, "delete");
        co_await saving;
    }

    // A second transaction while one is held raises DataAccessException
    // ("Only one active transaction per thread is allowed.").
    std::shared_ptr<IRepositoryTransaction> BeginTransaction() override { return CreateTransaction(); }
    // Raises the second-transaction error itself; the task is completed.
    Runtime::Task<std::shared_ptr<IRepositoryTransactionAsync>> BeginTransactionAsync() override {
        std::shared_ptr<IRepositoryTransactionAsync> transaction = CreateTransaction();
        return Runtime::FromResult(std::move(transaction));
    }

    // Deletes the file of `context` (not of the current context) and forgets
    // that context's records; the open transaction is untouched. A read-only
    // handler raises before anything is forgotten.
    // Off the main thread the erase first waits for a load in progress, so
    // it never deletes a file that load is reading or writing; the main
    // thread, which such a load may need to end, does not wait.
    void Erase(const std::optional<std::string>& context) override {
        std::optional<LockRelease> release;
        if (!Runtime::MainThreadDispatcher::IsMainThread()) {
            Runtime::Task<void> waiting = m_lock->WaitAsync();
            waiting.Wait();
            release.emplace(*m_lock);
        }
        std::shared_ptr<IJsonRepositoryFileHandler> handler = FileHandler();
        const std::string name = context.value_or(std::string());
        handler->Delete(RepositoryName() + JsonRepositoryDetail::ContextSuffix(name));
        std::lock_guard lock(m_stateMutex);
        m_contexts.erase(name);
    }

    // Disposes an open transaction (rolling it back when not committed);
    // afterwards contexts that are not loaded cannot be loaded.
    void Dispose() override { Dispose(true); }

    // The blocking forms.
    std::shared_ptr<TItem> Get(const TId& id) override {
        return Threading::Tasks::TaskHelper::Sync([this, id] { return GetAsync(id); });
    }
    ItemList GetRange(const std::vector<TId>& ids) override {
        return Threading::Tasks::TaskHelper::Sync([this, ids] { return GetRangeAsync(ids); });
    }
    virtual ItemList GetAll() {
        return Threading::Tasks::TaskHelper::Sync([this] { return GetAllAsync(Runtime::CancellationToken::None()); });
    }
    Item Create(Item item) override {
        return Threading::Tasks::TaskHelper::Sync([this, item] { return CreateAsync(item); });
    }
    ItemList CreateRange(ItemList items) override {
        return Threading::Tasks::TaskHelper::Sync([this, items] { return CreateRangeAsync(items); });
    }
    Item Update(Item item) override {
        return Threading::Tasks::TaskHelper::Sync([this, item] { return UpdateAsync(item); });
    }
    ItemList UpdateRange(ItemList items) override {
        return Threading::Tasks::TaskHelper::Sync([this, items] { return UpdateRangeAsync(items); });
    }
    void Delete(const TId& id) override {
        Threading::Tasks::TaskHelper::Sync([this, id] { return DeleteAsync(id); });
    }
    void Delete(Item item) override {
        Threading::Tasks::TaskHelper::Sync([this, item] { return DeleteAsync(item); });
    }
    void DeleteRange(const std::vector<TId>& ids) override {
        Threading::Tasks::TaskHelper::Sync([this, ids] { return DeleteRangeAsync(ids); });
    }
    void DeleteRange(const ItemList& items) override {
        Threading::Tasks::TaskHelper::Sync([this, items] { return DeleteRangeAsync(items); });
    }

protected:
    JsonRepositoryBase(std::shared_ptr<IJsonSerializer> serializer, std::shared_ptr<JsonRepositoryConfig> config,
                       std::shared_ptr<IJsonRepositoryFileHandler> fileHandler,
                       std::shared_ptr<Collections::Generic::IEqualityComparer<>> comparer)
        : JsonRepositoryBase(std::move(serializer),
                             std::shared_ptr<IReadOnlyJsonRepositoryFileHandler>(std::move(fileHandler)),
                             std::move(config), std::move(comparer)) {}

    // A null config becomes a new one, a null handler the plain file handler
    // over the config, a null comparer the JSON comparer.
    JsonRepositoryBase(std::shared_ptr<IJsonSerializer> serializer,
                       std::shared_ptr<IReadOnlyJsonRepositoryFileHandler> readOnlyFileHandler,
                       std::shared_ptr<JsonRepositoryConfig> config,
                       std::shared_ptr<Collections::Generic::IEqualityComparer<>> comparer)
        : m_lock(std::make_unique<Runtime::AsyncSemaphore>(1)),
          m_serializer(std::move(serializer)),
          m_objectCloner(std::make_shared<Serialization::Json::JsonObjectCloner>(m_serializer)),
          m_config(config ? std::move(config) : std::make_shared<JsonRepositoryConfig>()),
          m_equalityComparer(comparer
                                 ? std::move(comparer)
                                 : std::make_shared<Serialization::Json::JsonEqualityComparer<TItem>>(m_serializer)),
          m_readOnlyFileHandler(readOnlyFileHandler ? std::move(readOnlyFileHandler)
                                                    : std::make_shared<JsonRepositoryFileHandler>(m_config)) {}

    virtual const std::shared_ptr<IJsonSerializer>& Serializer() const { return m_serializer; }
    virtual const std::shared_ptr<IObjectCloner>& ObjectCloner() const { return m_objectCloner; }
    virtual const std::shared_ptr<JsonRepositoryConfig>& Config() const { return m_config; }
    virtual const std::shared_ptr<IReadOnlyJsonRepositoryFileHandler>& ReadOnlyFileHandler() const {
        return m_readOnlyFileHandler;
    }

    // The config's name, else the full name of the repository's class.
    virtual std::string RepositoryName() const {
        if (m_config->RepositoryName) return *m_config->RepositoryName;
        return JsonRepositoryDetail::FullTypeName(typeid(*this));
    }
    // The resolver's context when it gives one, else "".
    virtual std::string CurrentContext() const {
        if (m_config->ContextResolver) {
            if (std::optional<std::string> context = m_config->ContextResolver->CurrentContext()) return *context;
        }
        return std::string();
    }
    virtual std::string FullRepositoryName() const {
        return RepositoryName() + JsonRepositoryDetail::ContextSuffix(CurrentContext());
    }
    virtual bool NoMapping() const { return m_config->NoMapping; }
    virtual bool FlushContentOnDeserializationErrors() const { return m_config->FlushContentOnDeserializationErrors; }

    Runtime::Task<ItemListPtr> GetEntitiesAsync(Runtime::CancellationToken cancellationToken) {
        return GetEntitiesAsync(CurrentContext(), std::move(cancellationToken));
    }

    // The context's in-memory list, loaded first when needed. Loads are
    // serialised, and a context is looked up again once the load lock is
    // held, so concurrent first readers load once.
    Runtime::Task<ItemListPtr> GetEntitiesAsync(std::string context, Runtime::CancellationToken cancellationToken) {
        if (ItemListPtr loaded = FindEntities(context)) co_return loaded;
        if (m_disposed) throw Runtime::ObjectDisposedException(JsonRepositoryDetail::FullTypeName(typeid(*this)));
        Runtime::Task<void> waiting = m_lock->WaitAsync(cancellationToken);
        co_await waiting;
        LockRelease release(*m_lock);
        if (ItemListPtr loaded = FindEntities(context)) co_return loaded;
        Runtime::Task<ItemListPtr> loading = LoadEntitiesAsync(std::move(cancellationToken));
        ItemListPtr list = co_await loading;
        if (!list) list = std::make_shared<ItemList>();
        SetEntities(context, list);
        co_return list;
    }

    void SetEntities(const std::string& context, ItemListPtr list) {
        std::lock_guard lock(m_stateMutex);
        m_contexts[context] = std::move(list);
    }

    // Forgets the current context's list and the open transaction.
    void ResetEntities() {
        const std::string context = CurrentContext();
        std::lock_guard lock(m_stateMutex);
        ResetEntitiesLocked(context);
    }

    // The current context's file, parsed.
    virtual Runtime::Task<ItemListPtr> LoadEntitiesAsync(Runtime::CancellationToken cancellationToken) {
        Runtime::Task<std::optional<std::string>> reading = LoadJsonAsync(std::move(cancellationToken));
        std::optional<std::string> text = co_await reading;
        co_return Deserialize(text);
    }

    // The text of the current context's file, else, for a context with a
    // suffix, of the base file; nothing when neither exists.
    Runtime::Task<std::optional<std::string>> LoadJsonAsync(Runtime::CancellationToken cancellationToken) {
        std::shared_ptr<IReadOnlyJsonRepositoryFileHandler> handler = ReadOnlyFileHandler();
        Runtime::Task<std::optional<std::string>> reading = handler->ReadAsync(FullRepositoryName(), cancellationToken);
        std::optional<std::string> text = co_await reading;
        if (!text && !JsonRepositoryDetail::ContextSuffix(CurrentContext()).empty()) {
            Runtime::Task<std::optional<std::string>> readingBase =
                handler->ReadAsync(RepositoryName(), std::move(cancellationToken));
            text = co_await readingBase;
        }
        co_return text;
    }

    // No text: the default list. A text that does not parse (the empty text,
    // "null" and a null record count as such): the default list under
    // FlushContentOnDeserializationErrors, else the parse error.
    ItemListPtr Deserialize(const std::optional<std::string>& text) {
        if (!text) return GetDefaultList();
        std::optional<ItemList> parsed;
        try {
            parsed = m_serializer->template Deserialize<std::optional<ItemList>>(*text);
            if (!parsed || HasNullRecord(*parsed)) JsonRepositoryDetail::ThrowNoList(FullRepositoryName());
        } catch (...) {
            if (FlushContentOnDeserializationErrors()) return GetDefaultList();
            throw;
        }
        return std::make_shared<ItemList>(std::move(*parsed));
    }

    // A new empty list under CreateIfNotOnDisk; otherwise FileNotFoundException
    // ("Can not find json repository <path>.").
    virtual ItemListPtr GetDefaultList() {
        if (m_config->CreateIfNotOnDisk) return std::make_shared<ItemList>();
        std::string path = FullRepositoryName();
        if (auto pathHandler = std::dynamic_pointer_cast<IJsonRepositoryFilePathHandler>(m_readOnlyFileHandler)) {
            path = pathHandler->GetRepositoryFilePath(path);
        }
        JsonRepositoryDetail::ThrowNotFound(path);
    }

    // The record to store for `item` (see CreateAsync); writes a new id into
    // `item` itself.
    virtual Item NewEntity(Item item) {
        if (!item) throw Runtime::ArgumentNullException("item");
        if (IsNotSet(item->Id())) item->SetId(GenerateNewId(item));
        Item stored = Map(item);
        const Runtime::DateTime createdAt = item->CreatedAt();
        stored->SetCreatedAt(createdAt.Ticks() != 0
                                 ? Runtime::DateTime::SpecifyKind(createdAt, Runtime::DateTimeKind::Utc)
                                 : DateTimeProvider::UtcNow());
        return stored;
    }

    virtual TId GenerateNewId(const Item&) { return GenerateNewIdOf(); }
    // A new random GUID as the id type (a text id: its lower-case 36
    // characters).
    virtual TId GenerateNewIdOf() { return ObjectExtensions::ConvertTo<TId>(GuidProvider::NewGuid(), TId{}); }
    // The id type's default, or an id whose text is empty.
    virtual bool IsNotSet(const TId& id) { return id == TId{} || Runtime::Format("{0}", id).empty(); }

    // A copy of `item` (under NoMapping the item itself); null stays null.
    Item Map(const Item& item) const {
        if (NoMapping() || !item) return item;
        return std::make_shared<TItem>(m_objectCloner->template Clone<TItem>(*item));
    }
    ItemList Map(const ItemList& items) const {
        ItemList copies;
        copies.reserve(items.size());
        for (const Item& item : items) copies.push_back(Map(item));
        return copies;
    }
    // A copy read as another record type (under NoMapping an item that
    // already is one is given back).
    template <class TTarget>
    std::shared_ptr<TTarget> Map(const Item& item) const {
        if (!item) return nullptr;
        if (NoMapping()) {
            if (auto same = std::dynamic_pointer_cast<TTarget>(item)) return same;
        }
        return std::make_shared<TTarget>(m_objectCloner->template Clone<TTarget, TItem>(*item));
    }

    // The write path for one record: runs `work`, saves, and on any failure
    // forgets the context and the open transaction and raises
    // DataAccessException("Cannot <operation> <class>[ with id '<id>'].").
    template <class R>
    Runtime::Task<R> SaveChangesAsync(std::function<Runtime::Task<R>()> work, Item item, std::string operation) {
        std::function<std::string()> describe = [this, item] { return Describe(item); };
        return RunWritePathAsync<R>(std::move(work), std::move(describe), std::move(operation));
    }

    // The write path for ranges; the message names the collection's type
    // ("Cannot create List<Costume>.").
    template <class R, class TReported>
    Runtime::Task<R> SaveRangeChangesAsync(std::function<Runtime::Task<R>()> work, const TReported&,
                                           std::string operation) {
        std::function<std::string()> describe = [] { return RangeName<TReported>(); };
        return RunWritePathAsync<R>(std::move(work), std::move(describe), std::move(operation));
    }

    // Writes the current context's list, unless this is not a commit and an
    // uncommitted transaction is open; a commit then forgets the transaction.
    Runtime::Task<void> SaveEntitiesAsync(bool isTransaction, Runtime::CancellationToken cancellationToken) {
        if (!isTransaction && HasOpenTransaction()) co_return;
        ItemListPtr list = co_await GetEntitiesAsync(cancellationToken);
        Runtime::Task<void> saving = SaveEntitiesAsync(*list, cancellationToken);
        co_await saving;
        std::lock_guard lock(m_stateMutex);
        m_currentTransaction = nullptr;
    }

    // Writes `records` as the current context's whole file.
    Runtime::Task<void> SaveEntitiesAsync(ItemList records, Runtime::CancellationToken cancellationToken) {
        std::shared_ptr<IJsonRepositoryFileHandler> handler = FileHandler();
        std::string json = m_serializer->Serialize(records);
        Runtime::Task<void> writing = handler->WriteAsync(FullRepositoryName(), std::move(json), cancellationToken);
        co_await writing;
    }

    // The update step: stamps ModifiedAt, keeps the stored CreatedAt and
    // puts `entity` in the stored record's place.
    Runtime::Task<Item> UpdateEntityAsync(Item entity) {
        if (!entity) throw Runtime::ArgumentNullException("entity");
        entity->SetModifiedAt(DateTimeProvider::UtcNow());
        ItemListPtr list = co_await GetEntitiesAsync(Runtime::CancellationToken::None());
        size_t position = list->size();
        for (size_t index = 0; index < list->size(); ++index) {
            if ((*list)[index]->Id() != entity->Id()) continue;
            if (position != list->size()) JsonRepositoryDetail::ThrowMoreThanOneMatch();
            position = index;
        }
        if (position == list->size()) JsonRepositoryDetail::ThrowNoMatch();
        entity->SetCreatedAt((*list)[position]->CreatedAt());
        (*list)[position] = entity;
        co_return entity;
    }

    Runtime::Task<ItemList> UpdateEntitiesAsync(ItemList entities) {
        for (const Item& entity : entities) {
            Runtime::Task<Item> updating = UpdateEntityAsync(entity);
            co_await updating;
        }
        co_return entities;
    }

    virtual void Dispose(bool disposing) {
        if (!disposing) return;
        std::shared_ptr<JsonRepositoryTransaction> transaction;
        {
            std::lock_guard lock(m_stateMutex);
            m_disposed = true;
            transaction = m_currentTransaction;
        }
        if (transaction) transaction->Dispose();
    }

private:
    using LockRelease = JsonRepositoryDetail::LockRelease;

    ItemListPtr FindEntities(const std::string& context) {
        std::lock_guard lock(m_stateMutex);
        auto found = m_contexts.find(context);
        return found == m_contexts.end() ? nullptr : found->second;
    }

    void ResetEntitiesLocked(const std::string& context) {
        m_contexts.erase(context);
        m_currentTransaction = nullptr;
    }

    bool HasOpenTransaction() {
        std::lock_guard lock(m_stateMutex);
        return m_currentTransaction && !m_currentTransaction->IsCommitted();
    }

    static bool HasNullRecord(const ItemList& list) {
        for (const Item& record : list) {
            if (!record) return true;
        }
        return false;
    }

    static Item SingleOrNull(const ItemList& list, const TId& id) {
        Item match;
        for (const Item& record : list) {
            if (record->Id() != id) continue;
            if (match) JsonRepositoryDetail::ThrowMoreThanOneMatch();
            match = record;
        }
        return match;
    }

    // "List<Costume>" for a list of records, "List<String>" for text ids.
    template <class TReported>
    static std::string RangeName() {
        using Element = typename TReported::value_type;
        if constexpr (requires { typename Element::element_type; }) {
            return "List<" + ShortSafeName<typename Element::element_type>() + ">";
        } else {
            return "List<" + ShortSafeName<Element>() + ">";
        }
    }
    template <class T>
    static std::string ShortSafeName() {
        const std::string name = TypeExtensions::GetSafeName<T>();
        return name.substr(name.rfind('.') + 1);
    }

    std::string Describe(const Item& item) const {
        std::string what = item ? JsonRepositoryDetail::ShortTypeName(typeid(*item))
                                : JsonRepositoryDetail::ShortTypeName(typeid(TItem));
        if (item && item->Id() != TId{}) what += Runtime::Format(" with id '{0}'", item->Id());
        return what;
    }

    // The add step: prepares the record, refuses a stored id, appends it.
    Runtime::Task<Item> AddEntityAsync(Item working) {
        Item entity = NewEntity(working);
        ItemListPtr list = co_await GetEntitiesAsync(Runtime::CancellationToken::None());
        for (const Item& record : *list) {
            if (record->Id() == entity->Id())
                JsonRepositoryDetail::ThrowDuplicate(Runtime::Format("{0}", entity->Id()));
        }
        list->push_back(entity);
        co_return entity;
    }

    Runtime::Task<ItemList> AddEntitiesAsync(ItemList working) {
        ItemList stored;
        stored.reserve(working.size());
        for (const Item& item : working) {
            Runtime::Task<Item> adding = AddEntityAsync(item);
            stored.push_back(co_await adding);
        }
        co_return stored;
    }

    template <class R>
    Runtime::Task<R> RunWritePathAsync(std::function<Runtime::Task<R>()> work, std::function<std::string()> describe,
                                       std::string operation) {
        std::exception_ptr failure;
        try {
            if constexpr (std::is_void_v<R>) {
                Runtime::Task<void> running = work();
                co_await running;
                Runtime::Task<void> saving = SaveEntitiesAsync(false, Runtime::CancellationToken::None());
                co_await saving;
                co_return;
            } else {
                Runtime::Task<R> running = work();
                R result = co_await running;
                Runtime::Task<void> saving = SaveEntitiesAsync(false, Runtime::CancellationToken::None());
                co_await saving;
                co_return result;
            }
        } catch (...) {
            failure = std::current_exception();
        }
        ResetEntities();
        JsonRepositoryDetail::ThrowWriteFailed(operation, describe(), failure);
    }

    std::shared_ptr<JsonRepositoryTransaction> CreateTransaction() {
        std::lock_guard lock(m_stateMutex);
        if (m_currentTransaction) JsonRepositoryDetail::ThrowSecondTransaction();
        const uint64_t generation = ++m_transactionGeneration;
        std::weak_ptr<const bool> alive = m_alive;
        auto transaction = std::make_shared<JsonRepositoryTransaction>(
            [this, alive, generation](Runtime::CancellationToken cancellationToken) -> Runtime::Task<void> {
                if (alive.expired()) return Runtime::CompletedTask();
                return CommitTransactionAsync(generation, std::move(cancellationToken));
            },
            [this, alive, generation] {
                if (!alive.expired()) RollbackTransaction(generation);
            });
        m_currentTransaction = transaction;
        m_currentGeneration = generation;
        return transaction;
    }

    bool IsCurrentTransactionLocked(uint64_t generation) const {
        return m_currentTransaction && m_currentGeneration == generation;
    }

    // Writes the current list once and lets the transaction go. A newer
    // transaction being open means this one's changes were dropped already;
    // writing now would put the newer one's staged changes on disk.
    Runtime::Task<void> CommitTransactionAsync(uint64_t generation, Runtime::CancellationToken cancellationToken) {
        {
            std::lock_guard lock(m_stateMutex);
            if (m_currentTransaction && m_currentGeneration != generation) co_return;
        }
        ItemListPtr list = co_await GetEntitiesAsync(cancellationToken);
        Runtime::Task<void> saving = SaveEntitiesAsync(*list, cancellationToken);
        co_await saving;
        std::lock_guard lock(m_stateMutex);
        if (IsCurrentTransactionLocked(generation)) m_currentTransaction = nullptr;
    }

    void RollbackTransaction(uint64_t generation) {
        const std::string context = CurrentContext();
        std::lock_guard lock(m_stateMutex);
        if (IsCurrentTransactionLocked(generation)) ResetEntitiesLocked(context);
    }

    // Taken only while a context's file is loaded.
    std::unique_ptr<Runtime::AsyncSemaphore> m_lock;
    // Guards the context map, the transaction fields and the disposed flag;
    // never held across an await.
    mutable std::mutex m_stateMutex;
    std::unordered_map<std::string, ItemListPtr> m_contexts;
    std::shared_ptr<JsonRepositoryTransaction> m_currentTransaction;
    uint64_t m_currentGeneration = 0;
    uint64_t m_transactionGeneration = 0;
    std::atomic<bool> m_disposed{false};
    std::shared_ptr<IJsonSerializer> m_serializer;
    std::shared_ptr<IObjectCloner> m_objectCloner;
    std::shared_ptr<JsonRepositoryConfig> m_config;
    std::shared_ptr<Collections::Generic::IEqualityComparer<>> m_equalityComparer;
    std::shared_ptr<IReadOnlyJsonRepositoryFileHandler> m_readOnlyFileHandler;
    // Expires with the repository, so that a transaction outliving it does
    // nothing.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

}  // namespace Brask::Commons::System::DataAccess::Json
