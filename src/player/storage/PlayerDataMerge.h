#pragma once
// Choosing between the device copy and the cloud copy of the player document:
// a fixed chain of rules over the two copies' metadata and progress, each
// switched by the heuristics configuration; where they do not decide, the
// progress heuristics, then the legacy section-by-section merge, and last the
// player in the save-conflict popup.
//
// Main thread only; onDone is called once per Resolve, at once for a
// decision of the rules, later from the popup.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "player/storage/PlayerDataHeuristics.h"
#include "runtime/Enum.h"

class PlayerData;

namespace Brask::Tezra::Player::Storage {

struct PlayerDataMergeContext {
    std::string LocalPlayerId;
    // The backend's network provider values; absent when unknown.
    std::optional<std::vector<int32_t>> LocalPlayerAttachedNetworks;
    std::string RemotePlayerId;
    std::optional<std::vector<int32_t>> RemotePlayerAttachedNetworks;
    bool IsFacebookMerge = false;
    bool IsGooglePlayMerge = false;
    bool IsAppleMerge = false;

    bool LocalPlayerHasAttachedNetworks() const {
        return LocalPlayerAttachedNetworks && !LocalPlayerAttachedNetworks->empty();
    }
    bool RemotePlayerHasAttachedNetworks() const {
        return RemotePlayerAttachedNetworks && !RemotePlayerAttachedNetworks->empty();
    }
};

// The prefix names the copy chosen.
enum class PlayerDataMergeSource : int32_t {
    Unknown = 0,
    Remote_ForcedRemote = 1,
    Local_ForcedLocal = 2,
    Local_RemoteEmpty = 3,
    Remote_LocalIsDefault = 4,
    Local_BothEmpty = 5,
    Local_RemoteIsEmpty = 6,
    Remote_LocalIsEmpty = 7,
    Local_SameAsRemote = 8,
    Local_LastSeenIsRemote = 9,
    Remote_LocalIsSynced = 10,
    Local_LocalIsSyncedNoRemoteProgress = 11,
    Local_HeuristicsNoImportant = 12,
    Local_Heuristics = 13,
    Remote_Heuristics = 14,
    Legacy = 15,
    Remote_TransitionFromNetworkAttachedSession = 16,
};
TEZRA_ENUM(PlayerDataMergeSource, Unknown, Remote_ForcedRemote, Local_ForcedLocal, Local_RemoteEmpty,
           Remote_LocalIsDefault, Local_BothEmpty, Local_RemoteIsEmpty, Remote_LocalIsEmpty, Local_SameAsRemote,
           Local_LastSeenIsRemote, Remote_LocalIsSynced, Local_LocalIsSyncedNoRemoteProgress,
           Local_HeuristicsNoImportant, Local_Heuristics, Remote_Heuristics, Legacy,
           Remote_TransitionFromNetworkAttachedSession)

struct PlayerDataMergeOutcome {
    std::shared_ptr<PlayerData> LocalPlayerData;
    std::shared_ptr<PlayerData> RemotePlayerData;
    // One of the two, a merged new document, or none (undecided).
    std::shared_ptr<PlayerData> SelectedPlayerData;
    std::string Reason;
    PlayerDataMergeSource Source = PlayerDataMergeSource::Unknown;
    PlayerDataHeuristicInfo::MismatchPair MismatchPairs;
};

using MergeDoneCallback = std::function<void(PlayerDataMergeOutcome)>;

class IPlayerDataMergeResolver {
public:
    virtual ~IPlayerDataMergeResolver() = default;
    virtual void Resolve(std::shared_ptr<PlayerData> localPlayerData, std::shared_ptr<PlayerData> remotePlayerData,
                         MergeDoneCallback onDone, const PlayerDataMergeContext& context) = 0;
};

class IPlayerDataFallbackMergeResolver {
public:
    virtual ~IPlayerDataFallbackMergeResolver() = default;
    virtual void Resolve(PlayerDataMergeOutcome outcome, MergeDoneCallback onDone, bool showDebugInformation) = 0;
};

// The save-conflict popup: shows the device copy's MessageA texts and the
// cloud copy's MessageB texts; each of its two buttons sets SelectedPlayerData
// to its copy, calls onDone and closes the popup. Owned by the profile screens;
// the composition root binds it.
class IPlayerDataResolverPopup {
public:
    virtual ~IPlayerDataResolverPopup() = default;
    virtual void Show(PlayerDataMergeOutcome outcome, MergeDoneCallback onDone, bool showDebugInformation) = 0;
};

// The player decides in the popup; a choice of the rules is overwritten.
class PopupPlayerDataMergeResolver final : public IPlayerDataFallbackMergeResolver {
public:
    explicit PopupPlayerDataMergeResolver(std::shared_ptr<IPlayerDataResolverPopup> popup);
    void Resolve(PlayerDataMergeOutcome outcome, MergeDoneCallback onDone, bool showDebugInformation) override;

private:
    std::shared_ptr<IPlayerDataResolverPopup> m_popup;
};

// The one shared resolver: the rules, then the fallback when they leave the
// choice open or AlwaysShowPrompt is set. Usable once initialised.
class PlayerDataMergeResolverWithFallback final : public IPlayerDataMergeResolver {
public:
    using Interfaces = std::tuple<IPlayerDataMergeResolver>;

    void Initialize(std::shared_ptr<IPlayerDataFallbackMergeResolver> fallbackResolver,
                    std::shared_ptr<IPlayerDataHeuristics> heuristics);
    bool IsInitialized() const { return m_fallbackResolver && m_heuristics; }

    // InvalidOperationException "PlayerDataMergeResolverWithFallback has not
    // been Initialized correctly." before Initialize (onDone not called).
    void Resolve(std::shared_ptr<PlayerData> localPlayerData, std::shared_ptr<PlayerData> remotePlayerData,
                 MergeDoneCallback onDone, const PlayerDataMergeContext& context) override;

    // The rules alone.
    static PlayerDataMergeOutcome GetAutoResolvedPlayerData(std::shared_ptr<PlayerData> localPlayerData,
                                                            std::shared_ptr<PlayerData> remotePlayerData,
                                                            IPlayerDataHeuristics& heuristics,
                                                            const PlayerDataMergeContext& context);

private:
    std::shared_ptr<IPlayerDataFallbackMergeResolver> m_fallbackResolver;
    std::shared_ptr<IPlayerDataHeuristics> m_heuristics;
};

// The legacy rule: a copy whose progress has ForceUseThisData (the cloud's
// first); otherwise a copy of the device document whose shared-progress
// sections are resolved against the cloud copy's.
std::shared_ptr<PlayerData> LegacyMerge(const std::shared_ptr<PlayerData>& localData,
                                        const std::shared_ptr<PlayerData>& cloudData,
                                        const PlayerDataMergeContext& context);

// What the analytics record of a merge.
struct PlayerDataMergeOccurredEventArgs {
    PlayerDataMergeOccurredEventArgs(const PlayerDataMergeOutcome& outcome, const PlayerDataMergeContext& context);

    bool DuringFacebookConnect = false;
    // The cloud copy itself (not a merged document) was chosen.
    bool UsedRemote = false;
    PlayerDataMergeSource Source = PlayerDataMergeSource::Unknown;
    // Empty without differences; else {"EntriesA":[...],"EntriesB":[...]}.
    std::string MismatchPairsJson;
    std::string PlayerDataHash;
    std::string Secret;
    std::string SequenceNumber;
    // "MM/dd/yyyy HH:mm:ss".
    std::string LastSaveDate;
    std::string PlayerDataId;
};

}  // namespace Brask::Tezra::Player::Storage
