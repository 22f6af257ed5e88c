#pragma once
// A scripted player of one saga level: from the start screen it presses the map button, waits for
// the avatar to come to rest on the map (printing where it stands), presses the level's pod and the
// play button of the pre-level popup (or of the level lobby that opens in its place), then fires each bird of the run
// with the next shot of its plan, and reports each cleared room and the end of the run; after a win it presses continue
// (the A button) on the run-complete screen once the screen's buttons are in, continues (the A
// button again) each reward the handout screen shows, such as a bird key picked up on the map's
// way, and when the map is back with a core-bird key to spend, waits for the bird unlock popup the
// map's start-up actions open, reports it and frees the selected caged bird with the remote's A (or
// presses its back button when it has no bird to free), then leaves the freed bird's tutorial run
// through its pause menu. A run out of birds is given up: the out-of-birds popup's offer is reported, its back button
// pressed, and then the give-up confirmation's give-up (or back) button; a free continue that has no way back is taken.
// After the run it waits for the map again and prints where the avatar stands once it has come to rest. The host checks
// that the level is unlocked before it starts the player on the map. Every press goes through the engine's input (a
// ScriptedInput the host owns): pointer taps on the buttons' screen points, and for a shot the remote's buttons the
// bird reads (a direction press starts pad aiming and the pull, further presses move the pull point in steps of the
// bird's short-press offset, the A button releases it once the bird's warm-up is over; a shot with a tap time presses
// the A button again that long after the launch, which fires the flying bird's ability; each ability that accepts an
// activation is reported with its bird).
//
// The host steps the loop and calls AfterFrame after each frame. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "client/ShotPlan.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
class ScriptedInput;
}
namespace Brask::Tezra::Run {
class Shootable;
class Slingshot;
}  // namespace Brask::Tezra::Run

namespace Brask::Tezra::RunScreens {
class RunCompletedScreen;
}
namespace Brask::Tezra::Saga {
class GUIStarRankUpgradePopup;
}

namespace Brask::Tezra::Play {

// The end of the played run.
struct PlayResult {
    bool Completed = false;
    int32_t Score = 0;
    int32_t Stars = 0;
};

// The presses that move a pad-aimed pull point from `from` to `to`, each press `step` world units:
// +x right, -x left, and (as the bird reads them) down raises y, up lowers it.
struct PullPresses {
    int32_t Right = 0;
    int32_t Left = 0;
    int32_t Down = 0;
    int32_t Up = 0;
};
PullPresses PressesToMovePullPoint(Engine::Vector3 from, Engine::Vector3 to, float step);

// Where the pull point of a shot lies: `pull` of the slingshot's pull-back distance behind its
// aim point, opposite the launch direction `angleDegrees` above the +x axis.
Engine::Vector3 PullPointOf(const Shot& shot, Engine::Vector3 aimPoint, float pullBackDistance);

// Where the presses take the pull point for a shot when the pad moves it in steps of `step`. The
// slingshot holds a full pull anywhere beyond its pull-back distance, so a full pull's point lies
// kFullPullSteps steps out along the shot's line, where rounding to whole steps barely turns the
// launch; a shorter pull's point is PullPointOf's (as near as whole steps reach).
inline constexpr int32_t kFullPullSteps = 60;
Engine::Vector3 AimedPullPoint(const Shot& shot, Engine::Vector3 aimPoint, float pullBackDistance, float step);

// The shot as it can be fired: a pull too short for the slingshot to fire (the pull point nearer
// the aim point than the slingshot's least firing distance, one step kept for rounding) is raised
// to the least it fires, as a player pulls on until the bird goes; other shots are unchanged.
Shot FireableShot(const Shot& shot, float pullBackDistance, float step);

// The total level number of the point where the saga map's avatar has come to rest (0 for a point
// that is no level), once for each map: none while there is no map, while its avatar moves or
// stands on a pickup on its way (it goes on once the pickup is handed out), and for the map
// `announcedMap` names, which it then names.
std::optional<int32_t> MapAvatarLevelAtRest(Engine::Ref<Engine::GameObject>& announcedMap);

class LevelPlayer {
public:
    using Print = std::function<void(const std::string& line)>;

    LevelPlayer(std::shared_ptr<GameStates::IEventManager> events, Engine::ScriptedInput& input,
                int32_t totalLevelNumber, std::vector<Shot> shots, Print print);
    ~LevelPlayer();
    LevelPlayer(const LevelPlayer&) = delete;
    LevelPlayer& operator=(const LevelPlayer&) = delete;

    // Looks at the frame that has just run and writes the presses of the next frames.
    void AfterFrame();
    // For a host that is in the run already: only the shots are left to play.
    void StartInRun() { m_step = Step::Run; }
    // For a host on the saga map: the player waits for the avatar to come to rest (and prints where).
    void StartOnMap() { m_step = Step::Map; }
    // For a host whose map has been announced already: the player goes on to the level's pod.
    void StartAtPod() { m_step = Step::Pod; }

