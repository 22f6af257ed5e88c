/*
 * Holds the settings of board events as data and maps them to and from JSON through static
 * JsonFields templates that serve both directions: a const object is only visited, a non-const one
 * can also be filled. Each class runs its base's JsonFields before visiting its own members, so
 * the keys go from the general to the specific. Tiles and hat drops may contain nulls, which plain
 * element lists can't express; both therefore have an entries form for JSON and a plain form for
 * other code, and a read has to bring the two back in step.
 */
#pragma once
// The configurations of the run-based events played on a board of tiles.
// Their rewards are the tiles' rewards in board order.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <string>
#include <vector>

#include "runtime/json/JsonFwd.h"
#include "server/model/events/EventConfiguration.h"
#include "server/model/events/EventConfigurationRecords.h"
#include "server/model/events/IEventConfiguration.h"
#include "server/model/rewards/Reward.h"
#include "server/model/runs/Color.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {

// Abstract base of the board events. Tiles and MissingTiles describe one list between them: for
// [A, null, B], Tiles holds A, a default tile and B, and MissingTiles holds 1. Code that inserts,
// removes or reorders tiles must keep those positions matching.
class GameplayEventConfiguration : public EventConfiguration {
public:
    // Asset name of the event popup's background, fetched by event id.
    static constexpr const char* POPUP_BACKGROUND_KEY = "PopupBackground";

    // Pure, so this class can't be created even though it overrides GetRewards. A pure destructor
    // still needs a definition outside the class, because the destructors of derived classes call
    // it.
    ~GameplayEventConfiguration() override = 0;

    // Absent: the tile keeps the colour its view gives (claimed: that colour darkened).
    std::optional<Shared::Color> RunTileColor;
    std::optional<Shared::Color> RunTileClaimedColor;
    std::optional<Shared::Color> RewardTileColor;
    std::optional<Shared::Color> RewardTileClaimedColor;
    std::optional<Shared::Color> TileTextColor;
    std::optional<Shared::Color> TileTextClaimedColor;
    bool IsCardsRefillEnabled = false;
    // Seconds between two plays.
    int32_t PlayCooldownInSeconds = 0;
    std::string AdventureHeaderLocalizationKey;
    // Absent when the configuration names no board at all (its validator tells that from an empty board).
    std::optional<std::vector<GameplayTileSettings>> Tiles;
    // The positions of the tiles the list held as null; each such tile is a default tile in
    // `Tiles` and is written back as null.
    std::vector<size_t> MissingTiles;

    // The board's tiles; empty when there is none.
    const std::vector<GameplayTileSettings>& TilesOrEmpty() const;
    // The list as given: a missing tile absent.
    std::optional<std::vector<std::optional<GameplayTileSettings>>> TileEntries() const;
    // Takes the list by value, so a caller that is done with its copy can move it in. Prefer this
    // to assigning Tiles alone, which leaves MissingTiles describing the former list.
    void SetTileEntries(std::optional<std::vector<std::optional<GameplayTileSettings>>> entries);

    // The reward of each tile that has one, in tile order; empty without tiles.
    std::vector<Rewards::Reward> GetRewards() const override;

    // Static and not virtual: a derived class's JsonFields hides this one and has to call it by
    // name, or the keys below are lost for that class.
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        EventConfiguration::JsonFields(v, s);
        v("RunTileColor", s.RunTileColor);
        v("RunTileClaimedColor", s.RunTileClaimedColor);
        v("RewardTileColor", s.RewardTileColor);
        v("RewardTileClaimedColor", s.RewardTileClaimedColor);
        v("TileTextColor", s.TileTextColor);
        v("TileTextClaimedColor", s.TileTextClaimedColor);
        v("IsCardsRefillEnabled", s.IsCardsRefillEnabled);
        v("PlayCooldownInSeconds", s.PlayCooldownInSeconds);
        v("AdventureHeaderLocalizationKey", s.AdventureHeaderLocalizationKey);
        // Self is deduced const when the object may only be read, and SetTileEntries couldn't be
        // called on it; the choice must therefore be made at compile time.
        if constexpr (std::is_const_v<Self>) {
            // A temporary view of the board that ends with this branch, so the visitor can't hold
            // on to it after the call.
            const auto entries = s.TileEntries();
            v("Tiles", entries);
        } else {
            // Starts from the present board, so if the visitor leaves the entries untouched, the
            // same board is put back.
            auto entries = s.TileEntries();
            v("Tiles", entries);
            // Has to follow the visit: until here a newly read list exists only in the local
            // variable.
            s.SetTileEntries(std::move(entries));
        }
    }
};

