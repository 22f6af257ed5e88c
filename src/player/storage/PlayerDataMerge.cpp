/*
 * Decides which player document survives when the device and cloud copies differ.
 * PlayerDataMergeResolverWithFallback runs an ordered list of rules, in which the first match
 * selects a copy and records a source and a reason. The later rules weigh progress through the
 * heuristics and then build a section-by-section merge. An undecided outcome, or any outcome when
 * the prompt is forced, goes to the fallback resolver, and otherwise the callback gets the result
 * directly. PlayerDataMergeOccurredEventArgs flattens the final outcome into plain event fields.
 */
#include "player/storage/PlayerDataMerge.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "player/document/ObjectConvert.h"
#include "player/document/PlayerData.h"
#include "player/document/PlayerDataPatcher.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Player::Storage {

namespace {

using Source = PlayerDataMergeSource;

// The sequence number of the copy's own save record. For the cloud document, Local() is therefore
// the cloud copy's record and not the device's.
int32_t Seq(const PlayerData& data) { return data.Metadata->Local().SequenceNumber; }

void Choose(PlayerDataMergeOutcome& outcome, const std::shared_ptr<PlayerData>& chosen, Source source,
            std::string reason) {
    // The pointer is shared, not cloned. PlayerDataMergeOccurredEventArgs later compares it with
    // RemotePlayerData to tell whether the cloud copy was used.
    outcome.SelectedPlayerData = chosen;
    outcome.Source = source;
    outcome.Reason = std::move(reason);
}

// Rule 10: true when it decided.
bool DecideByHeuristics(PlayerDataMergeOutcome& outcome, IPlayerDataHeuristics& heuristics,
                        const PlayerDataHeuristicsConfiguration& config) {
    // The device copy is passed as A and the cloud copy as B, so a negative result means the
    // device is ahead. Swapping them would reverse the choices below.
    PlayerData& local = *outcome.LocalPlayerData;
    PlayerData& remote = *outcome.RemotePlayerData;
    const PlayerDataHeuristicInfo info = heuristics.Evaluate(local, remote);
    const int64_t result = info.GetHeuristicResult();
    // Filled before any decision, so the pairs travel with the outcome even when the heuristics
    // settle it or a later rule takes over.
    outcome.MismatchPairs = info.GetTopPriorityMismatchingEntries(config.NumberOfMismatchesToShow);
    auto& pairs = outcome.MismatchPairs;
    if (config.AddLastPlayedDiffIfEmpty &&
        static_cast<int64_t>(pairs.EntriesA.size() + pairs.EntriesB.size()) < config.NumberOfMismatchesToShow) {
        // Equal save dates count the device copy as the newer one.
        const bool localIsNewer = !(local.Metadata->LastSaveDate() < remote.Metadata->LastSaveDate());
        PlayerDataHeuristicEntry lastPlayed;
        lastPlayed.Id = "LastPlayed";
        lastPlayed.MessageA = localIsNewer ? "newer" : "older";
        lastPlayed.MessageB = localIsNewer ? "older" : "newer";
        // One entry carries the texts for both copies, so it goes to EntriesA alone. Its value
        // stays 0, and it is added after the result was computed, so it does not influence the
        // choice. With two mismatches to show, one found entry leads to this addition and two do
        // not.
        pairs.EntriesA.push_back(std::move(lastPlayed));
    }
    if (result > 0) {
        Choose(outcome, outcome.RemotePlayerData, Source::Remote_Heuristics,
               "Heuristics > 0, Take remote: " + std::to_string(result));
        return true;
    }
    if (result < 0) {
        Choose(outcome, outcome.LocalPlayerData, Source::Local_Heuristics,
               "Heuristics < 0, Take local: " + std::to_string(result));
        return true;
    }
    // Reached with a result of 0. Opposing votes of 1 and 1 stay below a minimum of 10, so the
    // device copy is kept. Votes of 10 and 10 are important but balanced, and the function returns
    // false to let the next rule decide.
    if (!info.IsThisResultImportantEnoughToCareAbout()) {
        Choose(outcome, outcome.LocalPlayerData, Source::Local_HeuristicsNoImportant,
               "Heuristics showed 0, but there were no important differences. Take local");
        return true;
    }
    return false;
}

// Copies every section of `from` into `to` (each a deep copy of its own).
struct SectionCopier {
    PlayerData& from;
    template <class T>
    void operator()(const char* name, std::shared_ptr<T>& target) {
        (void)name;
        // Walks the sections of the source once for each target section and looks for the one with
        // the same name and type.
        SectionFinder<T> finder{name, nullptr};
        PlayerData::Sections(finder, from);
        // A section that is null in the source leaves the target as the new document created it.
        if (finder.found) target = CloneByConversion(*finder.found);
    }
    template <class T>
    struct SectionFinder {
        const char* wanted;
        std::shared_ptr<T> found;
        template <class U>
        void operator()(const char* name, const std::shared_ptr<U>& section) {
            // Sections of other types are dropped at compile time, since assigning them to found
            // would not compile. The name is still needed, because two sections may share a type.
            if constexpr (std::is_same_v<T, U>) {
                if (std::string_view(name) == wanted) found = section;
            }
        }
    };
};

// The device section resolved against the cloud's, copied into the merged
// document when the result has the section's type.
template <class T>
void ResolveInto(std::shared_ptr<T>& merged, const std::shared_ptr<T>& local, const std::shared_ptr<T>& cloud) {
    // The device section must not be null, as Resolve is called on it. A null result or one of
    // another type leaves merged untouched, which in LegacyMerge means the device's copy stays.
    auto result = std::dynamic_pointer_cast<T>(local->Resolve(cloud));
    // Cloned because the result may be one of the input sections, and later writes to the merged
    // document must not reach the inputs.
    if (result) merged = CloneByConversion(*result);
}

}  // namespace

