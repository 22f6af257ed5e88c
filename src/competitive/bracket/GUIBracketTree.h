#pragma once
// The bracket tab's tournament tree: an avatar slot per player of every reached round, in match
// order (slots 2i and 2i + 1 are match i: 16 for round 1, then 8, 4 and 2), and the champion's slot
// on top. Finished matches are darkened and their losers crossed out; the local player's slot
// shines and glows.
//
// With an unseen completed round U the local player's path is held back: its slot of round U shows
// the player but not the result, and its slots of the later rounds keep their previous look, until
// RevealPendingMatches. The champion's slot and the local player's marks wait for the reveal too.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "competitive/bracket/BracketTournamentAvatar.h"
#include "competitive/bracket/BracketTournamentPlayerInMatch.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/ScrollView.h"
#include "server/model/events/bracket_tournament/BracketTournamentProgress.h"
#include "server/model/players/PublicPlayer.h"

namespace Brask::Tezra::UI {
class UIInteractionLayer;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Competitive::Bracket {

class GUIBracketTree final : public KXBehaviour {
public:
    using PublicPlayer = GameServer::Common::Models::Players::PublicPlayer;
    using TournamentState = GameServer::Common::Models::Events::BracketTournament::BracketTournamentState;

    struct GUIBracketTreeInitContext {
        // The layer the avatars' buttons are bound to.
        std::shared_ptr<UI::UIInteractionLayer> Layer;
        std::string LocalPlayerId;
        std::optional<PublicPlayer> Winner;
        TournamentState CurrentTournamentState = TournamentState::SignUp;
        // The round of the local player's completed match not shown yet.
        std::optional<int32_t> LatestUnseenCompletedPlayerRound;
    };

    // Members left empty are the process's services.
    struct Services {
        // A number in the player's locale.
        std::function<std::string(int32_t value)> Number;
        static Services FromServiceLocator();
    };
    void SetServices(Services services) { m_services = std::move(services); }

    // Entry k of the players goes to slot k; entries beyond the slots are left out.
    void Initialize(GUIBracketTreeInitContext initContext,
                    const std::vector<BracketTournamentPlayerInMatch>& playerInMatches);
    // Shows the held-back slots in full, then the champion and the local player's marks.
    void RevealPendingMatches();
    // The champion's slot and the local player's shine and glow.
    void FinalizeBracketInitialization();
    void SetLocalPlayerEffectsActivation(BracketTournamentAvatar* avatar, bool isActive);

    bool HasPendingMatches() const noexcept { return !m_pendingPlayersToUpdateAfterRevealingRound.empty(); }
    // The slot showing the local player (the champion's slot when the local player won); null
    // while none is known.
    BracketTournamentAvatarInBracket* LocalPlayerAvatar() const {
        return m_lastFoundLocalPlayerAvatarToActivateEffects.Get();
    }

    std::vector<Engine::Ref<BracketTournamentAvatarInBracket>> m_playersSortedByMatch;
    Engine::Ref<BracketTournamentAvatarInBracket> m_winnerAvatar;
    Engine::Ref<Engine::Widgets::ScrollView> m_scrollView;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_playersSortedByMatch", s.m_playersSortedByMatch);
        v("m_winnerAvatar", s.m_winnerAvatar);
        v("m_scrollView", s.m_scrollView);
    }

private:
    using PendingPlayer = std::pair<BracketTournamentPlayerInMatch, Engine::Ref<BracketTournamentAvatarInBracket>>;

    void InitializePlayerInMatch(const GUIBracketTreeInitContext& context, const BracketTournamentPlayerInMatch& player,
                                 BracketTournamentAvatarInBracket* avatar, bool canPostpone);
    void TryInitializeWinnerAvatar();
    // A champion equal to the local player: its slot is the one with the local player's marks.
    void TakeWinnerAvatarForTheLocalPlayer();
    std::string Number(int32_t value);

    Services m_services;
    bool m_resolved = false;
    GUIBracketTreeInitContext m_initContext;
    std::vector<PendingPlayer> m_pendingPlayersToUpdateAfterRevealingRound;
    Engine::Ref<BracketTournamentAvatarInBracket> m_lastFoundLocalPlayerAvatarToActivateEffects;
};

}  // namespace Brask::Tezra::Competitive::Bracket
