#pragma once
// The boss-state controller of test runs: no boss is ever active, every name
// is empty and no pig is a boss.
//
// Main thread only.

#include <string>
#include <vector>

#include "game/birds/BossStates.h"

namespace Brask::Tezra::Analytics::Debug {

class NullBossStateController final : public Run::IBossStateController {
public:
    Run::BossType ActiveBossType() const override { return Run::BossType::None; }
    std::string GetBonusEventMetadataAssetName() const override { return {}; }
    std::string GetBossPigNameForActiveBoss() const override { return {}; }
    std::string GetBossHealthBarSpriteForActiveBoss() const override { return {}; }
    std::string GetGuidForActiveBoss() const override { return {}; }
    std::string GetAdvisorPrefabIdForActiveBoss() const override { return {}; }
    Engine::GameObject* GetActiveBossGameObject(const std::vector<Run::BossGameObjectPair>&) const override {
        return nullptr;
    }
    bool IsBossPig(const std::string&) const override { return false; }
    void SetActiveBoss(Run::BossType) override {}
};

}  // namespace Brask::Tezra::Analytics::Debug