PopupPlayerDataMergeResolver::PopupPlayerDataMergeResolver(std::shared_ptr<IPlayerDataResolverPopup> popup)
    : m_popup(std::move(popup)) {}

void PopupPlayerDataMergeResolver::Resolve(PlayerDataMergeOutcome outcome, MergeDoneCallback onDone,
                                           bool showDebugInformation) {
    // A missing popup is reported when a conflict has to be shown, not when the resolver is
    // constructed.
    if (!m_popup) throw Runtime::InvalidOperationException("No save-conflict popup is available.");
    m_popup->Show(std::move(outcome), std::move(onDone), showDebugInformation);
}

void PlayerDataMergeResolverWithFallback::Initialize(std::shared_ptr<IPlayerDataFallbackMergeResolver> fallbackResolver,
                                                     std::shared_ptr<IPlayerDataHeuristics> heuristics) {
    // Both parts must be in place before Resolve, which throws while IsInitialized() is false.
    m_fallbackResolver = std::move(fallbackResolver);
    m_heuristics = std::move(heuristics);
}

void PlayerDataMergeResolverWithFallback::Resolve(std::shared_ptr<PlayerData> localPlayerData,
                                                  std::shared_ptr<PlayerData> remotePlayerData,
                                                  MergeDoneCallback onDone, const PlayerDataMergeContext& context) {
    if (!IsInitialized()) {
        throw Runtime::InvalidOperationException(
            "PlayerDataMergeResolverWithFallback has not been Initialized correctly.");
    }
    PlayerDataMergeOutcome outcome =
        GetAutoResolvedPlayerData(std::move(localPlayerData), std::move(remotePlayerData), *m_heuristics, context);
    const auto config = m_heuristics->Config();
    // In the automatic case onDone runs before Resolve returns, so callers must be ready for the
    // callback during the call.
    if (outcome.SelectedPlayerData && !config->AlwaysShowPrompt) {
        onDone(std::move(outcome));
        return;
    }
    // The outcome may already hold a selection here, when AlwaysShowPrompt is on. Without a
    // selection, the resolver has to settle the conflict itself.
    m_fallbackResolver->Resolve(std::move(outcome), std::move(onDone), config->ShowDebugInformation);
}

