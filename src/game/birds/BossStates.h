#pragma once
// Which boss a boss level shows: the boss metadata collection in force (the default one, or an
// override while a boss swap runs) and the active boss type, and the answers about the active
// boss that the room builder, the boss health bar and the boss screens ask for.
//
// One instance for the application. Main thread only.

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/level/LevelDefinitions.h"
#include "runtime/json/JsonFwd.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}

namespace Brask::Tezra::Run {

using BossType = Level::BossType;

struct BossMetadata {
    BossType Type = BossType::None;
    // None, or the boss that replaces Type in this collection.
    BossType OverrideType = BossType::None;
    std::string LevelPrefabGuid;
    std::string OverridePrefabGuid;
    std::string AdvisorId;
    std::string HealthBarAsset;
    std::string LocaName;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Type", s.Type);
        v("OverrideType", s.OverrideType);
        v("LevelPrefabGuid", s.LevelPrefabGuid);
        v("OverridePrefabGuid", s.OverridePrefabGuid);
        v("AdvisorId", s.AdvisorId);
        v("HealthBarAsset", s.HealthBarAsset);
        v("LocaName", s.LocaName);
    }
};

struct BossMetadataCollection {
    static constexpr const char* kDefaultAssetPath = "ReferenceFiles/DefaultBossMetadataCollection";

    std::vector<BossMetadata> BossList;
    // The asset name of the daily bonus challenge's metadata.
    std::string BonusEventMetadata;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("BossList", s.BossList);
        v("BonusEventMetadata", s.BonusEventMetadata);
    }
};
TEZRA_JSON_RECORD(BossMetadataCollection);

struct BossGameObjectPair {
    BossType Type = BossType::None;
    Engine::GameObject* BossGameObject = nullptr;
};

class IBossStateController {
public:
    virtual ~IBossStateController() = default;
    virtual BossType ActiveBossType() const = 0;
    virtual std::string GetBonusEventMetadataAssetName() const = 0;
    virtual std::string GetBossPigNameForActiveBoss() const = 0;
    virtual std::string GetBossHealthBarSpriteForActiveBoss() const = 0;
    virtual std::string GetGuidForActiveBoss() const = 0;
    virtual std::string GetAdvisorPrefabIdForActiveBoss() const = 0;
    virtual Engine::GameObject* GetActiveBossGameObject(const std::vector<BossGameObjectPair>& pairs) const = 0;
    virtual bool IsBossPig(const std::string& guid) const = 0;
    virtual void SetActiveBoss(BossType bossType) = 0;
};

class BossStateController final : public IBossStateController {
public:
    using Interfaces = std::tuple<IBossStateController>;

    BossStateController(std::shared_ptr<const BossMetadataCollection> defaultMetadata,
                        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization);

    // The default collection has bosses (a missing asset leaves it empty).
    bool HasDefaultMetadata() const { return m_defaultMetadata != nullptr && !m_defaultMetadata->BossList.empty(); }
    // Puts the default collection in force.
    void Initialize() { SetBossMetadata(m_defaultMetadata); }
    // Refuses (ArgumentNullException "metadataCollection") a missing collection, an empty list or
    // an empty bonus-event name; the collection in force then stays.
    void SetBossMetadata(std::shared_ptr<const BossMetadataCollection> metadataCollection);
    void SetToDefaultMetadata() { SetBossMetadata(m_defaultMetadata); }

    BossType ActiveBossType() const override { return m_activeBossType; }
    std::string GetBonusEventMetadataAssetName() const override;
    std::string GetBossPigNameForActiveBoss() const override;
    std::string GetBossHealthBarSpriteForActiveBoss() const override;
    std::string GetGuidForActiveBoss() const override;
    std::string GetAdvisorPrefabIdForActiveBoss() const override;
    Engine::GameObject* GetActiveBossGameObject(const std::vector<BossGameObjectPair>& pairs) const override;
    bool IsBossPig(const std::string& guid) const override;
    // The entry's override when it has one, else its type, becomes active.
    void SetActiveBoss(BossType bossType) override;

private:
    const BossMetadata& ActiveEntry() const;
    const std::vector<BossMetadata>& List() const;

    std::shared_ptr<const BossMetadataCollection> m_defaultMetadata;
    std::shared_ptr<const BossMetadataCollection> m_bossMetadataCollection;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    BossType m_activeBossType = BossType::None;
};

}  // namespace Brask::Tezra::Run
