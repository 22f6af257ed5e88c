/*
 * Maps frame XP to a tier, its XP limits and its bar share, all read from the ascending list
 * m_assets. GetFrameLevel scans for the tier, GetFrameLevelAssetIndex narrows that to tiers with a
 * successor, and both requirement getters and FrameProgress build on it. Tiers found from XP are
 * 0-based, while lookups by level take a 1-based number.
 */
#include "social/progress/FramesConfig.h"

#include <utility>

namespace Brask::Tezra::Social {

FramesConfig::FramesConfig() { OfflineTheConfig(); }

void FramesConfig::OfflineTheConfig() {
    m_assets.clear();
    for (int32_t xp : {0, 25, 75, 275, 515, 805, 1155, 1575, 2075, 2675, 3395}) m_assets.push_back({xp});
}

// Keeps the last entry at or below frameXp, which is the highest tier reached as long as the
// entries ascend: 300 XP passes 0, 25, 75 and 275 and gives 3. Without a match it stays -1.
int32_t FramesConfig::GetFrameLevel(int32_t frameXp) const {
    int32_t level = -1;
    for (size_t i = 0; i < m_assets.size(); ++i)
        if (m_assets[i].Xp <= frameXp) level = static_cast<int32_t>(i);
    return level;
}

const FrameAsset* FramesConfig::GetAsset(int32_t frameXp) const {
    if (m_assets.empty()) return nullptr;
    // i is unsigned, so the loop stops at 1 and leaves entry 0 to the fallback; a test of i >= 0
    // would always hold.
    for (size_t i = m_assets.size() - 1; i >= 1; --i)
        if (m_assets[i].Xp <= frameXp) return &m_assets[i];
    return &m_assets.front();
}

const FrameAsset* FramesConfig::GetAssetByLevel(int32_t level) const {
    if (level < 1 || level > static_cast<int32_t>(m_assets.size())) return nullptr;
    return &m_assets[static_cast<size_t>(level - 1)];
}

int32_t FramesConfig::GetXpReqByLevel(int32_t level) const {
    const FrameAsset* asset = GetAssetByLevel(level);
    return asset ? asset->Xp : -1;
}

int32_t FramesConfig::GetFrameLevelAssetIndex(int32_t frameXp) const {
    const int32_t level = GetFrameLevel(frameXp);
    // The last tier has no entry at index + 1 for the callers to read: with 11 entries, level 10
    // gives 11 >= 11 and so -1.
    if (level < 0 || level + 1 >= static_cast<int32_t>(m_assets.size())) return -1;
    return level;
}

int32_t FramesConfig::GetNextFrameLevelXpRequirement(int32_t frameXp) const {
    const int32_t index = GetFrameLevelAssetIndex(frameXp);
    return index < 0 ? -1 : m_assets[static_cast<size_t>(index + 1)].Xp;
}

int32_t FramesConfig::GetLastFrameLevelXpRequirement(int32_t frameXp) const {
    const int32_t index = GetFrameLevelAssetIndex(frameXp);
    return index < 0 ? -1 : m_assets[static_cast<size_t>(index)].Xp;
}

int32_t FramesConfig::GetMaxFrameLevel() const { return static_cast<int32_t>(m_assets.size()); }

std::string FramesConfig::LocaKeyForFrameLevel(int32_t level) { return "Player-Frame-" + std::to_string(level); }

float FramesConfig::FrameProgress(int32_t xp) const {
    const int32_t next = GetNextFrameLevelXpRequirement(xp);
    const int32_t last = GetLastFrameLevelXpRequirement(xp);
    if (next < 0 || next <= last) return 1.0f;
    // For 395 XP this is (395 - 275) / (515 - 275) = 0.5.
    return static_cast<float>((static_cast<double>(xp) - last) / (static_cast<double>(next) - last));
}

int32_t FrameXpForDisplay(const std::string& playerId, int32_t frameXp, int32_t lastSeason, bool isPlaceholder,
                          const std::string& localPlayerId, std::optional<int32_t> currentSeasonId) {
    if (isPlaceholder || playerId == localPlayerId || !currentSeasonId) return frameXp;
    return lastSeason == *currentSeasonId ? frameXp : 0;
}

}  // namespace Brask::Tezra::Social
