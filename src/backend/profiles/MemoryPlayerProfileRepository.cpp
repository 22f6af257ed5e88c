/*
 * Serves profile reads and writes from a map that lives only as long as the repository object.
 * Create and Update share Store, which checks and writes under a single hold of the lock, so two
 * callers cannot both pass the name check with the same name. The async methods wrap their
 * synchronous counterparts. The mutex is not recursive, so a method that holds it must not call
 * another that takes it.
 */
#include "backend/profiles/MemoryPlayerProfileRepository.h"

#include "commons/data_access/DataAccessException.h"
#include "commons/system/DateTimeProvider.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Backend::Profiles {

using ::Brask::Commons::System::DataAccess::DataAccessException;

// An unknown id gives null. The copy is made while the lock is still held, so no writer can change
// the entry halfway through.
std::shared_ptr<PlayerProfile> MemoryPlayerProfileRepository::Get(const Runtime::Guid& id) {
    std::lock_guard lock(m_lock);
    const auto found = m_profiles.find(id);
    return found == m_profiles.end() ? nullptr : std::make_shared<PlayerProfile>(found->second);
}

Runtime::Task<std::shared_ptr<PlayerProfile>> MemoryPlayerProfileRepository::GetAsync(Runtime::Guid id) {
    return Runtime::FromResult(Get(id));
}

std::vector<std::shared_ptr<PlayerProfile>> MemoryPlayerProfileRepository::GetRange(
    const std::vector<Runtime::Guid>& ids) {
    // The lock is taken anew for each id, so the result is not one snapshot of the store. Order
    // follows the ids and unknown ones are skipped: for A, X, A with X unknown, the result is two
    // separate copies of A.
    std::vector<std::shared_ptr<PlayerProfile>> found;
    for (const Runtime::Guid& id : ids) {
        if (auto profile = Get(id)) found.push_back(std::move(profile));
    }
    return found;
}

std::shared_ptr<PlayerProfile> MemoryPlayerProfileRepository::Store(const std::shared_ptr<PlayerProfile>& item,
                                                                    bool creating) {
    if (!item) throw Runtime::ArgumentNullException("item");
    std::lock_guard lock(m_lock);
    const bool exists = m_profiles.contains(item->Id());
    if (creating && exists) throw DataAccessException("A profile " + item->Id().ToString() + " exists already.");
    if (!creating && !exists) throw DataAccessException("There is no profile " + item->Id().ToString() + ".");
    // An item's own entry is skipped so that an update may keep its name: if A holds "Ace",
    // updating A as "Ace" passes, while storing B as "Ace" throws. Empty names may repeat.
    for (const auto& [id, profile] : m_profiles) {
        if (id != item->Id() && !item->Name.empty() && profile.Name == item->Name) {
            throw DataAccessException("The name '" + item->Name + "' belongs to another profile.");
        }
    }
    // The time is stamped on a copy, so the caller's item stays unchanged and only the returned
    // profile carries it.
    PlayerProfile stored = *item;
    const Runtime::DateTime now = ::Brask::Commons::System::DateTimeProvider::UtcNow();
    if (creating) {
        stored.SetCreatedAt(now);
    } else {
        stored.SetModifiedAt(now);
    }
    // An update replaces the whole entry; nothing is merged from the old one.
    m_profiles[stored.Id()] = stored;
    return std::make_shared<PlayerProfile>(stored);
}

std::shared_ptr<PlayerProfile> MemoryPlayerProfileRepository::Create(std::shared_ptr<PlayerProfile> item) {
    return Store(item, true);
}

std::shared_ptr<PlayerProfile> MemoryPlayerProfileRepository::Update(std::shared_ptr<PlayerProfile> item) {
    return Store(item, false);
}

void MemoryPlayerProfileRepository::Delete(const Runtime::Guid& id) {
    std::lock_guard lock(m_lock);
    // Deleting an unknown id does nothing and raises no error.
    m_profiles.erase(id);
}

void MemoryPlayerProfileRepository::Delete(std::shared_ptr<PlayerProfile> item) {
    if (!item) throw Runtime::ArgumentNullException("item");
    Delete(item->Id());
}

Runtime::Task<std::shared_ptr<PlayerProfile>> MemoryPlayerProfileRepository::CreateAsync(
    std::shared_ptr<PlayerProfile> item) {
    co_return Create(std::move(item));
}

Runtime::Task<std::shared_ptr<PlayerProfile>> MemoryPlayerProfileRepository::UpdateAsync(
    std::shared_ptr<PlayerProfile> item) {
    co_return Update(std::move(item));
}

Runtime::Task<void> MemoryPlayerProfileRepository::DeleteAsync(Runtime::Guid id) {
    Delete(id);
    co_return;
}

Runtime::Task<void> MemoryPlayerProfileRepository::DeleteAsync(std::shared_ptr<PlayerProfile> item) {
    Delete(std::move(item));
    co_return;
}

std::vector<std::shared_ptr<PlayerProfile>> MemoryPlayerProfileRepository::GetByCriteria(
    const PlayerProfileCriteria& criteria) {
    std::lock_guard lock(m_lock);
    // Several profiles may share a VantorId, since Store does not check it; matches come in id
    // order.
    std::vector<std::shared_ptr<PlayerProfile>> found;
    for (const auto& [id, profile] : m_profiles) {
        if (profile.VantorId == criteria.VantorId) found.push_back(std::make_shared<PlayerProfile>(profile));
    }
    return found;
}

Runtime::Task<std::vector<std::shared_ptr<PlayerProfile>>> MemoryPlayerProfileRepository::GetByCriteriaAsync(
    PlayerProfileCriteria criteria) {
    co_return GetByCriteria(criteria);
}

std::shared_ptr<::Brask::Commons::System::DataAccess::IRepositoryTransaction>
MemoryPlayerProfileRepository::BeginTransaction() {
    throw Runtime::NotSupportedException("The profiles in memory keep no transactions.");
}

}  // namespace Brask::Tezra::Backend::Profiles
