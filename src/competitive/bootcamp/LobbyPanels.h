#pragma once
// The two panels of the bootcamp lobby that come with the run cards and the player rows: the player
// information panel and the extra-card panel, as the lobby uses them. Their components implement
// these; the lobby finds them on its objects `m_playerInfoPanel` and `m_extraCardPanel` and does
// without a panel it does not find.
//
// Main thread only.

#include <memory>

#include "competitive/bootcamp/DailyScoreChallengeLobbyTabs.h"

namespace Brask::Tezra::UI {
class UIInteractionLayer;
class UICoordinator;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::ScoreTournament {

class IScoreTournamentController;

class ILobbyPlayerInfoPanel {
public:
    virtual ~ILobbyPlayerInfoPanel() = default;
    virtual void Init(std::shared_ptr<UI::UIInteractionLayer> layer) = 0;
    virtual void InitAvatars() = 0;
    virtual void ShowBlankInfo(bool isFirstTimeLobbyOpen) = 0;
    // The player's local, global or clan information for the open list.
    virtual void ShowPlayerInfoByOpenTab(IScoreTournamentController& controller, LeaderboardTab tab,
                                         LeaderboardType type, bool isFirstTimeLobbyOpen,
                                         bool isTrainingOverForTheSeason) = 0;
};

// The panel's view with its presenter.
class ILobbyExtraCardPanel {
public:
    virtual ~ILobbyExtraCardPanel() = default;
    virtual void Init(std::shared_ptr<UI::UIInteractionLayer> layer,
                      std::shared_ptr<UI::UICoordinator> coordinator) = 0;
    virtual void ShowIfAllowed() = 0;
    virtual void RefreshContent() = 0;
};

}  // namespace Brask::Tezra::ScoreTournament