// Adds a paid way round the play cooldown. The cooldown itself stays in the base, so board events
// that don't derive from this class still have PlayCooldownInSeconds but neither of these two
// keys.
class ReplayableGameplayEventConfiguration : public GameplayEventConfiguration {
public:
    ~ReplayableGameplayEventConfiguration() override = 0;

    bool EnableSkipCooldown = false;
    // Gem prices of skipping the play cooldown, by replay; absent when the configuration names none.
    std::optional<std::vector<int32_t>> SkipCooldownGemPrice;

    // An absent price list and an empty one are different states of the optional, and both reach
    // the visitor as they are.
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        GameplayEventConfiguration::JsonFields(v, s);
        v("EnableSkipCooldown", s.EnableSkipCooldown);
        v("SkipCooldownGemPrice", s.SkipCooldownGemPrice);
    }
};

// The five members of a Tower of Fortune costume event, shared by the kinds
// that have them.
class TOFCostumeEventMembers : public virtual ITOFCostumeEventConfiguration {
public:
    // The entries present, in list order (a null entry of the list left out).
    const std::optional<std::vector<HatDropInfo>>& HatDropInfos() const override { return m_hatDropInfos; }
    // The list as it was given: a null entry stays absent (for the validation).
    const std::optional<std::vector<std::optional<HatDropInfo>>>& HatDropInfoEntries() const {
        return m_hatDropInfoEntries;
    }
    // The entries are copied from value before it is moved into m_hatDropInfos; the other order
    // would copy from a moved-from list. A list set this way has no null entries, so both forms
    // have the same length.
    void SetHatDropInfos(std::optional<std::vector<HatDropInfo>> value) {
        m_hatDropInfoEntries.reset();
        if (value) m_hatDropInfoEntries.emplace(value->begin(), value->end());
        m_hatDropInfos = std::move(value);
    }
    // The plain list is derived from the entries, so it has to be rebuilt whenever they change.
    // For [A, null, B] the entries keep three elements and HatDropInfos gives A and B, which means
    // an index into one isn't valid for the other.
    void SetHatDropInfoEntries(std::optional<std::vector<std::optional<HatDropInfo>>> value) {
        m_hatDropInfoEntries = std::move(value);
        KeepPresentHatDrops();
    }
    float TemporaryMultiplier() const override { return m_temporaryMultiplier; }
    void SetTemporaryMultiplier(float value) { m_temporaryMultiplier = value; }
    const std::string& HatSetId() const override { return m_hatSetId; }
    void SetHatSetId(std::string value) { m_hatSetId = std::move(value); }
    const std::optional<Events::HatDuplicationInfo>& HatDuplicationInfo() const override {
        return m_hatDuplicationInfo;
    }
    // The type is written with Events:: because inside this class the plain name
    // HatDuplicationInfo finds the getter.
    void SetHatDuplicationInfo(std::optional<Events::HatDuplicationInfo> value) {
        m_hatDuplicationInfo = std::move(value);
    }
    const std::string& TOFDataDrivenConfigId() const override { return m_tofDataDrivenConfigId; }
    void SetTOFDataDrivenConfigId(std::string value) { m_tofDataDrivenConfigId = std::move(value); }

