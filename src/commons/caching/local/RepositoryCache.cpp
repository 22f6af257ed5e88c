/*
 * Supplies the storage primitives of the local cache on top of an entry repository, one item per
 * key with the key as its id. Reads fetch the item, treat a missing or expired one alike, and
 * convert its JSON value into the caller's target through the serializer. Writes fetch the item as
 * well, so that an expiry condition can be judged against the expiry already stored. Expired items
 * are skipped here, not deleted.
 */
#include "commons/caching/local/RepositoryCache.h"

#include <exception>
#include <utility>

#include "commons/caching/CacheExpirationExtensions.h"
#include "commons/system/DateTimeProvider.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Commons::System::Caching::Local {

using Runtime::DateTime;
using Runtime::TimeSpan;
using Runtime::Json::JsonValue;

RepositoryCache::RepositoryCache(std::shared_ptr<EntryRepository> repository,
                                 std::shared_ptr<Serialization::Json::IJsonSerializer> jsonSerializer,
                                 std::optional<CacheExpiration> defaultExpiration)
    : LocalCacheBase(std::move(defaultExpiration)),
      m_repository(std::move(repository)),
      m_jsonSerializer(std::move(jsonSerializer)) {
    // The members are tested, since the parameters have been moved from by now.
    if (!m_repository) throw Runtime::ArgumentNullException("repository");
    if (!m_jsonSerializer) throw Runtime::ArgumentNullException("jsonSerializer");
}

bool RepositoryCache::IsInvalid(const std::shared_ptr<RepositoryCacheItem>& entry) {
    if (!entry) return true;
    // The minimum date-time counts as no expiry. The comparison is strict, so an entry is still
    // live at its exact expiry instant.
    return entry->Expiration && *entry->Expiration != DateTime::MinValue() &&
           DateTimeProvider::UtcNow() > *entry->Expiration;
}

void RepositoryCache::Convert(const RepositoryCacheItem& entry, CacheValueTarget target) {
    if (!entry.Value.IsNull() && entry.Value.Get().is_string()) {
        // Plain text is no JSON text of its own; its JSON form reads back as
        // the very text under any serializer.
        m_jsonSerializer->DeserializeCore(entry.Value.Get().dump(), target.Read, target.Value);
        return;
    }
    m_jsonSerializer->DeserializeValueCore(entry.Value, target.Read, target.Value);
}

void RepositoryCache::RemoveKey(const std::string& key) { m_repository->Delete(key); }

bool RepositoryCache::SetValue(const std::string& key, JsonValue value, std::optional<CacheExpiration> expiration) {
    std::optional<DateTime> instant;
    if (expiration) instant = CacheExpirationExtensions::GetExpirationAsDateTime(*expiration);
    std::shared_ptr<RepositoryCacheItem> entry = m_repository->Get(key);
    // Tests presence, not validity: an expired item still occupies its id, so it is updated and
    // not created again. The answer is kept in a flag because `entry` is filled in just below.
    const bool stored = entry != nullptr;
    if (!stored) {
        entry = std::make_shared<RepositoryCacheItem>();
        entry->SetId(key);
    }
    entry->Value = std::move(value);
    SetExpiration(*entry, CacheExpirationExtensions::GetCondition(expiration), instant);
    if (stored) {
        m_repository->Update(std::move(entry));
    } else {
        m_repository->Create(std::move(entry));
    }
    return true;
}

void RepositoryCache::GetValue(const std::string& key, CacheValueTarget target) {
    const std::shared_ptr<RepositoryCacheItem> entry = m_repository->Get(key);
    if (IsInvalid(entry)) return;
    try {
        // Only the conversion is inside the try, so a failure of the repository itself reaches the
        // caller unchanged, while a value that does not fit the requested type becomes
        // InvalidCastException with the original error attached.
        Convert(*entry, target);
    } catch (const std::exception& error) {
        throw Runtime::InvalidCastException(Runtime::MessageOf(error), std::current_exception());
    }
}

bool RepositoryCache::TryGetValue(const std::string& key, CacheValueTarget target) {
    const std::shared_ptr<RepositoryCacheItem> entry = m_repository->Get(key);
    if (IsInvalid(entry)) return false;
    // Conversion errors pass through unwrapped here, unlike in GetValue; false means only that no
    // live entry exists.
    Convert(*entry, target);
    return true;
}

std::optional<DateTime> RepositoryCache::GetExpirationInternal(const std::string& key) {
    const std::shared_ptr<RepositoryCacheItem> entry = m_repository->Get(key);
    // No validity check, so an instant already past is returned too.
    return entry ? entry->Expiration : std::nullopt;
}

std::optional<TimeSpan> RepositoryCache::GetTimeToLiveInternal(const std::string& key) {
    const std::optional<DateTime> instant = GetExpirationInternal(key);
    if (!instant) return std::nullopt;
    const TimeSpan left = *instant - DateTimeProvider::UtcNow();
    // With an expiry of 12:00:30, a call at 12:00:10 gives 20 seconds and one at 12:00:30 gives
    // zero, matching the strict test in IsInvalid; any later call gives nothing.
    if (left < TimeSpan::Zero()) return std::nullopt;
    return left;
}

}  // namespace Brask::Commons::System::Caching::Local
