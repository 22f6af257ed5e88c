#pragma once
// The released costumes: one record per released hat set, keyed by its id. Filled from the
// device's cache on construction; while the cache held nothing it uses the master data's fallback
// list (refilled at every set-up of the master data) until a list arrives through SetCostumes,
// which is also cached.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "costumes/released/CostumeCache.h"
#include "flock/ports/costumes/CostumeTierServices.h"
#include "runtime/Event.h"
#include "runtime/OrderedDictionary.h"

namespace Brask::Tezra::Player {
class IGameDataProvider;
}

namespace Brask::Tezra::Costumes {

using CostumePtr = std::shared_ptr<GameServer::Common::Models::Costumes::Costume>;

class IReleasedCostumeController : public IReadOnlyReleasedCostumeController {
public:
    virtual bool ContainsCostume(const std::string& costumeId) = 0;
    // Null when the set is not released.
    virtual CostumePtr TryGetCostume(const std::string& costumeId) = 0;
    virtual void SetCostumes(const CostumeList& newCostumes) = 0;
};

class ReleasedCostumeController final : public IReleasedCostumeController {
public:
    using Interfaces = std::tuple<IReleasedCostumeController, IReadOnlyReleasedCostumeController>;
    using Dependencies = std::tuple<std::shared_ptr<Player::IGameDataProvider>, std::shared_ptr<ICostumeCache>>;

    ReleasedCostumeController(std::shared_ptr<Player::IGameDataProvider> masterData,
                              std::shared_ptr<ICostumeCache> costumeCache);

    bool ContainsCostume(const std::string& costumeId) override;
    CostumePtr TryGetCostume(const std::string& costumeId) override;
    // KeyNotFoundException when the set is not released.
    CostumePtr GetCostume(const std::string& costumeId);
    // In the order the list gave them; a repeated id keeps its first place and its last record.
    std::vector<CostumePtr> GetAllReleasedCostumes() override;
    std::vector<std::string> GetCostumeIds() override;
    std::optional<GameServer::Common::Models::Costumes::CostumeTierId> GetReleasedTier(
        const std::string& setId) override;
    void SetCostumes(const CostumeList& newCostumes) override;

private:
    void Fill(const CostumeList& costumes);
    void FillFromFallback();

    Runtime::OrderedDictionary<std::string, CostumePtr> m_costumes;
    std::shared_ptr<Player::IGameDataProvider> m_masterData;
    std::shared_ptr<ICostumeCache> m_costumeCache;
    bool m_usingFallbackSource = false;
    Runtime::Connection m_masterDataSetup;
};

}  // namespace Brask::Tezra::Costumes
