#pragma once
// Brings documents written by older app versions up to date right after they
// are read, before anything else uses them. Every patch works on the
// document in place. Version comparisons parse the stored version text each
// time; a text that is not a dotted version makes every "older than" test
// false, so only the version-gated patches are skipped.
//
// Threads: main thread only.

#include <functional>
#include <string>
#include <string_view>

class PlayerData;

namespace Brask::Tezra::Saga {
class ILevelResources;
}
namespace Brask::Tezra::Cards {
class ICardProvider;
}
namespace Brask::Tezra::Costumes {
class ICostumePatcher;
}

namespace Brask::Tezra::Player {

class PlayerProgress;

class PlayerDataPatcher final {
public:
    PlayerDataPatcher() = delete;

    // The whole run on a freshly read document: when appVersion is newer
    // than the stored ClientBundleVersionUsedInLastSave, onPatched(stored,
    // app) and then Patch and PerformExplicitVersionPatching; always the
    // spell, level-score, invalid-state and historical-stars patches; last,
    // the stored version becomes appVersion.
    static void PatchFreshlyReadDocument(PlayerData& document, const std::string& appVersion,
                                         const Saga::ILevelResources& levelResources,
                                         Cards::ICardProvider& cardProvider, Costumes::ICostumePatcher& costumePatcher,
                                         const std::function<void(const std::string&, const std::string&)>& onPatched);

    // The patches of documents from before today's level scores and cards:
    // completed levels, the starter card, pickups, card levels, free
    // refills, costumes and the two migrations.
    static void Patch(PlayerData& document, const Saga::ILevelResources& levelResources,
                      Cards::ICardProvider& cardProvider, Costumes::ICostumePatcher& costumePatcher);
    // Before 2.12.0: the daily quests reset at the next check.
    static void PerformDailyQuestPatching(PlayerData& document);
    // Before 2.8.0: 90 black pearls.
    static void PerformExplicitVersionPatching(PlayerData& document);
    // The spells of the old form move into the new spell collection.
    static void PerformSpellMigrationPatching(PlayerData& document);
    // The level scores of the old form move into the score text.
    static void PerformLevelScoreMigrationPatching(PlayerProgress& progress);
    // Spells held become unlocked; a score of 1 with no stars gets 3 stars.
    static void PerformInvalidStatePatching(PlayerData& document);
    // Once: the historical stars become the level stars plus the arena stars.
    static void PerformHistoricalStarRankPatching(PlayerData& document);
    // Keeps, per card name occurring more than once, the highest level (then
    // the most tokens, then the earliest) and removes the others.
    static void RemoveDuplicateCardsCausedByCrossDeviceSyncing(PlayerData& document);

    // Whether the stored version parses and is below the given one.
    static bool IsStoredVersionOlderThan(const PlayerProgress& progress, std::string_view version);
};

}  // namespace Brask::Tezra::Player