PlayerDataMergeOutcome PlayerDataMergeResolverWithFallback::GetAutoResolvedPlayerData(
    std::shared_ptr<PlayerData> localPlayerData, std::shared_ptr<PlayerData> remotePlayerData,
    IPlayerDataHeuristics& heuristics, const PlayerDataMergeContext& context) {
    PlayerDataMergeOutcome outcome;
    outcome.LocalPlayerData = std::move(localPlayerData);
    outcome.RemotePlayerData = std::move(remotePlayerData);
    // References into outcome, so they follow the members that Choose receives. Both documents and
    // their Metadata must be non-null, because they are dereferenced before the first rule.
    const auto& local = outcome.LocalPlayerData;
    const auto& remote = outcome.RemotePlayerData;
    // The shared pointer is held for the whole function so that the config reference below stays
    // valid.
    const auto configPointer = heuristics.Config();
    const PlayerDataHeuristicsConfiguration& config = *configPointer;
    const int32_t localSeq = Seq(*local);
    const int32_t remoteSeq = Seq(*remote);
    const auto& localMeta = *local->Metadata;
    const auto& remoteMeta = *remote->Metadata;

    // 1
    if (config.UseRemoteIfTransitioningFromNetworkAttachedSessionCheck &&
        context.RemotePlayerId != context.LocalPlayerId && context.LocalPlayerHasAttachedNetworks()) {
        // Stands first, so that when the player ids differ and the device player has attached
        // networks, no progress comparison can bring the device copy back.
        Choose(outcome, remote, Source::Remote_TransitionFromNetworkAttachedSession,
               "Transition from network attached session");
        return outcome;
    }
    // 2
    if (config.UseForcedSequenceNumberCheck) {
        // The higher of the two forced numbers is the bar. With a bar of 50, a device at 40 and a
        // cloud at 60 take the cloud copy, and a device at 50 and a cloud at 40 take the device
        // copy. If both copies reach the bar or both miss it, the later rules decide.
        const int32_t forced = std::max(localMeta.ForceSequenceNumber, remoteMeta.ForceSequenceNumber);
        if (forced > 0 && localSeq < forced && remoteSeq >= forced) {
            Choose(outcome, remote, Source::Remote_ForcedRemote,
                   "Forcing player data to remote: " + std::to_string(remoteSeq) + " > " + std::to_string(forced));
            return outcome;
        }
        if (forced > 0 && localSeq >= forced && remoteSeq < forced) {
            Choose(outcome, local, Source::Local_ForcedLocal,
                   "Forcing player data to local: " + std::to_string(localSeq) + " > " + std::to_string(forced));
            return outcome;
        }
    }
    // A device copy made anew because the stored one could not be read is no
    // player's progress: a cloud copy that was read wins over it.
    if (config.UseLocalDefaultConstructedCheck && local->CreatedAfterLoadingError() &&
        remote->IsConstructedFromCloudData()) {
        // Rule 4 uses the same source value, so only the reason text tells the two cases apart.
        // This stands before the rules that could keep the device copy for an empty cloud or by
        // heuristics.
        Choose(outcome, remote, Source::Remote_LocalIsDefault,
               "localPlayerData could not be loaded and remotePlayerData was read");
        return outcome;
    }
    // 3
    if (config.UseRemoteDefaultConstructedCheck && remoteSeq == 0 && !remote->HasProgress()) {
        // The device copy is kept without a look at its own progress, so two empty copies also end
        // here while this check is on.
        Choose(outcome, local, Source::Local_RemoteEmpty, "remotePlayerData is empty");
        return outcome;
    }
    // 4
    if (config.UseLocalDefaultConstructedCheck && localSeq == 0 && !local->HasProgress()) {
        // With rule 3 on, the branch for two empty copies is reached only by a cloud copy that has
        // no progress but a sequence number other than 0.
        if (remote->HasProgress()) {
            Choose(outcome, remote, Source::Remote_LocalIsDefault,
                   "localPlayerData is empty and remotePlayerData has progress");
        } else {
            Choose(outcome, local, Source::Local_BothEmpty, "localPlayerData is empty, but so is remotePlayerData");
        }
        return outcome;
    }
    // 5
    if (config.UseLocalHasProgressButRemoteIsEmptyCheck && local->HasProgress() && !remote->HasProgress()) {
        // Unlike rule 3, this needs no sequence number of 0: a cloud copy at number 7 without
        // progress still loses to a device copy with progress.
        Choose(outcome, local, Source::Local_RemoteIsEmpty, "localPlayerData has progress, remotePlayerData is empty");
        return outcome;
    }
    // 6
    if (config.UseRemoteHasProgressButLocalIsEmptyCheck && !local->HasProgress() && remote->HasProgress()) {
        // The mirror of rule 5. It also covers a device copy with a nonzero sequence number, which
        // rule 4 leaves alone.
        Choose(outcome, remote, Source::Remote_LocalIsEmpty, "remotePlayerData has progress, localPlayerData is empty");
        return outcome;
    }
    // 7
    if (config.UseLocalSameAsRemoteButFailedToSaveAfterUploadCheck && local->HasProgress() &&
        localMeta.Local() == remoteMeta.Local() && localMeta.LastSeenRemote() == remoteMeta.LastSeenRemote() &&
        localSeq != 0) {
        // Both copies carry the same save record and the same last seen cloud record, so the
        // device loses nothing by keeping its own. Requiring progress and a nonzero number keeps
        // two unsaved copies from matching here.
        Choose(outcome, local, Source::Local_SameAsRemote,
               "localPlayerData is the same as remotePlayerData, but did not save LastSeenRemote");
        return outcome;
    }
    // 8
    if (config.UseLocalHasSeenCurrentRemoteCheck && localMeta.LastSeenRemote() == remoteMeta.Local() &&
        remoteSeq != 0) {
        // The cloud copy is the one the device saw last, so the device copy builds on it and is
        // kept. The check for a nonzero number stops an unsaved cloud copy from counting as seen.
        Choose(outcome, local, Source::Local_LastSeenIsRemote,
               "localPlayerData.Metadata.LastSeenRemote == remotePlayerData");
        return outcome;
    }
    // 9
    if (config.UseLocalIsSyncedWithCloudCheck && localMeta.IsLocalSynchronizedWithCloud()) {
        // The device has nothing the cloud has not received, so the cloud copy can replace it. A
        // cloud copy without progress is the exception, and the device copy stays.
        if (remote->HasProgress()) {
            Choose(outcome, remote, Source::Remote_LocalIsSynced,
                   "localPlayerData.IsLocalSynchronizedWithCloud and remotePlayerData.HasProgress");
        } else {
            Choose(outcome, local, Source::Local_LocalIsSyncedNoRemoteProgress,
                   "localPlayerData.IsLocalSynchronizedWithCloud and NOT remotePlayerData.HasProgress");
        }
        return outcome;
    }
    // 10
    if (config.UseHeuristicsCheck && DecideByHeuristics(outcome, heuristics, config)) return outcome;
    // 11
    if (config.UseLegacyMerge) {
        // LegacyMerge returns a document in every case, so while this switch is on the outcome is
        // not left undecided.
        Choose(outcome, LegacyMerge(local, remote, context), Source::Legacy, "Legacy merge");
        return outcome;
    }
    // 12: undecided.
    return outcome;
}