    // Set once the run has finished; a failed run finishes once its run-failed screen has been
    // left through its back button.
    const std::optional<PlayResult>& Result() const noexcept { return m_result; }
    // The play is over once the map is back after the run and its avatar has come to rest.
    bool Finished() const noexcept { return m_step == Step::Done; }
    // The shots fired so far.
    int32_t ShotsFired() const noexcept { return m_shotsFired; }
    // What the player waits for, for a message when it waits too long.
    std::string Waiting() const;

private:
    enum class Step {
        StartScreen,
        Map,
        Pod,
        Play,
        Run,
        OutOfBirds,
        GiveUp,
        Continue,
        Failed,
        BirdUnlock,
        Tutorial,
        Done
    };
    enum class ShotStep { Idle, Aiming, Pulling, Released };

    bool TapButton(const std::string& name);
    bool TapObject(Engine::GameObject* object);
    static bool RewardHandoutOpen();
    // While the reward handout screen is open: presses its continue (the A button) whenever the
    // shown reward takes it; false when the screen is not open.
    bool ContinueRewardHandout();
    // The open rank-up popup, or null.
    static Saga::GUIStarRankUpgradePopup* OpenRankUpPopup();
    // While a rank-up popup is open: presses its OK button once it takes input, then waits for it
    // to close; false when none is open.
    bool LeaveRankUpPopup();
    // The out-of-birds popup when it is up; the step moves on to it.
    bool OutOfBirdsPopupShown();
    void LeaveOutOfBirdsPopup();
    void GiveUpInConfirmation();
    void PlayShots();
    void PressContinue();
    void LeaveFailedScreen();
    // True once for each map, when its avatar has come to rest; prints where it stands.
    bool ArrivedOnMap();
    void TapPod();
    // Whether the map's start-up actions will open the bird unlock popup: a regular bird is left to
    // unlock and the player holds a bird key.
    static bool BirdUnlockDue();
    // Whether the start-up queue runs a list now (its interaction layer is on the stack).
    static bool StartupQueueRunning();
    // When the bird unlock popup is open: the step moves on to leaving it, to come back to the
    // step it stopped.
    bool BirdUnlockPopupShown();
    // Reports the open bird unlock popup once and goes back from it, or, when the start-up queue
    // opened it and a caged bird is selected, frees that bird; once it has closed the play goes on
    // with the step it stopped (after the run's map, the play is over), or with the freed bird's
    // tutorial run.
    void LeaveBirdUnlockPopup();
    // The freed bird's tutorial run: once it runs, its pause menu is opened (a tap on the HUD's pause
    // button) and its back-to-menu button pressed; once the run has gone, the play waits for the map again.
    void LeaveTutorialRun();

    std::shared_ptr<GameStates::IEventManager> m_events;
    Engine::ScriptedInput& m_input;
    int32_t m_level;
    std::vector<Shot> m_shots;
    Print m_print;
    Step m_step = Step::StartScreen;
    ShotStep m_shotStep = ShotStep::Idle;
    // No further press is written before this frame.
    int32_t m_busyUntil = 0;
    int32_t m_shotsFired = 0;
    // The game time of the last launch, and of the tap its shot asks for (none when it asks none).
    float m_firedAt = 0.0f;
    std::optional<float> m_tapAt;
    Engine::Ref<Run::Shootable> m_shootable;
    // The slingshot the bird was taken from: a room that ends before the aim starts brings another.
    Engine::Ref<Run::Slingshot> m_aimedSlingshot;
    std::optional<PlayResult> m_result;
    Engine::Ref<RunScreens::RunCompletedScreen> m_completedScreen;
    bool m_continuePressed = false;
    // A failed run's result, kept until its screen is left.
    std::optional<PlayResult> m_failedResult;
    bool m_sawFailedScreen = false;
    // The out-of-birds popup whose offer was reported.
    Engine::Ref<Engine::GameObject> m_reportedOffer;
    // The map whose arrival was printed.
    Engine::Ref<Engine::GameObject> m_announcedMap;
    bool m_afterRun = false;
    // The bird unlock popup that was reported and left, until it has closed (its object may be
    // destroyed as it closes).
    Engine::Ref<Engine::GameObject> m_leftBirdUnlock;
    bool m_birdUnlockBackPressed = false;
    // The bird freed through the popup (empty when the popup was left through its back button).
    std::string m_freedBird;
    bool m_tutorialPausePressed = false;
    bool m_tutorialQuitPressed = false;
    // The step a bird unlock popup stopped, which goes on once it has closed.
    Step m_birdUnlockResume = Step::Done;
    // Whether the popup being left was opened by the start-up queue (its layer was up), not by a
    // key pickup handed out on the map's way.
    bool m_leavingStartupBirdUnlock = false;
    // The start-up queue of the map after the run opens the popup once: left, the play ends once
    // the avatar rests. A key pickup's own popup on the way does not count: the key stays, so the
    // queue opens the popup again.
    bool m_birdUnlockLeftAfterRun = false;
    std::vector<GameStates::EventHandlerKey> m_handlers;
    std::vector<std::function<void()>> m_removers;
};

}  // namespace Brask::Tezra::Play
