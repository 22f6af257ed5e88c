#pragma once
// Profiles kept in memory, one per id, handed out as copies. A name another
// profile holds is refused on storing with a DataAccessException, which is
// how the dispatcher learns that a name is taken. Transactions are not kept:
// BeginTransaction raises NotSupportedException.
//
// Threads: any; one lock guards the store.

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "backend/profiles/PlayerProfile.h"

namespace Brask::Tezra::Backend::Profiles {

class MemoryPlayerProfileRepository : public IPlayerProfileRepository {
public:
    std::shared_ptr<PlayerProfile> Get(const Runtime::Guid& id) override;
    Runtime::Task<std::shared_ptr<PlayerProfile>> GetAsync(Runtime::Guid id) override;
    std::vector<std::shared_ptr<PlayerProfile>> GetRange(const std::vector<Runtime::Guid>& ids) override;
    std::shared_ptr<PlayerProfile> Create(std::shared_ptr<PlayerProfile> item) override;
    std::shared_ptr<PlayerProfile> Update(std::shared_ptr<PlayerProfile> item) override;
    void Delete(const Runtime::Guid& id) override;
    void Delete(std::shared_ptr<PlayerProfile> item) override;
    Runtime::Task<std::shared_ptr<PlayerProfile>> CreateAsync(std::shared_ptr<PlayerProfile> item) override;
    Runtime::Task<std::shared_ptr<PlayerProfile>> UpdateAsync(std::shared_ptr<PlayerProfile> item) override;
    Runtime::Task<void> DeleteAsync(Runtime::Guid id) override;
    Runtime::Task<void> DeleteAsync(std::shared_ptr<PlayerProfile> item) override;
    std::vector<std::shared_ptr<PlayerProfile>> GetByCriteria(const PlayerProfileCriteria& criteria) override;
    Runtime::Task<std::vector<std::shared_ptr<PlayerProfile>>> GetByCriteriaAsync(
        PlayerProfileCriteria criteria) override;
    std::shared_ptr<::Brask::Commons::System::DataAccess::IRepositoryTransaction> BeginTransaction() override;

private:
    std::shared_ptr<PlayerProfile> Store(const std::shared_ptr<PlayerProfile>& item, bool creating);

    std::mutex m_lock;
    std::map<Runtime::Guid, PlayerProfile> m_profiles;
};

}  // namespace Brask::Tezra::Backend::Profiles