std::shared_ptr<PlayerData> LegacyMerge(const std::shared_ptr<PlayerData>& localData,
                                        const std::shared_ptr<PlayerData>& cloudData,
                                        const PlayerDataMergeContext& context) {
    // The cloud flag is checked first and wins when both are set. The input itself is returned
    // without a copy, so no section is merged and the duplicate-card cleanup is skipped.
    if (cloudData->PlayerProgress->ForceUseThisData) return cloudData;
    if (localData->PlayerProgress->ForceUseThisData) return localData;

    // The device copy whole (every other section and the metadata kept), so
    // that nothing outside the merged sections is lost.
    auto merged = std::make_shared<PlayerData>();
    // This must run before the ResolveInto calls, which would otherwise be overwritten by the
    // device's sections.
    SectionCopier copier{*localData};
    PlayerData::Sections(copier, *merged);

    const PlayerData& local = *localData;
    const PlayerData& cloud = *cloudData;
    ResolveInto(merged->CardSpecCollection, local.CardSpecCollection, cloud.CardSpecCollection);
    // Must stay ahead of the writes to merged->PlayerProgress below, because ResolveInto replaces
    // the whole section and would discard them.
    ResolveInto(merged->PlayerProgress, local.PlayerProgress, cloud.PlayerProgress);
    ResolveInto(merged->SpellCollection, local.SpellCollection, cloud.SpellCollection);
    ResolveInto(merged->GuestBirdCollection, local.GuestBirdCollection, cloud.GuestBirdCollection);
    ResolveInto(merged->NewSpellCollection, local.NewSpellCollection, cloud.NewSpellCollection);
    ResolveInto(merged->FTUEData, local.FTUEData, cloud.FTUEData);
    ResolveInto(merged->CostumeData, local.CostumeData, cloud.CostumeData);
    ResolveInto(merged->FeatsData, local.FeatsData, cloud.FeatsData);
    ResolveInto(merged->DirurEzorData, local.DirurEzorData, cloud.DirurEzorData);
    ResolveInto(merged->BirdUnlockData, local.BirdUnlockData, cloud.BirdUnlockData);
    // Arena state is resolved only against a document that was built from cloud data; otherwise
    // the device's arena state stays.
    if (cloud.IsConstructedFromCloudData()) {
        ResolveInto(merged->ArenaPlayerState, local.ArenaPlayerState, cloud.ArenaPlayerState);
    }
    // Offers, loyalty and wallet are merged on the first merge with real cloud data or on an
    // account merge. MergedWithCloud is read from the device original, since the merged section
    // may already carry a different value from Resolve.
    const bool mergeShared =
        cloud.IsConstructedFromCloudData() && (!local.PlayerProgress->MergedWithCloud || context.IsFacebookMerge ||
                                               context.IsGooglePlayMerge || context.IsAppleMerge);
    if (mergeShared) {
        ResolveInto(merged->OfferData, local.OfferData, cloud.OfferData);
        ResolveInto(merged->LoyaltyData, local.LoyaltyData, cloud.LoyaltyData);
        ResolveInto(merged->Wallet, local.Wallet, cloud.Wallet);
        // Once this document is the device copy, an ordinary later merge takes the else branch and
        // does not resolve the wallet again.
        merged->PlayerProgress->MergedWithCloud = true;
    } else {
        // PlayerProgress was resolved as a whole above, which may have taken energy from the
        // cloud. Both fields go back to the device's values together, so the amount and its
        // timestamp still belong to each other.
        merged->PlayerProgress->Energy = local.PlayerProgress->Energy;
        merged->PlayerProgress->EnergyLostTimeStamp = local.PlayerProgress->EnergyLostTimeStamp;
    }
    // Runs last because resolving the card collection can bring in the duplicates it removes.
    PlayerDataPatcher::RemoveDuplicateCardsCausedByCrossDeviceSyncing(*merged);
    return merged;
}