    // Has its own name and no base call: a configuration class calls it after its main base's
    // JsonFields to add these five keys.
    template <class V, class Self>
    static void TOFJsonFields(V& v, Self& s) {
        // Visits the entries, not the filtered list, so null entries survive being read and
        // written again.
        v("HatDropInfos", s.m_hatDropInfoEntries);
        if constexpr (!std::is_const_v<Self>) s.KeepPresentHatDrops();  // after a read
        v("TemporaryMultiplier", s.m_temporaryMultiplier);
        v("HatSetId", s.m_hatSetId);
        v("HatDuplicationInfo", s.m_hatDuplicationInfo);
        v("TOFDataDrivenConfigId", s.m_tofDataDrivenConfigId);
    }

protected:
    // Protected, as this is only a part of a configuration. The argument lets each kind choose the
    // config id it starts with; without one it is empty.
    explicit TOFCostumeEventMembers(std::string tofDataDrivenConfigId = {})
        : m_tofDataDrivenConfigId(std::move(tofDataDrivenConfigId)) {}

private:
    // Keeps absent and empty apart: no entries list gives no plain list, while an empty list or
    // [null] gives a plain list with no elements. Resetting first drops the earlier result, so
    // repeated calls don't add up.
    void KeepPresentHatDrops() {
        m_hatDropInfos.reset();
        if (!m_hatDropInfoEntries) return;
        m_hatDropInfos.emplace();
        for (const std::optional<HatDropInfo>& entry : *m_hatDropInfoEntries)
            if (entry) m_hatDropInfos->push_back(*entry);
    }

    std::optional<std::vector<std::optional<HatDropInfo>>> m_hatDropInfoEntries;
    std::optional<std::vector<HatDropInfo>> m_hatDropInfos;
    float m_temporaryMultiplier = 0.0f;
    std::string m_hatSetId;
    std::optional<Events::HatDuplicationInfo> m_hatDuplicationInfo;
    std::string m_tofDataDrivenConfigId;
};

// Joins the board and replay settings with the shared costume members. The contracts are inherited
// virtually, so both sides meet in one IEventConfiguration, and GetRewards comes from the board
// side.
class GameplayTOFCostumeEventConfiguration : public ReplayableGameplayEventConfiguration,
                                             public TOFCostumeEventMembers {
public:
    // Starts with the config id "default", which holds until a read or the setter replaces it.
    GameplayTOFCostumeEventConfiguration() : TOFCostumeEventMembers("default") {}

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        ReplayableGameplayEventConfiguration::JsonFields(v, s);
        TOFCostumeEventMembers::TOFJsonFields(v, s);
    }
};
// Follows the finished class, as for the other concrete configurations here. The two abstract
// bases have no such line; their fields are reached through the derived JsonFields.
TEZRA_JSON_RECORD(GameplayTOFCostumeEventConfiguration);

// One temporary multiplier per costume evolution tier.
class GameplayTOFEvolutionEventConfiguration final : public GameplayTOFCostumeEventConfiguration {
public:
    // These three come on top of the inherited TemporaryMultiplier, which keeps its own key. All
    // four start at 0, not at a neutral 1.
    float BasicTemporaryMultiplier = 0.0f;
    float UpgradedTemporaryMultiplier = 0.0f;
    float FinalTemporaryMultiplier = 0.0f;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        GameplayTOFCostumeEventConfiguration::JsonFields(v, s);
        v("BasicTemporaryMultiplier", s.BasicTemporaryMultiplier);
        v("UpgradedTemporaryMultiplier", s.UpgradedTemporaryMultiplier);
        v("FinalTemporaryMultiplier", s.FinalTemporaryMultiplier);
    }
};
TEZRA_JSON_RECORD(GameplayTOFEvolutionEventConfiguration);

// Meets ICostumeEventConfiguration directly, without the drop list, multiplier and duplication
// settings of the Tower of Fortune kinds. Code that needs just HatSetId can take that contract and
// handle both.
class GameplayCostumeEventConfiguration final : public ReplayableGameplayEventConfiguration,
                                                public virtual ICostumeEventConfiguration {
public:
    const std::string& HatSetId() const override { return m_hatSetId; }
    void SetHatSetId(std::string value) { m_hatSetId = std::move(value); }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        ReplayableGameplayEventConfiguration::JsonFields(v, s);
        v("HatSetId", s.m_hatSetId);
    }

private:
    std::string m_hatSetId;
};
TEZRA_JSON_RECORD(GameplayCostumeEventConfiguration);

