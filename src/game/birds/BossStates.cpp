/*
 * Answers each question about the active boss by scanning the collection in force from front to
 * back; no result is cached. SetActiveBoss stores the effective type, which is the override where
 * an entry has one, so the later lookups work with that type and not with the one the caller
 * passed. A collection has to be in force before SetActiveBoss, because without one the list is
 * empty and the search throws. Putting another collection in force leaves the active type as it
 * was.
 */
#include "game/birds/BossStates.h"

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Run {

TEZRA_JSON_RECORD_IMPL(BossMetadataCollection);

namespace {

BossType EffectiveType(const BossMetadata& entry) {
    return entry.OverrideType != BossType::None ? entry.OverrideType : entry.Type;
}

}  // namespace

BossStateController::BossStateController(std::shared_ptr<const BossMetadataCollection> defaultMetadata,
                                         std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : m_defaultMetadata(std::move(defaultMetadata)), m_localization(std::move(localization)) {}

void BossStateController::SetBossMetadata(std::shared_ptr<const BossMetadataCollection> metadataCollection) {
    // The null test stands first because the other two conditions read through the pointer.
    if (metadataCollection == nullptr || metadataCollection->BossList.empty() ||
        metadataCollection->BonusEventMetadata.empty()) {
        throw Runtime::ArgumentNullException("metadataCollection");
    }
    m_bossMetadataCollection = std::move(metadataCollection);
}

const std::vector<BossMetadata>& BossStateController::List() const {
    // Static, so the returned reference stays valid when no collection is in force; callers then
    // loop over nothing.
    static const std::vector<BossMetadata> empty;
    return m_bossMetadataCollection != nullptr ? m_bossMetadataCollection->BossList : empty;
}

// The reference points into the collection in force, so it must not be kept across a call of
// SetBossMetadata. The callers here copy the string they need at once.
const BossMetadata& BossStateController::ActiveEntry() const {
    for (const BossMetadata& entry : List()) {
        if (entry.Type == m_activeBossType || entry.OverrideType == m_activeBossType) return entry;
    }
    throw Runtime::InvalidOperationException("Sequence contains no matching element");
}

void BossStateController::SetActiveBoss(BossType bossType) {
    if (bossType == BossType::None) {
        throw Runtime::InvalidOperationException("Trying to set a non-existing boss type!");
    }
    for (const BossMetadata& entry : List()) {
        // The search goes by Type alone. For an entry with Type A and OverrideType B, passing A
        // makes B active, while passing B needs an entry whose own Type is B. When nothing
        // matches, the previous active boss stays.
        if (entry.Type != bossType) continue;
        m_activeBossType = EffectiveType(entry);
        return;
    }
    throw Runtime::InvalidOperationException("Could not find the specified type in metadata");
}

std::string BossStateController::GetBonusEventMetadataAssetName() const {
    if (m_bossMetadataCollection == nullptr || m_bossMetadataCollection->BonusEventMetadata.empty()) {
        throw Runtime::InvalidOperationException("You have to specify a metadata file for Daily Pro Challenge!");
    }
    return m_bossMetadataCollection->BonusEventMetadata;
}

std::string BossStateController::GetBossPigNameForActiveBoss() const {
    const std::string& key = ActiveEntry().LocaName;
    // Without a localization adapter the key itself serves as the name.
    return m_localization != nullptr ? m_localization->Get(key) : key;
}

std::string BossStateController::GetBossHealthBarSpriteForActiveBoss() const { return ActiveEntry().HealthBarAsset; }

std::string BossStateController::GetAdvisorPrefabIdForActiveBoss() const {
    for (const BossMetadata& entry : List()) {
        if (EffectiveType(entry) == m_activeBossType) return entry.AdvisorId;
    }
    throw Runtime::InvalidOperationException("Sequence contains no matching element");
}

std::string BossStateController::GetGuidForActiveBoss() const {
    for (const BossMetadata& entry : List()) {
        // An entry with an override never answers for its own Type; it is reached through the
        // override below and then gives the override's prefab.
        if (entry.OverrideType == BossType::None && entry.Type == m_activeBossType) return entry.LevelPrefabGuid;
        // The test against None matters while no boss is active: an entry without an override
        // would otherwise match None and return its override guid.
        if (entry.OverrideType == m_activeBossType && m_activeBossType != BossType::None) {
            return entry.OverridePrefabGuid;
        }
    }
    throw Runtime::InvalidOperationException("Invalid boss metadata configuration!");
}

Engine::GameObject* BossStateController::GetActiveBossGameObject(const std::vector<BossGameObjectPair>& pairs) const {
    for (const BossGameObjectPair& pair : pairs) {
        if (pair.Type == m_activeBossType) return pair.BossGameObject;
    }
    throw Runtime::InvalidOperationException(
        "Could not find the boss type, did you add all the boss prefabs to the scene?");
}

bool BossStateController::IsBossPig(const std::string& guid) const {
    for (const BossMetadata& entry : List()) {
        if (entry.LevelPrefabGuid == guid) return true;
    }
    return false;
}

}  // namespace Brask::Tezra::Run