// UsedRemote compares pointers, not contents. It is true when the cloud document itself was
// selected, including when LegacyMerge returned it for its force flag, and false for a newly
// merged document.
PlayerDataMergeOccurredEventArgs::PlayerDataMergeOccurredEventArgs(const PlayerDataMergeOutcome& outcome,
                                                                   const PlayerDataMergeContext& context)
    : DuringFacebookConnect(context.IsFacebookMerge),
      UsedRemote(outcome.SelectedPlayerData && outcome.SelectedPlayerData == outcome.RemotePlayerData),
      Source(outcome.Source) {
    const auto& pairs = outcome.MismatchPairs;
    // With no entries on either side, MismatchPairsJson keeps its default instead of holding two
    // empty arrays.
    if (!pairs.EntriesA.empty() || !pairs.EntriesB.empty()) {
        auto list = [](const std::vector<PlayerDataHeuristicEntry>& entries) {
            // The ordered variant writes the keys in the order they are set here, where plain
            // nlohmann::json would sort them.
            nlohmann::ordered_json array = nlohmann::ordered_json::array();
            for (const auto& entry : entries) {
                nlohmann::ordered_json item;
                item["Id"] = entry.Id;
                item["HeuristicValue"] = entry.HeuristicValue;
                item["Priority"] = entry.Priority;
                item["MessageA"] = entry.MessageA;
                item["MessageB"] = entry.MessageB;
                array.push_back(std::move(item));
            }
            return array;
        };
        nlohmann::ordered_json json;
        json["EntriesA"] = list(pairs.EntriesA);
        json["EntriesB"] = list(pairs.EntriesB);
        MismatchPairsJson = json.dump();
    }
    // Without a selected document the fields below keep their defaults, so an event for an
    // undecided outcome can still be built.
    if (const auto& selected = outcome.SelectedPlayerData) {
        const auto& meta = *selected->Metadata;
        PlayerDataHash = std::to_string(meta.PlayerDataHash());
        Secret = std::to_string(meta.Local().Secret);
        // The number is that of the selected document. After a legacy merge it comes from the
        // merged document's metadata, which was copied from the device.
        SequenceNumber = std::to_string(meta.Local().SequenceNumber);
        LastSaveDate = meta.LastSaveDate().ToString("MM/dd/yyyy HH:mm:ss");
        PlayerDataId = meta.Id;
    }
}

}  // namespace Brask::Tezra::Player::Storage
