#pragma once
// What decides and shows the bootcamp's extra-card rewards: the day's bird of each daily source,
// the reward controller (whether an earned extra card can be granted, or what replaces it) and the
// extra-card sprites of "ExtraCard/ExtraCardSpriteConfiguration".
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/deck/ports/competitive/ExtraCardServices.h"
#include "player/document/FeatureUnlock.h"
#include "rewards/ports/competitive/CompetitiveRewards.h"
#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::Player {
class IPlayerUnlockedBirds;
}
namespace Brask::Tezra::Cards::ExtraCards {
class RuleBreakingCardIdentityProvider;
}

namespace Brask::Tezra::ScoreTournament {

class ExtraCardInventory;
using ExtraCardSource = GameServer::Common::Models::Rewards::ExtraCardSource;

class IDailyCardIdentityProvider {
public:
    virtual ~IDailyCardIdentityProvider() = default;
    // The bird of the day's extra card of a daily source.
    virtual std::string GetIdentityBySource(ExtraCardSource source) = 0;
};

// The day's birds are the rule-breaking ones: the weekday's core bird for the daily challenge, the
// rotation's guest bird for the Grunthar panic; none for another source.
class DailyCardIdentityProvider final : public IDailyCardIdentityProvider {
public:
    explicit DailyCardIdentityProvider(std::shared_ptr<Cards::ExtraCards::RuleBreakingCardIdentityProvider> identities);
    std::string GetIdentityBySource(ExtraCardSource source) override;

private:
    std::shared_ptr<Cards::ExtraCards::RuleBreakingCardIdentityProvider> m_identities;
};

class ExtraCardRewardController final : public Competitive::IExtraCardRewardController,
                                        public Competitive::IRuleBreakingExtraCardInventory {
public:
    static constexpr const char* InvalidDailySource = "GetDailyCardIdentity: invalid source type";

    struct Services {
        std::shared_ptr<Player::IPlayerUnlockedBirds> UnlockedBirds;
        std::shared_ptr<IDailyCardIdentityProvider> Identities;
        std::function<std::shared_ptr<Configuration::TweakDataConfiguration>()> TweakData;
        std::shared_ptr<ExtraCardInventory> Inventory;
        std::shared_ptr<Competitive::ITournamentInformationProvider> Tournament;
        // The feature unlocks (false while not known).
        std::function<bool(FeatureUnlock::FeatureUnlock feature)> IsFeatureUnlocked;
    };

    // ArgumentNullException for a missing service.
    explicit ExtraCardRewardController(Services services);

    bool IsFeatureUnlocked(FeatureUnlock::FeatureUnlock feature) override;
    // A clan battle's bird is the reward's "Identifier" (empty when absent or not text); a daily
    // source's the day's.
    std::string GetExtraCardIdentity(ExtraCardSource source, const Rewards::RewardData& rewardData) override;
    // ArgumentException InvalidDailySource for a source that is not daily.
    std::string GetDailyExtraCardIdentity(ExtraCardSource source);
    bool IsDailyAqbExtraCardRewardAvailable(ExtraCardSource source);
    // Never for a clan battle's card; else the bootcamp unlocked, the bird unlocked and the season on.
    bool IsAqbExtraCardRewardAvailable(ExtraCardSource source, const Rewards::RewardData& rewardData) override;
    bool IsReplaceableForDcGrxRuleBreakingEvent(ExtraCardSource) override { return false; }
    Rewards::RewardData GetAqbExtraCardRewardReplacement(ExtraCardSource source) override;
    void AddExtraCard(const std::string& birdIdentifier, ExtraCardSource source) override;
    void AddExtraCardRuleBreaking(const std::string& birdIdentifier, ExtraCardSource source) override;

private:
    bool IsAvailableFor(const std::string& bird);

    Services m_services;
};

struct ExtraCardSpriteItem {
    std::string BirdIdentifier;
    std::string SpriteKey;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("BirdIdentifier", s.BirdIdentifier);
        v("SpriteKey", s.SpriteKey);
    }
};
TEZRA_JSON_RECORD(ExtraCardSpriteItem);

struct ExtraCardSpriteConfiguration {
    static constexpr const char* kResourcePath = "ExtraCard/ExtraCardSpriteConfiguration";
    std::vector<ExtraCardSpriteItem> SpriteItems;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("SpriteItems", s.SpriteItems);
    }
};
TEZRA_JSON_RECORD(ExtraCardSpriteConfiguration);

// The index is built on first use and kept for the helper's life; a missing or unreadable asset
// gives an empty index (logged once).
class ExtraCardSpriteHelper final : public Competitive::IExtraCardSpriteHelper {
public:
    // The configuration's text; the located asset loader's by default. None: no asset.
    using LoadConfiguration = std::function<std::optional<std::string>()>;
    explicit ExtraCardSpriteHelper(LoadConfiguration load = {});
    // Empty, logged "Can't find an extra card sprite for identifier <id>. Please add it to
    // ExtraCard/ExtraCardSpriteConfiguration", for a bird without an entry.
    std::string GetSpriteNameByIdentifier(const std::string& identifier) override;

private:
    LoadConfiguration m_load;
    std::optional<std::unordered_map<std::string, std::string>> m_index;
};

}  // namespace Brask::Tezra::ScoreTournament
