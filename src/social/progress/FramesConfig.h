#pragma once
// The profile frames' XP curve: tier i (0-based) starts at the Xp of entry i, entries in
// ascending order. Levels are 1-based (level n is tier n - 1). With the built-in curve
// (OfflineTheConfig) there are 11 tiers from 0 to 3395 XP.
//
// FrameXpForDisplay and FrameProgress are what a frame widget shows: another player's XP counts
// only in the current season; the bar is the share of the way through the tier, full at the top.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "flock/ports/social/FrameLevels.h"

namespace Brask::Tezra::Social {

struct FrameAsset {
    int32_t Xp = 0;
};

class FramesConfig final : public IFramesConfig {
public:
    // The built-in curve.
    FramesConfig();
    explicit FramesConfig(std::vector<FrameAsset> assets) : m_assets(std::move(assets)) {}

    // Resets the entries to the built-in curve of 11 tiers.
    void OfflineTheConfig();
    const std::vector<FrameAsset>& Assets() const { return m_assets; }

    int32_t GetFrameLevel(int32_t frameXp) const override;
    // From the last entry down to the second, the first at or below frameXp; else the first
    // entry; none without entries.
    const FrameAsset* GetAsset(int32_t frameXp) const;
    // None for a level above the entry count or below 1.
    const FrameAsset* GetAssetByLevel(int32_t level) const;
    int32_t GetXpReqByLevel(int32_t level) const override;
    // The tier of frameXp when a higher one exists; -1 at the last tier or below the first.
    int32_t GetFrameLevelAssetIndex(int32_t frameXp) const;
    int32_t GetNextFrameLevelXpRequirement(int32_t frameXp) const override;
    int32_t GetLastFrameLevelXpRequirement(int32_t frameXp) const override;
    int32_t GetMaxFrameLevel() const override;
    std::string GetLocaKeyForFrameLevel(int32_t level) const override { return LocaKeyForFrameLevel(level); }
    static std::string LocaKeyForFrameLevel(int32_t level);

    // The bar of xp: 1 at the top tier (or below the first); else the share of the way from the
    // tier's start to the next; a tier that takes no XP to cross is full.
    float FrameProgress(int32_t xp) const;

private:
    std::vector<FrameAsset> m_assets;
};

// The XP a frame shows: a placeholder, the local player and any player while no season is known
// keep theirs; another player's counts only when lastSeason is the current season, else 0.
int32_t FrameXpForDisplay(const std::string& playerId, int32_t frameXp, int32_t lastSeason, bool isPlaceholder,
                          const std::string& localPlayerId, std::optional<int32_t> currentSeasonId);

// The frames the widgets and the frame levelling-up read: the built-in curve, as no frames asset
// delivers another.
class FramesConfigSource final : public IFramesConfigSource {
public:
    const IFramesConfig* FramesConfig() const override { return &m_config; }

private:
    Social::FramesConfig m_config;
};

}  // namespace Brask::Tezra::Social
