#pragma once
// The base of a list store over the plain cache it belongs to: a store
// supplies the full task forms (the full AddAsync, RemoveAsync,
// GetLengthAsync, GetCoreAsync, TrimAsync, InsertAfterAsync,
// InsertBeforeAsync, the pops, the full PushLeftAsync and PushRightAsync);
// this base derives the short task forms, which take the owning cache's
// DefaultExpiration (read at each call), and every blocking form, as
// CacheBase does for plain keys.
//
// Ownership: the owning cache is not owned and must outlive this object.

#include <cstdint>
#include <optional>
#include <string>

#include "commons/caching/CacheBase.h"
#include "commons/caching/lists/IListCache.h"

namespace Brask::Commons::System::Caching::Lists {

class ListCacheBase : public IListCache, public IListCacheAsync {
public:
    bool Add(const std::string& key, const Runtime::Json::JsonValue& member, int64_t index) override;
    bool Add(const std::string& key, const Runtime::Json::JsonValue& member, int64_t index,
             std::optional<CacheExpiration> expiration) override;
    int64_t Remove(const std::string& key, const Runtime::Json::JsonValue& member, int64_t count) override;
    int64_t GetLength(const std::string& key) override;
    bool Trim(const std::string& key, int64_t start, int64_t stop) override;
    int64_t InsertAfter(const std::string& key, const Runtime::Json::JsonValue& insertAfterMember,
                        const Runtime::Json::JsonValue& memberToInsert) override;
    int64_t InsertBefore(const std::string& key, const Runtime::Json::JsonValue& insertBeforeMember,
                         const Runtime::Json::JsonValue& memberToInsert) override;
    int64_t PushLeft(const std::string& key, const Runtime::Json::JsonValue& member, Act when) override;
    int64_t PushLeft(const std::string& key, const Runtime::Json::JsonValue& member,
                     std::optional<CacheExpiration> expiration, Act when) override;
    int64_t PushRight(const std::string& key, const Runtime::Json::JsonValue& member, Act when) override;
    int64_t PushRight(const std::string& key, const Runtime::Json::JsonValue& member,
                      std::optional<CacheExpiration> expiration, Act when) override;
    void GetCore(const std::string& key, int64_t start, int64_t stop, CacheValueTarget target) override;
    void PopLeftCore(const std::string& key, CacheValueTarget target) override;
    void PopRightCore(const std::string& key, CacheValueTarget target) override;

    using IListCacheAsync::AddAsync;
    using IListCacheAsync::PushLeftAsync;
    using IListCacheAsync::PushRightAsync;
    Runtime::Task<bool> AddAsync(std::string key, Runtime::Json::JsonValue member, int64_t index) override;
    Runtime::Task<int64_t> PushLeftAsync(std::string key, Runtime::Json::JsonValue member, Act when) override;
    Runtime::Task<int64_t> PushRightAsync(std::string key, Runtime::Json::JsonValue member, Act when) override;

protected:
    explicit ListCacheBase(Caching::CacheBase& cacheBase) : m_cacheBase(cacheBase) {}

    // The owning cache. (Inside this class, name the type Caching::CacheBase.)
    Caching::CacheBase& CacheBase() const { return m_cacheBase; }

private:
    const std::optional<CacheExpiration>& DefaultExpiration() const { return m_cacheBase.DefaultExpiration(); }

    Caching::CacheBase& m_cacheBase;
};

}  // namespace Brask::Commons::System::Caching::Lists