class GameplaySingleBirdEventConfiguration : public ReplayableGameplayEventConfiguration {
public:
    std::string BirdIdentifier;
    int32_t BirdCount = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        ReplayableGameplayEventConfiguration::JsonFields(v, s);
        v("BirdIdentifier", s.BirdIdentifier);
        v("BirdCount", s.BirdCount);
    }
};
TEZRA_JSON_RECORD(GameplaySingleBirdEventConfiguration);

// Extends the single-bird event, so BirdIdentifier and BirdCount are visited before the three keys
// added here.
class GamePlayFeatherMeterEventConfiguration final : public GameplaySingleBirdEventConfiguration {
public:
    int32_t MinimumSagaLevel = 0;
    // GetRewards isn't overridden in this class, so its result covers the tiles' rewards and not
    // these.
    std::vector<Rewards::Reward> BonusRewards;
    int32_t MeterRequirement = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        GameplaySingleBirdEventConfiguration::JsonFields(v, s);
        v("MinimumSagaLevel", s.MinimumSagaLevel);
        v("BonusRewards", s.BonusRewards);
        v("MeterRequirement", s.MeterRequirement);
    }
};
TEZRA_JSON_RECORD(GamePlayFeatherMeterEventConfiguration);

class GameplayGuestBirdsEventConfiguration final : public ReplayableGameplayEventConfiguration {
public:
    // Per tile, the bird card ids to repeat; absent when the configuration names none.
    std::optional<std::vector<std::vector<std::string>>> BirdCardsToRepeat;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        ReplayableGameplayEventConfiguration::JsonFields(v, s);
        v("BirdCardsToRepeat", s.BirdCardsToRepeat);
    }
};
TEZRA_JSON_RECORD(GameplayGuestBirdsEventConfiguration);

// Derives from the board base directly, so it has no skip-cooldown keys. It declares its own
// BirdIdentifier and BirdCount and isn't a GameplaySingleBirdEventConfiguration; a cast to that
// type won't find it.
class GameplayGoldenPigEventConfiguration final : public GameplayEventConfiguration {
public:
    std::string BirdIdentifier;
    int32_t BirdCount = 0;
    bool IsBirdSwitchEnabled = false;
    std::vector<int32_t> BirdSwitchPriceTier;
    bool TotallyFreeEntry = false;
    int32_t FreeEntryCount = 0;
    std::vector<int32_t> FreeEntryPriceTier;
    // Separate from the board: the inherited GetRewards reports the tiles' rewards without this
    // panel.
    std::vector<Rewards::Reward> RewardPanel;
    std::vector<int32_t> RedrawCardCostSequence;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        GameplayEventConfiguration::JsonFields(v, s);
        v("BirdIdentifier", s.BirdIdentifier);
        v("BirdCount", s.BirdCount);
        v("IsBirdSwitchEnabled", s.IsBirdSwitchEnabled);
        v("BirdSwitchPriceTier", s.BirdSwitchPriceTier);
        v("TotallyFreeEntry", s.TotallyFreeEntry);
        v("FreeEntryCount", s.FreeEntryCount);
        v("FreeEntryPriceTier", s.FreeEntryPriceTier);
        v("RewardPanel", s.RewardPanel);
        v("RedrawCardCostSequence", s.RedrawCardCostSequence);
    }
};
TEZRA_JSON_RECORD(GameplayGoldenPigEventConfiguration);

// IRunModifierEvent doesn't extend IEventConfiguration, so code holding a general configuration
// needs a dynamic_cast to reach the modifiers.
class TenthAnniversaryEventConfiguration final : public GameplayEventConfiguration, public virtual IRunModifierEvent {
public:
    // Returns a reference to the member, not a copy. It lasts as long as the configuration, and
    // SetRunModifiers changes what it shows and invalidates references to single modifiers.
    const RunModifierList& RunModifiers() const override { return m_runModifiers; }
    void SetRunModifiers(RunModifierList value) { m_runModifiers = std::move(value); }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        GameplayEventConfiguration::JsonFields(v, s);
        v("RunModifiers", s.m_runModifiers);
    }

private:
    RunModifierList m_runModifiers;
};
TEZRA_JSON_RECORD(TenthAnniversaryEventConfiguration);

}  // namespace Brask::Tezra::GameServer::Common::Models::Events
