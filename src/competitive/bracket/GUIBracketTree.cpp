/*
 * Fills the bracket's avatar slots from a list of match players and holds back results the local
 * player has not seen yet. Initialize writes each slot through InitializePlayerInMatch, which
 * queues the entries to be finished later, and RevealPendingMatches runs that queue through the
 * same method with postponing switched off. Both work on the stored init context, so Initialize
 * has to come first. The slot last found for the local player is shared state: it is picked while
 * slots are filled and gets its marks only in FinalizeBracketInitialization.
 */
#include "competitive/bracket/GUIBracketTree.h"

#include <algorithm>
#include <utility>

#include "bootstrap/localization/ILocale.h"
#include "commons/system/ServiceLocator.h"

namespace Brask::Tezra::Competitive::Bracket {
namespace {

using GameServer::Common::Models::Events::BracketTournament::Extensions::BracketTournamentExtensions;

}  // namespace

GUIBracketTree::Services GUIBracketTree::Services::FromServiceLocator() {
    Services services;
    if (auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service()) {
        services.Number = [locale](int32_t value) { return locale->ConvertNumberToString(value); };
    }
    return services;
}

std::string GUIBracketTree::Number(int32_t value) {
    // The lookup happens once, even if it finds no locale; from then on an empty Number means
    // plain std::to_string digits. A function set through SetServices takes precedence.
    if (!m_resolved) {
        m_resolved = true;
        if (!m_services.Number) m_services.Number = Services::FromServiceLocator().Number;
    }
    return m_services.Number ? m_services.Number(value) : std::to_string(value);
}

void GUIBracketTree::Initialize(GUIBracketTreeInitContext initContext,
                                const std::vector<BracketTournamentPlayerInMatch>& playerInMatches) {
    // The marks come off the old slot before the fill picks a new one; otherwise a rebuilt tree
    // could show two marked slots.
    if (m_lastFoundLocalPlayerAvatarToActivateEffects) {
        SetLocalPlayerEffectsActivation(m_lastFoundLocalPlayerAvatarToActivateEffects.Get(), false);
        m_lastFoundLocalPlayerAvatarToActivateEffects = nullptr;
    }
    m_initContext = std::move(initContext);
    m_pendingPlayersToUpdateAfterRevealingRound.clear();

    // The shorter list sets the limit: 24 players against 30 slots fill slots 0 to 23 and leave
    // the rest as they were.
    const size_t slots = std::min(playerInMatches.size(), m_playersSortedByMatch.size());
    for (size_t k = 0; k < slots; ++k) {
        if (BracketTournamentAvatarInBracket* avatar = m_playersSortedByMatch[k].Get())
            InitializePlayerInMatch(m_initContext, playerInMatches[k], avatar, true);
    }

    TakeWinnerAvatarForTheLocalPlayer();

    if (!m_initContext.LatestUnseenCompletedPlayerRound) FinalizeBracketInitialization();

    if (BracketTournamentAvatarInBracket* champion = m_winnerAvatar.Get()) {
        champion->ActivateStarsParticleEffect();
        champion->SetGlowEffectActivation(true);
    }
}

void GUIBracketTree::InitializePlayerInMatch(const GUIBracketTreeInitContext& context,
                                             const BracketTournamentPlayerInMatch& player,
                                             BracketTournamentAvatarInBracket* avatar, bool canPostpone) {
    bool resultHeldBack = false;
    const std::optional<int32_t>& unseenRound = context.LatestUnseenCompletedPlayerRound;
    // With unseen round 2, a local-match entry of round 1 is shown in full, one of round 2 is
    // queued but still gets its player and score, and one of round 3 is queued with its slot
    // untouched.
    if (canPostpone && unseenRound && player.MatchRound() >= *unseenRound && player.ComesFromLocalPlayerMatches()) {
        m_pendingPlayersToUpdateAfterRevealingRound.emplace_back(player, avatar);
        if (player.MatchRound() > *unseenRound) return;
        resultHeldBack = true;
    }

    avatar->SetPlayer(player.PublicPlayer(), Number(player.MatchScore()));
    avatar->SetupAvatarButton(context.Layer);
    avatar->SetupButtonInScrollableViewContext(m_scrollView.Get());
    // Later entries overwrite earlier ones, so with players in round order the mark ends up on the
    // furthest round shown.
    if (player.IsLocalPlayer()) m_lastFoundLocalPlayerAvatarToActivateEffects = avatar;
    if (resultHeldBack) return;

    const bool grace = context.CurrentTournamentState == TournamentState::GracePeriod;
    // In round 3 the slots of rounds 1 and 2 are darkened; the grace period darkens every round.
    if (grace || player.MatchRound() < BracketTournamentExtensions::GetRound(context.CurrentTournamentState))
        avatar->ActivateDarkeningEffect();
    if (player.MatchResult() == BracketMatchState::Lose) avatar->SetAsDefeated();
}

void GUIBracketTree::RevealPendingMatches() {
    std::vector<PendingPlayer> pending = std::move(m_pendingPlayersToUpdateAfterRevealingRound);
    m_pendingPlayersToUpdateAfterRevealingRound.clear();
    for (const PendingPlayer& entry : pending) {
        // Postponing must be off here, since the context still holds the unseen round and would
        // queue the entries again.
        if (BracketTournamentAvatarInBracket* avatar = entry.second.Get())
            InitializePlayerInMatch(m_initContext, entry.first, avatar, false);
    }
    // The revealed slots do not take the marks from the champion's slot.
    TakeWinnerAvatarForTheLocalPlayer();
    FinalizeBracketInitialization();
}

void GUIBracketTree::TakeWinnerAvatarForTheLocalPlayer() {
    const auto& winner = m_initContext.Winner;
    if (winner && winner->PlayerId && *winner->PlayerId == m_initContext.LocalPlayerId && m_winnerAvatar)
        m_lastFoundLocalPlayerAvatarToActivateEffects = m_winnerAvatar;
}

void GUIBracketTree::FinalizeBracketInitialization() {
    TryInitializeWinnerAvatar();
    SetLocalPlayerEffectsActivation(m_lastFoundLocalPlayerAvatarToActivateEffects.Get(), true);
}

void GUIBracketTree::TryInitializeWinnerAvatar() {
    BracketTournamentAvatarInBracket* champion = m_winnerAvatar.Get();
    if (!m_initContext.Winner || !champion) return;
    champion->SetPlayer(*m_initContext.Winner, "");
    champion->SetupAvatarButton(m_initContext.Layer);
    champion->SetupButtonInScrollableViewContext(m_scrollView.Get());
    champion->SetGlowEffectActivation(true);
    champion->ActivateStarsParticleEffect();
}

void GUIBracketTree::SetLocalPlayerEffectsActivation(BracketTournamentAvatar* avatar, bool isActive) {
    if (!avatar) return;
    avatar->SetShineActivation(isActive);
    avatar->SetGlowEffectActivation(isActive);
}

}  // namespace Brask::Tezra::Competitive::Bracket
