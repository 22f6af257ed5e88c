#pragma once
// Puts the score-related parts of the HUD together for the kind of run: makes the score panel that
// suits the run, chooses between the room grid (up to 8 rooms) and the room progression bar,
// turns on the hunt level panel, routes the get-bird-back progress to the score panel or, in arena
// state, to the arena player's meter, and lets a run modifier drop the destructometer.
//
// A plain object kept by the HUD controller; its configuration is a record of the HUD template.
// Init at HUD creation, SetHudScoringState right after, End at teardown. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/objects/ports/BusSubscriptions.h"
#include "game/run/hud/RoomProgressionBar.h"
#include "game/run/hud/ScorePanels.h"
#include "game/screens/hud/GUIGetBirdBackMeter.h"
#include "game/screens/hud/RoomProgressPanels.h"
#include "player/sections/game/run/RunType.h"

namespace Brask::Tezra::Run {
class IRun;
}
namespace Brask::Tezra::GameServer::Common::Models::Players {
struct PlayerProfile;
}

namespace Brask::Tezra::RunScreens {

class HUDAnimator;

class HUDScoringController {
public:
    static constexpr int32_t MAX_ROOMS_SUPPORTED_BY_GRID_PROGRESS_BAR = 8;

    // The HUD template's parts.
    struct Configuration {
        Engine::Ref<Engine::Transform> m_scorePanelRoot;
        Engine::Ref<Engine::GameObject> m_defaultScorePanelTemplate;
        Engine::Ref<Engine::GameObject> m_scoreLevelPanelTemplate;
        Engine::Ref<Engine::GameObject> m_arenaScorePanelTemplate;
        Engine::Ref<Engine::GameObject> m_newSagaScorePanelTemplate;
        Engine::Ref<Run::GUIGetBirdBackMeter> m_arenaPlayerBirdBackMeter;
        Engine::Ref<GUIRoomSlotPanel> m_roomSlotPanel;
        Engine::Ref<Code::GUI::Widget::RunProgression::RoomProgressionBarView> m_roomProgressionBarView;
        Engine::Ref<GUIHuntLevelPanel> m_huntLevelPanel;
        Engine::Ref<Run::GUIGetBirdBackCard> m_getBirdBackCard;
        Engine::Ref<Engine::Transform> m_destructionParticleParent;
        // The objects carrying the score event's room reward display and the bracket opponent's
        // avatar; either may be absent from the template.
        Engine::Ref<Engine::GameObject> m_AQBRoomRewardHud;
        Engine::Ref<Engine::GameObject> m_bracketTournamentOpponentHud;

        template <class V, class Self>
        static void SceneFields(V& v, Self& s) {
            v("m_scorePanelRoot", s.m_scorePanelRoot);
            v("m_defaultScorePanelTemplate", s.m_defaultScorePanelTemplate);
            v("m_scoreLevelPanelTemplate", s.m_scoreLevelPanelTemplate);
            v("m_arenaScorePanelTemplate", s.m_arenaScorePanelTemplate);
            v("m_newSagaScorePanelTemplate", s.m_newSagaScorePanelTemplate);
            v("m_arenaPlayerBirdBackMeter", s.m_arenaPlayerBirdBackMeter);
            v("m_roomSlotPanel", s.m_roomSlotPanel);
            v("m_roomProgressionBarView", s.m_roomProgressionBarView);
            v("m_huntLevelPanel", s.m_huntLevelPanel);
            v("m_getBirdBackCard", s.m_getBirdBackCard);
            v("m_destructionParticleParent", s.m_destructionParticleParent);
            v("m_AQBRoomRewardHud", s.m_AQBRoomRewardHud);
            v("m_bracketTournamentOpponentHud", s.m_bracketTournamentOpponentHud);
        }
    };

    HUDScoringController();
    ~HUDScoringController();
    HUDScoringController(const HUDScoringController&) = delete;
    HUDScoringController& operator=(const HUDScoringController&) = delete;

    // Whether the score panel starts without its destructometer: a saga or tutorial run below the
    // get-bird-back configuration's EnableDestructometerFromSagaLevel.
    static bool ShouldDisableDestructometer(Run::RunType runType, int32_t totalLevelNumber,
                                            int32_t enableDestructometerFromSagaLevel);

    void Init(HUDAnimator& hudAnimator, Run::IRun* currentRun);
    void SetHudScoringState(Run::RunType runType);
    void ShowHighScore(int32_t highscore);
    void ForceSetRoomProgressVisibility(bool keepProgressBarActive);
    // `roomRewards` null: the run has none.
    void InitializeAQBRoomRewardHud(int32_t roomsCleared, const std::vector<int32_t>* roomRewards, bool coinRushActive);
    void DisplayBracketTournamentHud(std::shared_ptr<const GameServer::Common::Models::Players::PlayerProfile> player,
                                     int32_t score);
    void End();

    Run::IScorePanel* ScorePanel() const { return m_scorePanel; }
    bool UsesProgressionBar() const noexcept { return m_roomProgressionBarController != nullptr; }
    bool IsArena() const noexcept { return m_isArena; }

    Configuration m_configuration;

private:
    Engine::GameObject* ChooseScorePanelTemplate() const;

    Run::IRun* m_currentRun = nullptr;
    Run::IScorePanel* m_scorePanel = nullptr;
    // Keeps the panel's component alive-checked: the panel is a child of the HUD.
    Engine::Ref<Engine::GameObject> m_scorePanelObject;
    bool m_isArena = false;
    bool m_isScoreLevel = false;
    bool m_isHuntLevel = false;
    bool m_ended = false;
    Code::GUI::Widget::RunProgression::RoomProgressionBarControllerFactory m_progressionBarControllerFactory;
    std::unique_ptr<Code::GUI::Widget::RunProgression::RoomProgressionBarController> m_roomProgressionBarController;
    Run::BusSubscriptions m_subscriptions;
};

}  // namespace Brask::Tezra::RunScreens
