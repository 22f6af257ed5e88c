#pragma once
// Replacing level definitions of the catalogue by id, as the launch does with
// downloaded level overrides: each saga level, in chapter order, takes the
// first definition of its id; level zero takes one of the rest. The cached
// level records keep pointing at the same proxies, so lookups by number and
// id see the new definitions.
//
// Main thread only.

#include <memory>
#include <vector>

#include "game/level/LevelCatalogue.h"
#include "game/ports/saga/LevelOverrides.h"

namespace Brask::Tezra::Level {

// A null list does nothing; definitions that match no level are ignored.
void ReplaceLevels(const std::vector<LevelProxyCollection>& collections, LevelProxy* levelZero,
                   const std::vector<LevelDefinition>* levels);

// The launch's override swap over the catalogue's level collections and
// level zero.
class CatalogueLevelOverrides final : public Saga::ILevelOverrides {
public:
    CatalogueLevelOverrides(std::shared_ptr<const std::vector<LevelProxyCollection>> collections,
                            std::shared_ptr<LevelProxy> levelZero);

    void ReplaceLevels(const std::vector<LevelDefinition>& levels) override;

private:
    std::shared_ptr<const std::vector<LevelProxyCollection>> m_collections;
    std::shared_ptr<LevelProxy> m_levelZero;
};

}  // namespace Brask::Tezra::Level
