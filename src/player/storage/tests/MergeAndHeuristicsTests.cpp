/*
 * Tests how two copies of a player's data, one from the device and one from remote storage, are
 * compared and reduced to one. The first tests score pairs of copies with weighted evaluators,
 * where a negative value speaks for the first copy (A, local) and a positive one for the second
 * (B, remote). The merge chain tests then feed such pairs through the fixed rules and the scoring,
 * and check the chosen copy, the source and the reason text. After that come the popup, which can
 * hold a result back until the player presses a side, and the older section-by-section merge. The
 * helpers at the top build the copies, so their pig counts, sequence numbers and secrets decide
 * which rule a test reaches.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "player/document/PlayerData.h"
#include "player/sections/flock/cards/CardSpecification.h"
#include "player/storage/PlayerDataHeuristics.h"
#include "player/storage/PlayerDataMerge.h"
#include "player/storage/tests/StorageTestSupport.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Player::Storage {
namespace {

using Commons::Logging::Testing::FakeDebugLogger;
using Config = PlayerDataHeuristicsConfiguration;

// The sequence number is reached by incrementing, so `sequence` 0 leaves a new document's number
// alone. Sequence and secret together identify a copy: two copies with the same pair count as the
// same one even when their pig counts differ, so tests that need distinct copies must pass
// different values.
std::shared_ptr<PlayerData> WithProgress(int32_t pigs, int32_t sequence = 1, int32_t secret = 1) {
    auto data = std::make_shared<PlayerData>();
    data->PlayerProgress->PigsPopped = pigs;
    for (int32_t i = 0; i < sequence; ++i) data->Metadata->IncrementLocalSequenceNumber();
    data->Metadata->SetNewLocalSecret(secret);
    return data;
}

// The levels get distinct IDs (L0, L1, ...) with three stars each, so one call moves both the star
// rank and the level progress.
void AddLevels(PlayerData& data, int count) {
    for (int i = 0; i < count; ++i) {
        auto score = std::make_shared<LevelScore>();
        score->LevelID = "L" + std::to_string(i);
        score->Stars = 3;
        data.PlayerProgress->NewLevelScores.Add(score);
    }
}

void AddFeat(PlayerData& data, int32_t tier) {
    Progression::PersistentFeatData feat;
    feat.CurrentTierIndex = tier;
    data.FeatsData->Feats.push_back(feat);
}

// A copy with more loyalty (A) against one ahead on stars, levels and feats (B).
std::pair<std::shared_ptr<PlayerData>, std::shared_ptr<PlayerData>> LoyalAgainstProgressed() {
    // Equal pig counts keep that evaluator at 0. The sequence numbers and secrets differ so that,
    // in the merge chain, the copies are not taken for the same one and the decision falls to the
    // heuristics.
    auto a = WithProgress(10, 3, 11);
    auto b = WithProgress(10, 4, 22);
    a->LoyaltyData->LoyaltyPoints = 30;
    AddLevels(*b, 2);
    AddFeat(*b, 2);
    return {a, b};
}

// Without a configuration the default one is used. No dependencies are passed, so a test that
// needs costume tiers has to build its own heuristics.
std::shared_ptr<PlayerDataHeuristics> DefaultHeuristics(std::shared_ptr<Config> config = nullptr) {
    return std::make_shared<PlayerDataHeuristics>(config ? config : std::make_shared<Config>(),
                                                  std::vector<HeuristicDependency>{});
}

TEST(PlayerDataHeuristics, DefaultEvaluatorsWeighLoyaltyAgainstProgress) {
    auto [a, b] = LoyalAgainstProgressed();
    auto heuristics = DefaultHeuristics();
    ASSERT_EQ(heuristics->EvaluatorCount(), 8u);
    const PlayerDataHeuristicInfo info = heuristics->Evaluate(*a, *b);
    std::map<std::string, int32_t> values;
    for (const auto& entry : info.AllEntries()) values[entry.Id] = entry.HeuristicValue;
    // The sign names the side and the size is the evaluator's weight: loyalty gives 100 to A,
    // while stars, levels and feats give 10 each to B. The result is B minus A, 30 - 100 = -70,
    // which means A is taken.
    EXPECT_EQ(values["LoyaltyPoints"], -100);
    EXPECT_EQ(values["StarRank"], 10);
    EXPECT_EQ(values["LevelProgress"], 10);
    EXPECT_EQ(values["FeatProgress"], 10);
    EXPECT_EQ(values["PigsPopped"], 0);
    EXPECT_EQ(info.TotalHeuristicValueA(), 100);
    EXPECT_EQ(info.TotalHeuristicValueB(), 30);
    EXPECT_TRUE(info.IsThisResultImportantEnoughToCareAbout());
    EXPECT_EQ(info.GetHeuristicResult(), -70);
    EXPECT_EQ(info.AllEntries().front().Id, "LoyaltyPoints");
    EXPECT_EQ(info.AllEntries().front().MessageA, "TODO More loyal");
    EXPECT_EQ(info.AllEntries().front().MessageB, "TODO Less loyal");
}

TEST(PlayerDataHeuristics, ClosestLog10ComparesOrdersOfMagnitude) {
    auto config = std::make_shared<Config>();
    // This strategy ignores differences smaller than the leading digit of the greater total, so
    // close scores count as a tie.
    config->ComparisonStrategy = Config::HeuristicComparisonStrategy::ClosestLog10;
    struct Case {
        int32_t a, b;
        int64_t result;
    };
    // The rows agree with dividing both totals by the largest power of ten not above the greater
    // one, dropping the remainder. 250 and 490 become 2 and 4, which gives 2; 120 and 190 both
    // become 1, which gives 0; 100 and 30 become 1 and 0, which gives -1.
    for (const Case& c : {Case{100, 30, -1}, Case{120, 190, 0}, Case{0, 5, 5}, Case{0, 10, 1}, Case{250, 490, 2}}) {
        // The total of A is negated because an entry belongs to A by being negative. A zero total
        // makes an entry that counts for neither side.
        std::vector<PlayerDataHeuristicEntry> entries{{"x", -c.a, 1, "", ""}, {"y", c.b, 2, "", ""}};
        EXPECT_EQ(PlayerDataHeuristicInfo(entries, config).GetHeuristicResult(), c.result) << c.a << " vs " << c.b;
    }
}

TEST(PlayerDataHeuristics, TopMismatchesPerSideInPriorityOrder) {
    std::vector<PlayerDataHeuristicEntry> entries{
        {"c", -1, 4, "", ""}, {"a", -1, 2, "", ""}, {"b", -1, 3, "", ""}, {"even", 0, 1, "", ""}};
    // The lower priority number comes first, whatever the order of the input. With a limit of 2,
    // "a" (2) and "b" (3) stay and "c" (4) is dropped. "even" has the lowest number but is left
    // out because its value of 0 is no mismatch.
    const PlayerDataHeuristicInfo info(entries, std::make_shared<Config>());
    const auto pair = info.GetTopPriorityMismatchingEntries(2);
    ASSERT_EQ(pair.EntriesA.size(), 2u);
    EXPECT_EQ(pair.EntriesA[0].Id, "a");
    EXPECT_EQ(pair.EntriesA[1].Id, "b");
    EXPECT_TRUE(pair.EntriesB.empty());
    EXPECT_TRUE(info.GetTopPriorityMismatchingEntries(0).EntriesA.empty());
    EXPECT_FALSE(PlayerDataHeuristicInfo({}, std::make_shared<Config>()).IsThisResultImportantEnoughToCareAbout());
}

TEST(PlayerDataHeuristics, UnknownIdentifiersAndMissingDependenciesAreLogged) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    auto config = std::make_shared<Config>();
    // An unknown identifier is dropped, but an evaluator without its dependency still counts, and
    // so does a repeated one: four entries leave three evaluators.
    config->Evaluators = {{"Nonsense", 1, 1}, {"Costume", 3, 10}, {"PigsPopped", 2, 5}, {"PigsPopped", 4, 5}};
    auto logger = std::make_shared<FakeDebugLogger>();
    PlayerDataHeuristics heuristics(config, {}, logger);
    EXPECT_EQ(heuristics.EvaluatorCount(), 3u);
    EXPECT_TRUE(logger->HasError("[PlayerDataHeuristics] No implementation available for: Nonsense"));
    EXPECT_TRUE(logger->HasError("[PlayerDataHeuristics] Could not find dependency for Costume: CostumeConfiguration"));
    auto a = WithProgress(3);
    auto b = WithProgress(9);
    const auto info = heuristics.Evaluate(*a, *b);
    // Nine pigs against three give B a weight of 5 from each of the two PigsPopped entries.
    EXPECT_EQ(info.TotalHeuristicValueB(), 10) << "the same identifier twice votes twice";
}

TEST(CostumeScore, MultipliersByTierRoundHalfToEven) {
    auto config = std::make_shared<CostumeScoreConfiguration>();
    // "untiered" names a tier that the table below does not have, to show that such a costume
    // falls back to a multiplier of 1.
    config->ReleasedCostumesFallback = {{"half", "Common"}, {"double", "Epic"}, {"untiered", "Nowhere"}};
    config->Tiers = {{"Common", 0.5f}, {"Epic", 2.0f}};
    auto parts = [](std::vector<std::string> sets) {
        Costumes::PersistentCostumeData data;
        for (auto& set : sets)
            data.OwnedParts.emplace_back(set, "DarEzid", 1,
                                         GameServer::Common::Models::Costumes::CostumeEvolutionTier::Basic);
        return data;
    };
    // Both halves land on the even neighbour: 3 * 0.5 = 1.5 goes up to 2 and 5 * 0.5 = 2.5 goes
    // down to 2. Rounding half away from zero would give 3 for the second.
    EXPECT_EQ(CostumeScore(config.get(), parts({"half", "half", "half"})), 2);                  // 1.5
    EXPECT_EQ(CostumeScore(config.get(), parts({"half", "half", "half", "half", "half"})), 2);  // 2.5
    // 2 for the Epic part, then 1 each for a set that is not listed and a set whose tier is not
    // listed.
    EXPECT_EQ(CostumeScore(config.get(), parts({"double", "unknown", "untiered"})), 4);
    // Without a configuration each part counts 1.
    EXPECT_EQ(CostumeScore(nullptr, parts({"half", "half"})), 2);

    auto a = WithProgress(1);
    auto b = WithProgress(1);
    // The evaluator compares rounded scores: one Epic part gives 2 and three Common parts give
    // 1.5, rounded to 2. Compared before rounding, A would be ahead.
    a->CostumeData->OwnedParts = parts({"double"}).OwnedParts;
    b->CostumeData->OwnedParts = parts({"half", "half", "half"}).OwnedParts;
    PlayerDataHeuristics heuristics(
        [] {
            auto c = std::make_shared<Config>();
            c->Evaluators = {{"Costume", 3, 10}};
            return c;
        }(),
        {HeuristicDependency::Of<CostumeScoreConfiguration>(config)});
    EXPECT_EQ(heuristics.Evaluate(*a, *b).AllEntries().at(0).HeuristicValue, 0) << "2 against 2";
}

// The rules, with the default configuration unless a case changes it.
TEST(MergeChain, EachRuleDecidesInItsTurn) {
    struct Case {
        const char* name;
        // A function rather than a finished pair, so the documents are built only when the case
        // runs.
        std::function<std::pair<std::shared_ptr<PlayerData>, std::shared_ptr<PlayerData>>()> copies;
        PlayerDataMergeContext context;
        PlayerDataMergeSource source;
        bool remoteChosen;
        std::string reason;
    };
    // The transition needs this context: two different player ids and a network attached to the
    // local player. The remote copy then wins although it has fewer pigs popped, 1 against 5.
    PlayerDataMergeContext switched;
    switched.LocalPlayerId = "A";
    switched.RemotePlayerId = "B";
    switched.LocalPlayerAttachedNetworks = std::vector<int32_t>{3};
    // A copy with no pigs popped counts as empty even with a sequence number of 3, as "both empty"
    // shows. "same as remote" gives both sides sequence 4 and secret 9, so 30 against 31 pigs does
    // not matter.
    const std::vector<Case> cases{
        {"transition", [] { return std::make_pair(WithProgress(5), WithProgress(1)); }, switched,
         PlayerDataMergeSource::Remote_TransitionFromNetworkAttachedSession, true,
         "Transition from network attached session"},
        {"forced remote",
         [] {
             // The remote sequence number, 7, is above its own force number, 5, and that outweighs
             // the 9 pigs against 1 that favour the local copy.
             auto local = WithProgress(9, 4);
             auto remote = WithProgress(1, 7);
             remote->Metadata->ForceSequenceNumber = 5;
             return std::make_pair(local, remote);
         },
         {},
         PlayerDataMergeSource::Remote_ForcedRemote,
         true,
         "Forcing player data to remote: 7 > 5"},
        {"forced local",
         [] {
             // The mirror image: the local number 6 is above its force number 5, so the local copy
             // stays although the remote one has more progress.
             auto local = WithProgress(1, 6);
             auto remote = WithProgress(9, 2);
             local->Metadata->ForceSequenceNumber = 5;
             return std::make_pair(local, remote);
         },
         {},
         PlayerDataMergeSource::Local_ForcedLocal,
         false,
         "Forcing player data to local: 6 > 5"},
        {"new install",
         [] { return std::make_pair(WithProgress(0, 0), WithProgress(30)); },
         {},
         PlayerDataMergeSource::Remote_LocalIsDefault,
         true,
         "localPlayerData is empty and remotePlayerData has progress"},
        {"offline",
         [] { return std::make_pair(WithProgress(30), std::make_shared<PlayerData>()); },
         {},
         PlayerDataMergeSource::Local_RemoteEmpty,
         false,
         "remotePlayerData is empty"},
        {"both empty",
         [] { return std::make_pair(WithProgress(0, 0), WithProgress(0, 3)); },
         {},
         PlayerDataMergeSource::Local_BothEmpty,
         false,
         "localPlayerData is empty, but so is remotePlayerData"},
        {"same as remote",
         [] { return std::make_pair(WithProgress(30, 4, 9), WithProgress(31, 4, 9)); },
         {},
         PlayerDataMergeSource::Local_SameAsRemote,
         false,
         "localPlayerData is the same as remotePlayerData, but did not save LastSeenRemote"},
        {"last seen",
         [] {
             // The local copy records this remote as the last one it saw, so it already builds on
             // it and stays, even though the remote has one more pig.
             auto local = WithProgress(30, 5, 1);
             auto remote = WithProgress(31, 3, 2);
             local->Metadata->SetLastSeenRemote(remote->Metadata->Local());
             return std::make_pair(local, remote);
         },
         {},
         PlayerDataMergeSource::Local_LastSeenIsRemote,
         false,
         "localPlayerData.Metadata.LastSeenRemote == remotePlayerData"},
        {"synced",
         [] {
             // Marked as its own last seen remote, the local copy has nothing the cloud lacks, so
             // a different remote copy with progress can replace it.
             auto local = WithProgress(30, 5, 1);
             local->Metadata->SetThisAsLastSeenRemote();
             return std::make_pair(local, WithProgress(31, 6, 2));
         },
         {},
         PlayerDataMergeSource::Remote_LocalIsSynced,
         true,
         "localPlayerData.IsLocalSynchronizedWithCloud and remotePlayerData.HasProgress"},
        {"heuristics",
         [] { return LoyalAgainstProgressed(); },
         {},
         PlayerDataMergeSource::Local_Heuristics,
         false,
         "Heuristics < 0, Take local: -70"},
        {"nothing important",
         [] { return std::make_pair(WithProgress(30, 5, 1), WithProgress(30, 6, 2)); },
         {},
         PlayerDataMergeSource::Local_HeuristicsNoImportant,
         false,
         "Heuristics showed 0, but there were no important differences. Take local"},
    };
    auto heuristics = DefaultHeuristics();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto [local, remote] = c.copies();
        const auto outcome =
            PlayerDataMergeResolverWithFallback::GetAutoResolvedPlayerData(local, remote, *heuristics, c.context);
        EXPECT_EQ(outcome.Source, c.source);
        // This compares pointers: the outcome must hand back one of the two documents passed in,
        // not an equal copy.
        EXPECT_EQ(outcome.SelectedPlayerData, c.remoteChosen ? remote : local);
        EXPECT_EQ(outcome.Reason, c.reason);
    }
}

TEST(MergeChain, HeuristicDifferencesAndTheLastPlayedEntry) {
    auto heuristics = DefaultHeuristics();
    auto [a, b] = LoyalAgainstProgressed();
    auto outcome = PlayerDataMergeResolverWithFallback::GetAutoResolvedPlayerData(a, b, *heuristics, {});
    // B is ahead on stars, levels and feats, but at most two entries are kept for a side.
    EXPECT_EQ(outcome.MismatchPairs.EntriesA.size(), 1u);
    EXPECT_EQ(outcome.MismatchPairs.EntriesB.size(), 2u) << "two differences: no LastPlayed entry";

    auto local = WithProgress(30, 5, 1);
    auto remote = WithProgress(31, 6, 2);
    // The pig count is the only scored difference here, so B gets one entry. The later save date
    // makes the remote copy the "newer" one in the LastPlayed entry, which fills side A and has a
    // value of 0, so it does not sway the result.
    remote->Metadata->SetLastSaveDate(Runtime::DateTime(2030, 1, 1));
    outcome = PlayerDataMergeResolverWithFallback::GetAutoResolvedPlayerData(local, remote, *heuristics, {});
    ASSERT_EQ(outcome.MismatchPairs.EntriesB.size(), 1u);
    ASSERT_EQ(outcome.MismatchPairs.EntriesA.size(), 1u);
    EXPECT_EQ(outcome.MismatchPairs.EntriesA[0].Id, "LastPlayed");
    EXPECT_EQ(outcome.MismatchPairs.EntriesA[0].MessageA, "older");
    EXPECT_EQ(outcome.MismatchPairs.EntriesA[0].MessageB, "newer");

    const PlayerDataMergeOccurredEventArgs args(outcome, {});
    // The ordered type keeps the keys as they were written. The plain json type sorts them, and
    // the dump below would then begin with HeuristicValue instead of Id.
    const auto json = nlohmann::ordered_json::parse(args.MismatchPairsJson);
    EXPECT_EQ(json.begin().key(), "EntriesA");
    EXPECT_EQ(json["EntriesA"][0].dump(),
              R"({"Id":"LastPlayed","HeuristicValue":0,"Priority":0,"MessageA":"older","MessageB":"newer"})");
    EXPECT_EQ(outcome.Source, PlayerDataMergeSource::Remote_Heuristics) << "one more pig popped";
    EXPECT_TRUE(args.UsedRemote);
    // The number and the date are those of the chosen copy, here the remote one with six
    // increments.
    EXPECT_EQ(args.SequenceNumber, "6");
    EXPECT_EQ(args.LastSaveDate, "01/01/2030 00:00:00");
    EXPECT_TRUE(PlayerDataMergeOccurredEventArgs(PlayerDataMergeOutcome{}, {}).MismatchPairsJson.empty());
}

// Stands in for the dialog: showing it only stores the outcome and the callback, so a test can
// check that nothing is decided before the player answers.
class RecordingPopup final : public IPlayerDataResolverPopup {
public:
    void Show(PlayerDataMergeOutcome outcome, MergeDoneCallback onDone, bool) override {
        shown.push_back(outcome);
        pending = std::move(onDone);
    }
    // Answers the latest prompt, so a Show must have come first. The chosen side is set on a copy,
    // which leaves the recorded outcome as it was shown.
    void Press(bool remote) {
        auto outcome = shown.back();
        outcome.SelectedPlayerData = remote ? outcome.RemotePlayerData : outcome.LocalPlayerData;
        pending(outcome);
    }
    std::vector<PlayerDataMergeOutcome> shown;
    MergeDoneCallback pending;
};

TEST(MergeResolver, ThePopupDecidesUnderAlwaysShowPromptAndWhenUndecided) {
    PlayerDataMergeResolverWithFallback resolver;
    // Resolving before Initialize throws, and the callback must not run.
    EXPECT_THROW(resolver.Resolve(WithProgress(1), WithProgress(1), [](PlayerDataMergeOutcome) { FAIL(); }, {}),
                 Runtime::InvalidOperationException);

    auto popup = std::make_shared<RecordingPopup>();
    auto config = std::make_shared<Config>();
    config->AlwaysShowPrompt = true;
    resolver.Initialize(std::make_shared<PopupPlayerDataMergeResolver>(popup), DefaultHeuristics(config));
    std::optional<PlayerDataMergeOutcome> done;
    auto local = WithProgress(30);
    auto remote = std::make_shared<PlayerData>();
    resolver.Resolve(local, remote, [&](PlayerDataMergeOutcome o) { done = o; }, {});
    ASSERT_FALSE(done);
    ASSERT_EQ(popup->shown.size(), 1u);
    // The rules have already settled on the local copy because the remote is empty, but
    // AlwaysShowPrompt still asks. The player's press then overrides that choice, even in favour
    // of the empty copy.
    EXPECT_EQ(popup->shown[0].Source, PlayerDataMergeSource::Local_RemoteEmpty);
    popup->Press(true);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->SelectedPlayerData, remote);

    // Heuristics off: no legacy merge, undecided cases wait for the player.
    resolver.Initialize(std::make_shared<PopupPlayerDataMergeResolver>(popup),
                        std::make_shared<NullPlayerDataHeuristics>());
    // Clears the answer of the first prompt, which would otherwise look like a decision for the
    // second.
    done.reset();
    resolver.Resolve(WithProgress(30, 5, 1), WithProgress(31, 6, 2), [&](PlayerDataMergeOutcome o) { done = o; }, {});
    EXPECT_FALSE(done);
    // The default heuristics would take the remote copy here for its one extra pig. With none to
    // vote, no rule applies and the prompt is shown with an unknown source.
    EXPECT_EQ(popup->shown.back().Source, PlayerDataMergeSource::Unknown);
}

TEST(LegacyMerge, StartsFromTheDeviceCopyAndResolvesTheSharedSections) {
    auto local = WithProgress(30, 5, 1);
    // A field the section has no member for, to check that the merge carries unknown data over.
    local->SeasonPassData->UnknownData().Get()["Tier"] = 12;
    local->Metadata->Id = "device-lineage";
    local->Wallet->Gems = 40;
    local->PlayerProgress->Energy = 2;
    // This flag makes the device wallet win below: 40 gems stay and the cloud's 90 are neither
    // taken nor added.
    local->PlayerProgress->MergedWithCloud = true;
    auto cloud = std::make_shared<PlayerData>(nullptr, true, false);
    cloud->PlayerProgress->PigsPopped = 50;
    cloud->Wallet->Gems = 90;

    auto merged = LegacyMerge(local, cloud, {});
    ASSERT_NE(merged, local);
    EXPECT_EQ(merged->SeasonPassData->UnknownData().Get()["Tier"], 12);
    EXPECT_EQ(merged->Metadata->Id, "device-lineage");
    EXPECT_EQ(merged->Metadata->Local(), local->Metadata->Local());
    EXPECT_EQ(merged->Wallet->Gems, 40) << "merged before: the device wallet stays";
    EXPECT_EQ(merged->PlayerProgress->Energy, 2);
    // Sharing a section would let a later change to the merged document alter the local one as
    // well.
    EXPECT_NE(merged->SeasonPassData, local->SeasonPassData) << "the merged document has sections of its own";

    PlayerDataMergeContext facebookContext;
    facebookContext.IsFacebookMerge = true;
    auto facebook = LegacyMerge(local, cloud, facebookContext);
    EXPECT_TRUE(facebook->PlayerProgress->MergedWithCloud);

    // Set last, because the merges above use the same cloud object. With the flag the cloud
    // document itself is returned, with no new document and nothing from the device.
    cloud->PlayerProgress->ForceUseThisData = true;
    EXPECT_EQ(LegacyMerge(local, cloud, {}), cloud);
}

}  // namespace
}  // namespace Brask::Tezra::Player::Storage
