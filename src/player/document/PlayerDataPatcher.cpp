/*
 * Updates a player document in place: it rebuilds level scores, pickups and card levels from
 * LastRunUnlocked and the level resources, moves old-form spells and scores into their new
 * collections, and repairs inconsistent values. PatchFreshlyReadDocument drives the steps, and
 * Patch runs inside it only when the app is newer than the stored version. The gated steps read
 * that stored version from the shared PlayerProgress, so it is overwritten last. Removal of
 * duplicate cards stands apart and is not part of that run.
 */
#include "player/document/PlayerDataPatcher.h"

#include <algorithm>

#include "backend/VersionInformation.h"
#include "bootstrap/commons/logging/KXDebug.h"
#include "player/sections/saga/ILevelResources.h"
#include "player/sections/costumes/CostumePatcher.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "player/document/PlayerData.h"

namespace Brask::Tezra::Player {

namespace {

using Cards::CardSpecification;
using Cards::CardSpecificationCollection;

// Card creation for a pickup: a bird card the collection does not hold yet.
void CreateBirdCardAndAddToCollection(Cards::ICardProvider& cardProvider, const std::string& identifier,
                                      int32_t maximumLevel, CardSpecificationCollection& collection) {
    // The collection is searched by the identifier of the created card's template, not by the text
    // of the pickup. A spell adds nothing here, and a card already held keeps its level and
    // tokens.
    std::shared_ptr<Cards::Card> card = cardProvider.CreateCard(identifier, maximumLevel, 0);
    if (!card || card->CardTemplate().IsSpell) return;
    const std::string& name = card->CardTemplate().Identifier;
    if (collection.Find(name)) return;
    collection.Add(std::make_shared<CardSpecification>(name, card->Level()));
}

// The first card of the name counted least so far (the first such
// name on ties), or none while nothing was counted.
std::shared_ptr<CardSpecification> GetLowestLeveledCard(const Runtime::OrderedDictionary<std::string, int32_t>& tokens,
                                                        const CardSpecificationCollection& collection) {
    // With counts A 5, B 3 and C 3 the result is B, since C is not strictly below 3. The pointer
    // refers to a key inside tokens, which must not change while it is in use.
    const std::string* lowest = nullptr;
    int32_t lowestCount = 0;
    for (const auto& [name, count] : tokens) {
        if (lowest == nullptr || count < lowestCount) {
            lowest = &name;
            lowestCount = count;
        }
    }
    return lowest ? collection.Find(*lowest) : nullptr;
}

void ApplyPickup(PlayerData& document, Cards::ICardProvider& cardProvider, const std::string& levelId,
                 const Levels::LevelPickup& pickup, Runtime::OrderedDictionary<std::string, int32_t>& tokens) {
    PlayerProgress& progress = *document.PlayerProgress;
    std::shared_ptr<LevelScore> score = progress.GetLevelScoreByID(levelId);
    // A level without an entry in NewLevelScores gives nothing, so Patch can pass in levels the
    // player never scored in.
    if (!score) return;
    score->PickupCollected = true;
    const int32_t maximumLevel = progress.TotalCardLevelsCountDuringLastSession;
    switch (pickup.Type) {
        case Levels::LevelPickupType::Card:
            CreateBirdCardAndAddToCollection(cardProvider, pickup.Value, maximumLevel, *document.CardSpecCollection);
            break;
        case Levels::LevelPickupType::Spell: {
            std::shared_ptr<Cards::Card> card = cardProvider.CreateCard(pickup.Value, maximumLevel, 0);
            if (!card) break;
            const std::string& id = card->CardTemplate().Identifier;
            // A spell already unlocked is not granted again, so a second run over the same levels
            // adds no further copies.
            if (std::find(progress.UnlockedSpells.begin(), progress.UnlockedSpells.end(), id) !=
                progress.UnlockedSpells.end()) {
                break;
            }
            progress.UnlockedSpells.push_back(id);
            // A Count of 0 or less still gives one copy; a Count of 3 gives three.
            for (int32_t unit = 0; unit < std::max(pickup.Count, 1); ++unit)
                document.NewSpellCollection->AddSpell(id, 1);
            break;
        }
        case Levels::LevelPickupType::Arena:
            document.FTUEData->Properties.insert_or_assign("arenaEnabled", true);
            break;
        case Levels::LevelPickupType::Token: {
            // An empty Value means the card counted least in this run. While nothing has been
            // counted yet there is no such card, and the pickup has no effect.
            std::shared_ptr<CardSpecification> target = pickup.Value.empty()
                                                            ? GetLowestLeveledCard(tokens, *document.CardSpecCollection)
                                                            : document.CardSpecCollection->Find(pickup.Value);
            if (!target) break;
            // The dictionary holds this run's total per card, and the card is raised to that
            // total, not increased by it. With 20 tokens held and pickups of 10 and 15, the totals
            // are 10 and 25: the first leaves 20, the second sets 25. Tokens the player already
            // holds are therefore not counted twice.
            auto counted = tokens.find(target->CardTemplateName());
            const int32_t total = (counted == tokens.end() ? 0 : counted->second) + pickup.Count;
            tokens.insert_or_assign(target->CardTemplateName(), total);
            if (target->Tokens < total) target->Tokens = total;
            break;
        }
        case Levels::LevelPickupType::GuestBirdKey:
            CreateBirdCardAndAddToCollection(cardProvider, pickup.Value, maximumLevel, *document.GuestBirdCollection);
            break;
        default:
            break;
    }
}

}  // namespace

bool PlayerDataPatcher::IsStoredVersionOlderThan(const PlayerProgress& progress, std::string_view version) {
    auto stored = Backend::VersionInformation::TryParse(progress.ClientBundleVersionUsedInLastSave);
    auto other = Backend::VersionInformation::TryParse(version);
    return stored && other && Backend::VersionInformation::Compare(*stored, *other) < 0;
}

void PlayerDataPatcher::PatchFreshlyReadDocument(
    PlayerData& document, const std::string& appVersion, const Saga::ILevelResources& levelResources,
    Cards::ICardProvider& cardProvider, Costumes::ICostumePatcher& costumePatcher,
    const std::function<void(const std::string&, const std::string&)>& onPatched) {
    const std::string stored = document.PlayerProgress->ClientBundleVersionUsedInLastSave;
    if (Backend::VersionInformation::IsNewerVersionAvailable(stored, appVersion)) {
        if (onPatched) onPatched(stored, appVersion);
        Patch(document, levelResources, cardProvider, costumePatcher);
        // Needs the old stored version for its own test. Patch may have returned early, so this
        // step also reaches players without a level score.
        PerformExplicitVersionPatching(document);
    }
    // Both migrations also end Patch, but Patch may have been skipped or left early. After a
    // complete Patch the old forms are empty and these two calls do nothing.
    PerformSpellMigrationPatching(document);
    PerformLevelScoreMigrationPatching(*document.PlayerProgress);
    // Looks at the new spell and score collections, so it has to follow both migrations.
    PerformInvalidStatePatching(document);
    // Has to follow the repair above: a level raised there from 0 to 3 stars must be in the total,
    // because the total is stored only once.
    PerformHistoricalStarRankPatching(document);
    document.PlayerProgress->ClientBundleVersionUsedInLastSave = appVersion;
}

void PlayerDataPatcher::Patch(PlayerData& document, const Saga::ILevelResources& levelResources,
                              Cards::ICardProvider& cardProvider, Costumes::ICostumePatcher& costumePatcher) {
    PlayerProgress& progress = *document.PlayerProgress;
    // Stands before the early return below, so it also applies to a player without scores.
    PerformDailyQuestPatching(document);

    // The chapters become one flat list in the order the resources give them. LastRunUnlocked
    // counts along this list, so another order would mark other levels as completed.
    std::vector<Saga::LevelMetaData> levels;
    for (int32_t chapter : levelResources.GetChapters()) {
        for (Saga::LevelMetaData& level : levelResources.GetLevels(chapter).Levels) levels.push_back(std::move(level));
    }

    const auto hasOldScore = [&](const std::string& levelId) {
        return std::any_of(progress.LevelScores.begin(), progress.LevelScores.end(),
                           [&](const LevelScore& score) { return score.LevelID == levelId; });
    };
    if (progress.NewLevelScores.Count() == 0 && progress.LevelScores.empty()) {
        Commons::Logging::KXDebug::Log("No patching applied as player has no level score progress");
        return;
    }

    // The number of levels treated as unlocked, capped by the levels that exist: LastRunUnlocked
    // 40 with 30 levels gives 30. It can be 0 or negative, in which case the loop below fills
    // nothing.
    const int64_t n = std::min<int64_t>(progress.LastRunUnlocked, static_cast<int64_t>(levels.size()));
    progress.ChapterScreenPointPlayerIsAt = std::min(progress.ChapterScreenPointPlayerIsAt, progress.LastRunUnlocked);

    // Every level before the last unlocked one was completed.
    for (int64_t i = 0; i + 1 < n; ++i) {
        const std::string& id = levels[static_cast<size_t>(i)].ID;
        // With n = 5 the indexes 0 to 3 are visited, and index 4, the last unlocked level, is left
        // alone. A score in either the new or the old form is kept, and such a level does not
        // raise RunsCompleted.
        if (progress.ContainsLevelID(id) || hasOldScore(id)) continue;
        auto score = std::make_shared<LevelScore>();
        score->LevelID = id;
        score->Score = 1;
        score->Stars = 3;
        score->TimesCompleted = 1;
        progress.AddNewScore(score);
        ++progress.RunsCompleted;
    }

    // Added before the pickups are applied, so that a token pickup naming this card can find it.
    if (!document.CardSpecCollection->Find("DarEzid")) {
        document.CardSpecCollection->Add(std::make_shared<CardSpecification>("DarEzid", 1));
    }

    Runtime::OrderedDictionary<std::string, int32_t> tokens;
    // Without a usable unlock count all levels are scanned; ApplyPickup still ignores those
    // without a score.
    const size_t pickupLevels = n <= 0 ? levels.size() : static_cast<size_t>(n);
    for (size_t i = 0; i < pickupLevels; ++i) {
        for (const Levels::LevelPickup& pickup : levels[i].Pickups) {
            ApplyPickup(document, cardProvider, levels[i].ID, pickup, tokens);
        }
    }

    // Each card climbs until a level needs more tokens than it holds. If levels 1, 2 and 3 needed
    // 0, 10 and 30 tokens, a card with 25 would end at level 2. This relies on the token totals
    // set by the pickups above.
    for (const auto& cardSpec : document.CardSpecCollection->CardSpecifications()) {
        for (int32_t level = 1; level <= progress.TotalCardLevelsCountDuringLastSession; ++level) {
            const Cards::BirdLevelDescription description = cardProvider.GetBirdLevelDesc(level);
            if (description.Tokens > cardSpec->Tokens) break;
            cardSpec->Level = description.Level;
        }
    }

    // The score count includes the levels filled in above, so it has to be taken after that loop.
    if (IsStoredVersionOlderThan(progress, "2.13.0") && progress.NumberOfFreeRefillsUsed <= 2 &&
        progress.NewLevelScores.Count() > 35) {
        progress.NumberOfFreeRefillsUsed = 3;
    }

    costumePatcher.Patch(document);
    PerformSpellMigrationPatching(document);
    PerformLevelScoreMigrationPatching(progress);
    // The migration saves only when old scores existed. This call also writes the filled-in scores
    // and PickupCollected flags to the text in the other case.
    progress.NewLevelScores.SaveScoresToRawData();
}

void PlayerDataPatcher::PerformDailyQuestPatching(PlayerData& document) {
    PlayerProgress& progress = *document.PlayerProgress;
    if (IsStoredVersionOlderThan(progress, "2.12.0"))
        progress.TimeForNextDailyQuestsReset = PlayerProgress::DefaultDateText();
}

void PlayerDataPatcher::PerformExplicitVersionPatching(PlayerData& document) {
    if (IsStoredVersionOlderThan(*document.PlayerProgress, "2.8.0")) document.Wallet->SecondaryCurrency = 90;
}

void PlayerDataPatcher::PerformSpellMigrationPatching(PlayerData& document) {
    CardSpecificationCollection& old = *document.SpellCollection;
    if (old.CardSpecifications().empty()) return;
    for (const auto& cardSpec : old.CardSpecifications()) {
        // Each old entry becomes one copy, whatever its level or tokens. Clearing the old
        // collection afterwards keeps the next run from adding the copies again.
        document.NewSpellCollection->AddSpell(cardSpec->CardTemplateName(), 1);
    }
    old.Clear();
}

void PlayerDataPatcher::PerformLevelScoreMigrationPatching(PlayerProgress& progress) {
    if (progress.LevelScores.empty()) return;
    // Add ignores a level that the new collection already has, so the new score wins over the old
    // one. The text is saved before the old list is emptied.
    for (const LevelScore& score : progress.LevelScores)
        progress.NewLevelScores.Add(std::make_shared<LevelScore>(score));
    progress.NewLevelScores.SaveScoresToRawData();
    progress.LevelScores.clear();
}

void PlayerDataPatcher::PerformInvalidStatePatching(PlayerData& document) {
    PlayerProgress& progress = *document.PlayerProgress;
    for (const SpellEntry& spell : document.NewSpellCollection->Spells()) {
        if (std::find(progress.UnlockedSpells.begin(), progress.UnlockedSpells.end(), spell.Name) ==
            progress.UnlockedSpells.end()) {
            progress.UnlockedSpells.push_back(spell.Name);
        }
    }
    bool changed = false;
    for (const auto& score : progress.NewLevelScores.GetCollection()) {
        // Patch fills in completed levels with a score of 1 and 3 stars, so this pair with 0 stars
        // is brought to the same form.
        if (score->Score == 1 && score->Stars == 0) {
            score->Stars = 3;
            changed = true;
        }
    }
    if (changed) progress.NewLevelScores.SaveScoresToRawData();
}

void PlayerDataPatcher::PerformHistoricalStarRankPatching(PlayerData& document) {
    PlayerProgress& progress = *document.PlayerProgress;
    // The flag, not the value, tells whether the total was taken, so a stored total of 0 is not
    // calculated again.
    if (progress.HasStoredHistoricalStarsGained) return;
    progress.HasStoredHistoricalStarsGained = true;
    progress.HistoricalStarsGained = progress.RecalculateAndGetTotalStarCount();
}

void PlayerDataPatcher::RemoveDuplicateCardsCausedByCrossDeviceSyncing(PlayerData& document) {
    CardSpecificationCollection& collection = *document.CardSpecCollection;
    // Groups by name in order of first appearance.
    std::vector<std::vector<std::shared_ptr<CardSpecification>>> groups;
    for (const auto& cardSpec : collection.CardSpecifications()) {
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& members) {
            return members.front()->CardTemplateName() == cardSpec->CardTemplateName();
        });
        if (group == groups.end()) groups.push_back({cardSpec});
        else group->push_back(cardSpec);
    }
    for (const auto& group : groups) {
        if (group.size() < 2) continue;
        std::shared_ptr<CardSpecification> best = group.front();
        for (const auto& candidate : group) {
            // For level and token pairs (3, 10), (4, 2), (4, 7) and (4, 7) the third card is kept:
            // level decides first, and the strict comparison leaves the earlier of two equal cards
            // in place.
            if (candidate->Level > best->Level ||
                (candidate->Level == best->Level && candidate->Tokens > best->Tokens)) {
                best = candidate;
            }
        }
        // Removal waits until the grouping is complete. The groups hold their own pointers, so
        // this loop does not walk the collection it is changing.
        for (const auto& member : group) {
            if (member != best) collection.Remove(member);
        }
    }
}

}  // namespace Brask::Tezra::Player
