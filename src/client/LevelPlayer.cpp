#include "client/LevelPlayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

// The bird headers name Run:: before the run's component takes that name.
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"
#include "player/sections/flock/cards/Card.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/ScriptedInput.h"
#include "flock/birds/BirdUnlockPopup.h"
#include "game/level/Slingshot.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/IRoom.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "game/run/RunProgress.h"
#include "engine/scene/Object.h"
#include "game/screens/out_of_birds/ConfirmPopupView.h"
#include "game/screens/out_of_birds/OutOfBirdsPopupView.h"
#include "game/screens/run_end/PauseMenu.h"
#include "game/screens/run_end/RunCompleted.h"
#include "game/screens/run_end/RunFailed.h"
#include "player/controller/PlayerController.h"
#include "player/document/PlayerProgress.h"
#include "rewards/screens/GUIRewardVisualizationScreen.h"
#include "saga/map/ChapterScreenPickupPoint.h"
#include "saga/map/ChapterScreenPoint.h"
#include "saga/map/WorldMap.h"
#include "saga/map/WorldMapPlayerAvatar.h"
#include "saga/map/WorldMapPlayerAvatarController.h"
#include "saga/map/WorldMapPod.h"
#include "saga/screens/GUIPreLevelPopup.h"
#include "saga/screens/LevelLobby.h"
#include "saga/screens/StarRankUpgradePopup.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/GUIPopup.h"
#include "saga/levels/SagaLevelIndex.h"
#include "saga/map/WorldMapController.h"
#include "saga/map/WorldMapLauncher.h"
#include "shell/start_screen/GUIStartScreen.h"
#include "shell/startup/StartupController.h"
#include "ui/core/UICore.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::Play {

namespace {

// Frames between two presses, so that each press is read in a frame of its own.
constexpr int32_t kPressGap = 2;

Run::IRun* CurrentRun() {
    auto runInfo = ::ServiceLocator<Run::RunInfo>::Service();
    return runInfo ? runInfo->CurrentRun() : nullptr;
}

// A popup takes taps once it is open and its interaction layer is let through.
bool PopupTakesTaps(UI::GUIPopup* popup) {
    auto core = ::ServiceLocator<UI::UICore>::Service();
    return popup != nullptr && popup->IsOpen() && popup->GetInteractionLayer() && core &&
           core->Coordinator()->IsInteractionAllowed(popup->GetInteractionLayer().get());
}

bool Shown(const UI::GUI::Button* button) {
    return button != nullptr && button->GameObject()->ActiveInHierarchy() && button->IsEnabled();
}

// The objects of the run's HUD and pause menu the player presses, by their template names.
constexpr const char* kHudPauseButtonName = "PauseButton";
constexpr const char* kPauseMenuQuitButtonName = "BackToMenu";

// The object of that name under `root` (at any depth), or null.
Engine::GameObject* FindNamed(Engine::GameObject* root, const std::string& name) {
    if (root == nullptr) return nullptr;
    if (root->Name() == name) return root;
    Engine::Transform* transform = root->Transform();
    for (int32_t i = 0; i < transform->ChildCount(); ++i)
        if (Engine::GameObject* found = FindNamed(transform->GetChild(i)->GameObject(), name)) return found;
    return nullptr;
}

// "3 birds for 60 gems", "3 birds for 1 free bird token", "3 birds for free".
std::string DescribeOffer(const RunScreens::OutOfBirdsContinueButton& button) {
    std::string text = std::to_string(button.NumberOfCardsReceived()) + " birds for ";
    if (button.Cost() < 1) return text + "free";
    if (button.Currency() == RunScreens::CurrencyType::FreeBirdToken) {
        return text + std::to_string(button.Cost()) + (button.Cost() == 1 ? " free bird token" : " free bird tokens");
    }
    return text + std::to_string(button.Cost()) + " gems";
}

int32_t ScoreOf(Run::IRun* run) {
    Run::RunProgress* progress = run != nullptr ? run->RunProgress() : nullptr;
    return progress != nullptr ? progress->GetTotalScore() : 0;
}

}  // namespace

PullPresses PressesToMovePullPoint(Engine::Vector3 from, Engine::Vector3 to, float step) {
    PullPresses presses;
    if (!(step > 0.0f)) return presses;
    const auto x = static_cast<int32_t>(std::lround((to.x - from.x) / step));
    const auto y = static_cast<int32_t>(std::lround((to.y - from.y) / step));
    (x >= 0 ? presses.Right : presses.Left) = std::abs(x);
    (y >= 0 ? presses.Down : presses.Up) = std::abs(y);
    return presses;
}

Engine::Vector3 PullPointOf(const Shot& shot, Engine::Vector3 aimPoint, float pullBackDistance) {
    const double radians = shot.AngleDegrees * std::numbers::pi / 180.0;
    const double length = shot.Pull * pullBackDistance;
    return {aimPoint.x - static_cast<float>(std::cos(radians) * length),
            aimPoint.y - static_cast<float>(std::sin(radians) * length), aimPoint.z};
}

Engine::Vector3 AimedPullPoint(const Shot& shot, Engine::Vector3 aimPoint, float pullBackDistance, float step) {
    if (shot.Pull < 1.0) return PullPointOf(shot, aimPoint, pullBackDistance);
    const float reach = std::max(pullBackDistance, static_cast<float>(kFullPullSteps) * step);
    return PullPointOf(Shot{shot.AngleDegrees, 1.0}, aimPoint, reach);
}

Shot FireableShot(const Shot& shot, float pullBackDistance, float step) {
    if (!(pullBackDistance > 0.0f)) return shot;
    const double least = (Run::Slingshot::kMinimumFiringDistance + std::max(step, 0.0f)) / pullBackDistance;
    return Shot{shot.AngleDegrees, std::clamp(std::max(shot.Pull, least), 0.0, 1.0), shot.TapSeconds};
}

LevelPlayer::LevelPlayer(std::shared_ptr<GameStates::IEventManager> events, Engine::ScriptedInput& input,
                         int32_t totalLevelNumber, std::vector<Shot> shots, Print print)
    : m_events(std::move(events)),
      m_input(input),
      m_level(totalLevelNumber),
      m_shots(std::move(shots)),
      m_print(std::move(print)) {
    const auto roomKey = m_events->RegisterHandler<GameStates::GameRoomEventArgs>(
        std::function<void(const GameStates::GameRoomEventArgs&)>([this](const GameStates::GameRoomEventArgs& e) {
            if (e.EventType != GameStates::GameRoomEventType::RoomCompleted || e.Room == nullptr) return;
            m_print("tezra: room " + std::to_string(e.Room->RoomIndex() + 1) + " cleared, score " +
                    std::to_string(ScoreOf(CurrentRun())));
        }));
    const auto finishedKey = m_events->RegisterHandler<GameStates::RunFinishedEventArgs>(
        std::function<void(const GameStates::RunFinishedEventArgs&)>([this](const GameStates::RunFinishedEventArgs& e) {
            // The first end counts; the clean-up that may follow is no end of the play.
            if (m_result || m_failedResult || e.EventType == GameStates::RunFinishedEventType::CleanUpRun) return;
            m_afterRun = true;
            PlayResult result;
            result.Completed = e.EventType == GameStates::RunFinishedEventType::RunCompleted;
            if (e.RunProgress) {
                result.Score = e.RunProgress->GetTotalScore();
                // The stars of the run's score by the room's limits (none before they are set).
                const bool limits = e.RunProgress->StarLimits().size() >= 3;
                result.Stars = result.Completed && limits ? e.RunProgress->GetNumStarsAchieved(result.Score) : 0;
            }
            if (!result.Completed) {
                m_failedResult = result;
                m_step = Step::Failed;
                return;
            }
            m_result = result;
            // A won run goes on to the run-complete screen's continue.
            m_step = Step::Continue;
        }));
    // Every accepted ability activation, tapped or forced, named by the flying bird's card.
    const auto abilityKey = m_events->RegisterHandler<Run::ShootableAbilityTriggeredEventArgs>(
        std::function<void(const Run::ShootableAbilityTriggeredEventArgs&)>(
            [this](const Run::ShootableAbilityTriggeredEventArgs& e) {
                if (e.Shootable == nullptr || !e.Shootable->Card) return;
                m_print("tezra: ability fired, " + e.Shootable->Card->CardTemplateIdentifier());
            }));
    m_removers.emplace_back([this, roomKey] { m_events->RemoveHandler<GameStates::GameRoomEventArgs>(roomKey); });
    m_removers.emplace_back(
        [this, abilityKey] { m_events->RemoveHandler<Run::ShootableAbilityTriggeredEventArgs>(abilityKey); });
    m_removers.emplace_back(
        [this, finishedKey] { m_events->RemoveHandler<GameStates::RunFinishedEventArgs>(finishedKey); });
    m_input.GamepadConnected(Engine::ScriptedInput::NextFrame(), true);
}

LevelPlayer::~LevelPlayer() {
    for (auto& remove : m_removers) remove();
}

bool LevelPlayer::TapButton(const std::string& name) { return TapObject(Engine::GameObject::Find(name)); }

bool LevelPlayer::TapObject(Engine::GameObject* button) {
    // Through the camera that draws the button: the UI's, or the map's for a pod.
    Engine::Camera* camera = button != nullptr ? Engine::Camera::FindForLayer(button->Layer()) : nullptr;
    if (button == nullptr || camera == nullptr || !button->ActiveInHierarchy()) return false;
    const Engine::Vector3 screen = camera->WorldToScreenPoint(button->Transform()->Position());
    m_busyUntil = m_input.Tap(Engine::ScriptedInput::NextFrame(), {screen.x, screen.y}) + kPressGap;
    return true;
}

void LevelPlayer::AfterFrame() {
    if (Engine::Time::FrameCount() + 1 < m_busyUntil) return;
    // A reward handed out (a pickup on the map's way) holds everything until it is continued.
    if (m_step != Step::Done && ContinueRewardHandout()) return;
    // A rank reached by the stars given back on the map holds the count until its popup is closed.
    if (m_step != Step::Done && LeaveRankUpPopup()) return;
    switch (m_step) {
        case Step::StartScreen:
            if (TapButton(StartScreen::GUIStartScreen::WORLD_MAP_BUTTON_NAME)) m_step = Step::Map;
            break;
        case Step::Map:
            // The bird unlock popup may open before the avatar comes to rest: the map's start-up
            // actions open it for a bird key held from an earlier play, a key pickup on the way
            // back for the key it hands out.
            if (BirdUnlockPopupShown()) break;
            if (!ArrivedOnMap()) break;
            if (!m_afterRun) {
                m_step = Step::Pod;
            } else if (!m_birdUnlockLeftAfterRun && BirdUnlockDue()) {
                m_birdUnlockResume = Step::Done;
                m_step = Step::BirdUnlock;
            } else {
                m_step = Step::Done;
            }
            break;
        case Step::BirdUnlock:
            LeaveBirdUnlockPopup();
            break;
        case Step::Tutorial:
            LeaveTutorialRun();
            break;
        case Step::Pod:
            if (BirdUnlockPopupShown()) break;
            TapPod();
            break;
        case Step::Play: {
            // The popup takes no press while it opens.
            auto core = ::ServiceLocator<UI::UICore>::Service();
            Saga::GUIPreLevelPopupBase* popup = core ? core->PreLevelPopup() : nullptr;
            const bool ready = popup != nullptr && popup->IsOpen() && popup->GetInteractionLayer() &&
                               core->Coordinator()->IsInteractionAllowed(popup->GetInteractionLayer().get());
            if (ready && TapButton(Saga::kPreLevelPopupPlayButtonName)) {
                m_step = Step::Run;
                break;
            }
            // The level lobby opens in the popup's place for the level kinds whose switch is on.
            Engine::GameObject* lobbyPlay = Engine::GameObject::Find(Saga::kLevelLobbyPlayButtonName);
            auto* lobby = lobbyPlay != nullptr ? lobbyPlay->GetComponentInParent<UI::GUIPopup>() : nullptr;
            const bool lobbyReady = lobby != nullptr && lobby->IsOpen() && lobby->GetInteractionLayer() && core &&
                                    core->Coordinator()->IsInteractionAllowed(lobby->GetInteractionLayer().get());
            if (lobbyReady && TapButton(Saga::kLevelLobbyPlayButtonName)) m_step = Step::Run;
            break;
        }
        case Step::Run:
            if (OutOfBirdsPopupShown()) break;
            PlayShots();
            break;
        case Step::OutOfBirds:
            LeaveOutOfBirdsPopup();
            break;
        case Step::GiveUp:
            GiveUpInConfirmation();
            break;
        case Step::Continue:
            PressContinue();
            break;
        case Step::Failed:
            LeaveFailedScreen();
            break;
        case Step::Done:
            break;
    }
}

Saga::GUIStarRankUpgradePopup* LevelPlayer::OpenRankUpPopup() {
    auto core = ::ServiceLocator<UI::UICore>::Service();
    UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
    auto* popup = stack != nullptr ? stack->Find<Saga::GUIStarRankUpgradePopup>() : nullptr;
    return popup != nullptr && popup->IsOpen() ? popup : nullptr;
}

bool LevelPlayer::LeaveRankUpPopup() {
    Saga::GUIStarRankUpgradePopup* popup = OpenRankUpPopup();
    if (popup == nullptr) return false;
    // Once tapped it hands its reward out and closes by itself.
    if (popup->Presenter() != nullptr && popup->Presenter()->UserTapped()) return true;
    auto core = ::ServiceLocator<UI::UICore>::Service();
    const bool ready = popup->GetInteractionLayer() && core &&
                       core->Coordinator()->IsInteractionAllowed(popup->GetInteractionLayer().get());
    if (ready) TapButton(Saga::kStarRankUpgradeOkButtonName);
    return true;
}

bool LevelPlayer::RewardHandoutOpen() {
    auto* screen = Engine::Object::FindObjectOfType<Rewards::Screens::GUIRewardVisualizationScreen>();
    return screen != nullptr && screen->IsOpen();
}

bool LevelPlayer::ContinueRewardHandout() {
    auto* screen = Engine::Object::FindObjectOfType<Rewards::Screens::GUIRewardVisualizationScreen>();
    if (screen == nullptr || !screen->IsOpen()) return false;
    // Each reward takes the A button once its highlight is over and the screen's short wait has
    // passed; the next reward waits for a press of its own.
    if (!screen->CanCardClick()) return true;
    const int32_t next = Engine::ScriptedInput::NextFrame();
    m_input.GamepadButtonDown(next, Engine::GamepadButton::A);
    m_input.GamepadButtonUp(next + 1, Engine::GamepadButton::A);
    m_busyUntil = next + kPressGap;
    return true;
}

bool LevelPlayer::OutOfBirdsPopupShown() {
    auto* view = Engine::Object::FindObjectOfType<RunScreens::OutOfBirdsPopupView>();
    if (view == nullptr || view->GameObject() == m_reportedOffer.Get()) return false;
    m_step = Step::OutOfBirds;
    return true;
}

void LevelPlayer::LeaveOutOfBirdsPopup() {
    auto* view = Engine::Object::FindObjectOfType<RunScreens::OutOfBirdsPopupView>();
    if (view == nullptr) {
        // Gone without a press (its countdown ran out): the run goes on to its end.
        m_step = Step::Run;
        return;
    }
    auto* popup = view->GameObject()->GetComponent<UI::GUIPopup>();
    RunScreens::OutOfBirdsContinueButton* offer = view->ContinueButtonView();
    // The buttons are placed once the popup has opened.
    if (!PopupTakesTaps(popup) || offer == nullptr) return;
    if (m_reportedOffer.Get() != view->GameObject()) {
        m_print("tezra: out of birds, continue offered: " + DescribeOffer(*offer));
        m_reportedOffer = view->GameObject();
    }
    if (Shown(popup->BackButton())) {
        if (TapObject(popup->BackButton()->GameObject())) m_step = Step::GiveUp;
        return;
    }
    // A free refill may hide the way back: the player takes the birds and plays on.
    if (Shown(offer->ClickButton()) && TapObject(offer->ClickButton()->GameObject())) m_step = Step::Run;
}

void LevelPlayer::GiveUpInConfirmation() {
    auto* view = Engine::Object::FindObjectOfType<RunScreens::ConfirmPopupView>();
    // None (switched off, or gone): the failed run's end moves the play on.
    if (view == nullptr) return;
    auto* popup = view->GameObject()->GetComponent<UI::GUIPopup>();
    if (!PopupTakesTaps(popup)) return;
    UI::GUI::Button* giveUp = Shown(view->GiveUpButton()) ? view->GiveUpButton() : popup->BackButton();
    if (Shown(giveUp) && TapObject(giveUp->GameObject())) m_step = Step::Run;
}

void LevelPlayer::LeaveFailedScreen() {
    const std::string name = RunScreens::RunFailedScreen::BackToMenuButtonName;
    Engine::GameObject* object = Engine::GameObject::Find(name);
    if (object == nullptr) {
        // Gone once the run state has left the run behind it.
        if (m_sawFailedScreen) {
            m_result = m_failedResult;
            m_step = Step::Map;
        }
        return;
    }
    m_sawFailedScreen = true;
    Engine::Transform* parent = object->Transform()->Parent();
    auto* screen = parent != nullptr ? parent->GameObject()->GetComponent<RunScreens::RunFailedScreen>() : nullptr;
    auto* button = object->GetComponent<UI::GUI::Button>();
    // The buttons take taps once they are in; a pressed one is disabled until the screen goes.
    if (screen != nullptr && screen->IsOpen() && screen->IsAnimFinished() && button != nullptr && button->IsEnabled())
        TapButton(name);
}

void LevelPlayer::PlayShots() {
    Run::IRun* run = CurrentRun();
    Run::IRoom* room = run != nullptr ? run->CurrentRoom() : nullptr;
    Run::Slingshot* slingshot = room != nullptr ? room->Slingshot() : nullptr;
    if (slingshot == nullptr || run->RunState() != Run::RunState::Running) return;
    const int32_t next = Engine::ScriptedInput::NextFrame();
    if (m_tapAt) {
        // The flying bird's ability fires on the A button, as a player taps once the bird is out.
        if (Engine::Time::ScaledTime() < *m_tapAt) return;
        m_tapAt.reset();
        m_input.GamepadButtonDown(next, Engine::GamepadButton::A);
        m_input.GamepadButtonUp(next + 1, Engine::GamepadButton::A);
        m_busyUntil = next + kPressGap;
        return;
    }
    switch (m_shotStep) {
        case ShotStep::Idle: {
            Run::Shootable* bird = slingshot->AttachedShootable();
            if (bird == nullptr || bird->IsAttachingToSlingshot()) return;
            // The last bird still flies or its ability runs: the next one waits.
            if (Run::Shootable* last = slingshot->LastFiredShootable(); last != nullptr && !last->IsDead()) return;
            if (m_shotsFired >= static_cast<int32_t>(m_shots.size())) return;
            m_shootable = bird;
            m_aimedSlingshot = slingshot;
            // A bird that comes while the pad still aims takes the pull at once: no press starts it.
            if (slingshot->IsActivated) {
                m_shotStep = ShotStep::Aiming;
                return;
            }
            // A direction press starts pad aiming; the bird pulls on the following frame.
            m_input.GamepadButtonDown(next, Engine::GamepadButton::DPadRight);
            m_input.GamepadButtonUp(next + 1, Engine::GamepadButton::DPadRight);
            m_busyUntil = next + kPressGap;
            m_shotStep = ShotStep::Aiming;
            return;
        }
        case ShotStep::Aiming: {
            Run::Shootable* bird = m_shootable.Get();
            // The room ended after the press that starts the aim: the bird waits in the next
            // room's slingshot, which no press has started, so the shot starts over there.
            if (bird == nullptr || slingshot != m_aimedSlingshot.Get()) {
                m_shotStep = ShotStep::Idle;
                return;
            }
            if (!slingshot->IsActivated || slingshot->AimPoint() == nullptr) return;
            const float pullBack = slingshot->PullBackDistance();
            const Shot shot =
                FireableShot(m_shots[static_cast<size_t>(m_shotsFired)], pullBack, bird->shortPressOffect);
            const Engine::Vector3 target =
                AimedPullPoint(shot, slingshot->AimPoint()->Position(), pullBack, bird->shortPressOffect);
            const PullPresses presses = PressesToMovePullPoint(bird->BirdPosition(), target, bird->shortPressOffect);
            int32_t frame = next;
            auto press = [this, &frame](Engine::GamepadButton button, int32_t count) {
                for (int32_t i = 0; i < count; ++i, frame += kPressGap) {
                    m_input.GamepadButtonDown(frame, button);
                    m_input.GamepadButtonUp(frame + 1, button);
                }
            };
            press(Engine::GamepadButton::DPadRight, presses.Right);
            press(Engine::GamepadButton::DPadLeft, presses.Left);
            press(Engine::GamepadButton::DPadDown, presses.Down);
            press(Engine::GamepadButton::DPadUp, presses.Up);
            m_busyUntil = frame;
            m_shotStep = ShotStep::Pulling;
            return;
        }
        case ShotStep::Pulling: {
            // The pull point follows the presses over a few frames, and the bird refuses to fire
            // during its warm-up; the A button is pressed once both are over.
            Run::Shootable* bird = m_shootable.Get();
            // A room that ends while the presses still run drops the aim (its slingshot deactivates
            // and the bird moves on to the next room's): the shot starts over from there.
            if (bird == nullptr || !slingshot->IsActivated) {
                m_shotStep = ShotStep::Idle;
                return;
            }
            const int32_t settle =
                static_cast<int32_t>(std::ceil(bird->m_fireWarmUpTime / std::max(Engine::Time::DeltaTime(), 1e-4f))) +
                kPressGap;
            m_input.GamepadButtonDown(next + settle, Engine::GamepadButton::A);
            m_input.GamepadButtonUp(next + settle + 1, Engine::GamepadButton::A);
            m_busyUntil = next + settle + kPressGap;
            // The pad recognises a short press when the button is let go, so the launch happens
            // in the frame after the press.
            m_firedAt = Engine::Time::ScaledTime() + static_cast<float>(settle + 1) * Engine::Time::DeltaTime();
            m_shotStep = ShotStep::Released;
            return;
        }
        case ShotStep::Released: {
            Run::Shootable* bird = m_shootable.Get();
            if (bird != nullptr && !bird->IsFired()) {
                // The press was refused: the bird was still warming up, or the pull missed its
                // point (the presses were counted while the bird still moved, as it does when it
                // hops to the next room's slingshot). Aim again from where the bird is now, then
                // press again; with the aim dropped, start over.
                m_shotStep = slingshot->IsActivated ? ShotStep::Aiming : ShotStep::Idle;
                return;
            }
            if (const auto& tap = m_shots[static_cast<size_t>(m_shotsFired)].TapSeconds)
                m_tapAt = m_firedAt + static_cast<float>(*tap);
            ++m_shotsFired;
            m_shootable = nullptr;
            m_shotStep = ShotStep::Idle;
            return;
        }
    }
}

void LevelPlayer::PressContinue() {
    if (!m_continuePressed) {
        auto* screen = Engine::Object::FindObjectOfType<RunScreens::RunCompletedScreen>();
        // The screen takes the A button once its setup is over and its buttons are in.
        if (screen == nullptr || !screen->SetupComplete() || !screen->IsAnimFinish()) return;
        m_completedScreen = screen;
        const int32_t next = Engine::ScriptedInput::NextFrame();
        m_input.GamepadButtonDown(next, Engine::GamepadButton::A);
        m_input.GamepadButtonUp(next + 1, Engine::GamepadButton::A);
        m_busyUntil = next + kPressGap;
        m_continuePressed = true;
        return;
    }
    // Continuing leaves for the map, which closes the screen once the loading screen covers it.
    if (m_completedScreen.Get() != nullptr) return;
    m_step = Step::Map;
}

std::optional<int32_t> MapAvatarLevelAtRest(Engine::Ref<Engine::GameObject>& announcedMap) {
    auto* map = Engine::Object::FindObjectOfType<Saga::WorldMap>();
    Saga::WorldMapPlayerAvatarController* avatars = map != nullptr ? map->PlayerAvatarController() : nullptr;
    Saga::WorldMapPlayerAvatar* avatar = avatars != nullptr ? avatars->Avatar() : nullptr;
    // The avatar comes to rest where the map's entry takes it.
    if (avatar == nullptr || !avatars->EntryMovementDone() || avatar->IsMoving()) return std::nullopt;
    if (announcedMap.Get() == map->GameObject()) return std::nullopt;
    // A pickup on the way is no resting place: the avatar goes on once it is handed out.
    auto* point = dynamic_cast<Saga::ChapterScreenLevelPoint*>(avatar->CurrentPoint());
    if (point == nullptr && dynamic_cast<Saga::ChapterScreenPickupPoint*>(avatar->CurrentPoint()) != nullptr)
        return std::nullopt;
    announcedMap = map->GameObject();
    return point != nullptr ? point->TotalLevelNumber() : 0;
}

bool LevelPlayer::ArrivedOnMap() {
    const std::optional<int32_t> level = MapAvatarLevelAtRest(m_announcedMap);
    if (!level) return false;
    m_print("tezra: map, avatar at level " + std::to_string(*level));
    return true;
}

bool LevelPlayer::BirdUnlockPopupShown() {
    auto* popup = Engine::Object::FindObjectOfType<Flock::GUIBirdUnlockPopup>();
    if (popup == nullptr || !popup->IsOpen()) return false;
    m_birdUnlockResume = m_step;
    m_step = Step::BirdUnlock;
    return true;
}

bool LevelPlayer::BirdUnlockDue() {
    auto player = ::ServiceLocator<Player::PlayerController>::Service();
    if (!player || !player->CanUnlockRegularBird()) return false;
    auto keys = player->GetPlayerDataController().GetBirdUnlockData();
    return keys && keys->BirdKeys > 0;
}

void LevelPlayer::LeaveBirdUnlockPopup() {
    auto* popup = Engine::Object::FindObjectOfType<Flock::GUIBirdUnlockPopup>();
    if (m_birdUnlockBackPressed) {
        // Gone once its exit has finished (closed, or destroyed with its object); the play goes on
        // where the popup stopped it.
        Engine::GameObject* left = m_leftBirdUnlock.Get();
        if (left != nullptr && popup != nullptr && popup->GameObject() == left && popup->IsOpen()) return;
        m_birdUnlockBackPressed = false;
        m_leftBirdUnlock = nullptr;
        if (m_afterRun && m_leavingStartupBirdUnlock) m_birdUnlockLeftAfterRun = true;
        m_step = m_freedBird.empty() ? m_birdUnlockResume : Step::Tutorial;
        return;
    }
    if (popup == nullptr || !popup->IsOpen() || !popup->IntroFinished()) return;
    auto core = ::ServiceLocator<UI::UICore>::Service();
    const auto& layer = popup->GetInteractionLayer();
    if (!core || !layer || !core->Coordinator()->IsInteractionAllowed(layer.get())) return;
    // The map's start-up queue opens the popup for a key the player holds: the selected caged bird
    // is freed. (A key pickup's own popup on the map's way is left: the queue opens it again once
    // the avatar rests.)
    const int32_t selected = popup->SelectionIndex();
    Flock::CardButton* card = selected >= 0 && static_cast<size_t>(selected) < popup->CardButtons().size()
                                  ? popup->CardButtons()[static_cast<size_t>(selected)].Get()
                                  : nullptr;
    if (StartupQueueRunning() && BirdUnlockDue() && card != nullptr && card->CardData()) {
        m_freedBird = card->CardData()->CardTemplateIdentifier();
        const int32_t next = Engine::ScriptedInput::NextFrame();
        m_input.GamepadButtonDown(next, Engine::GamepadButton::A);
        m_input.GamepadButtonUp(next + 1, Engine::GamepadButton::A);
        m_busyUntil = next + kPressGap;
        m_print("tezra: bird unlock popup, freeing " + m_freedBird);
        m_leftBirdUnlock = popup->GameObject();
        m_birdUnlockBackPressed = true;
        m_leavingStartupBirdUnlock = true;
        return;
    }
    UI::GUI::Button* back = popup->BackButton();
    if (back == nullptr || !TapObject(back->GameObject())) return;
    m_print("tezra: bird unlock popup, going back");
    m_leftBirdUnlock = popup->GameObject();
    m_birdUnlockBackPressed = true;
    m_leavingStartupBirdUnlock = StartupQueueRunning();
}

void LevelPlayer::LeaveTutorialRun() {
    auto machine = ::ServiceLocator<GameStates::IGameStateMachine>::Service();
    const bool inTutorial =
        machine && machine->HasCurrentState() && machine->CurrentState() == ::Code::System::GameState::EventRun;
    if (m_tutorialQuitPressed) {
        if (inTutorial) return;
        m_print("tezra: tutorial run of " + m_freedBird + " left");
        m_freedBird.clear();
        m_tutorialPausePressed = false;
        m_tutorialQuitPressed = false;
        m_step = Step::Map;
        return;
    }
    auto* menu = Engine::Object::FindObjectOfType<RunScreens::PauseMenuScreen>();
    if (m_tutorialPausePressed && menu != nullptr && menu->IsOpen()) {
        auto core = ::ServiceLocator<UI::UICore>::Service();
        const auto& layer = menu->GetInteractionLayer();
        if (!core || !layer || !core->Coordinator()->IsInteractionAllowed(layer.get())) return;
        if (TapObject(FindNamed(menu->GameObject(), kPauseMenuQuitButtonName))) m_tutorialQuitPressed = true;
        return;
    }
    // The pause button is on once the run has started and the HUD is in.
    Run::IRun* run = CurrentRun();
    Engine::GameObject* pause = Engine::GameObject::Find(kHudPauseButtonName);
    auto* button = pause != nullptr ? pause->GetComponent<UI::GUI::Button>() : nullptr;
    if (!inTutorial || run == nullptr || run->RunState() != Run::RunState::Running || !Shown(button) ||
        m_tutorialPausePressed)
        return;
    if (!TapObject(pause)) return;
    m_print("tezra: tutorial run of " + m_freedBird + " started");
    m_tutorialPausePressed = true;
}

bool LevelPlayer::StartupQueueRunning() {
    auto core = ::ServiceLocator<UI::UICore>::Service();
    if (!core || !core->Coordinator()) return false;
    for (const UI::UIInteractionLayer* layer : core->Coordinator()->Layers())
        if (layer != nullptr && layer->Name() == StartScreen::StartupController::InteractionLayerName) return true;
    return false;
}

void LevelPlayer::TapPod() {
    // A popup the map's entry opened on this level already stands before the run.
    auto core = ::ServiceLocator<UI::UICore>::Service();
    Saga::GUIPreLevelPopupBase* popup = core ? core->PreLevelPopup() : nullptr;
    if (popup != nullptr && popup->IsOpen()) {
        m_step = Step::Play;
        return;
    }
    auto* map = Engine::Object::FindObjectOfType<Saga::WorldMap>();
    Saga::ChapterScreenLevelPoint* point = map != nullptr ? map->GetLevelPoint(m_level) : nullptr;
    Saga::WorldMapPod* pod = point != nullptr ? point->M_visualPoint() : nullptr;
    if (pod == nullptr) return;
    // While the map's entry still runs (its start-up popups, a launch's first arrival) the pod's
    // button refuses clicks: a tap then would be lost.
    auto* button = pod->GameObject()->GetComponentInChildren<UI::GUI::Button>();
    const auto& impl = button != nullptr ? button->EnabledButtonImpl() : nullptr;
    if (impl == nullptr || !impl->ClickIsAllowed() || (core && !core->IsGUIInteractionOn())) return;
    if (TapObject(pod->GameObject())) m_step = Step::Play;
}

std::string LevelPlayer::Waiting() const {
    if (m_step != Step::Done && RewardHandoutOpen()) return "the reward handout screen to take continue";
    if (m_step != Step::Done && OpenRankUpPopup() != nullptr) return "the rank-up popup's OK button to close it";
    switch (m_step) {
        case Step::StartScreen:
            return "the start screen's map button";
        case Step::Map:
            return "the avatar to come to rest on the saga map";
        case Step::Pod:
            return "the saga map's pod of level " + std::to_string(m_level);
        case Step::Play:
            return "the play button of the pre-level popup or the level lobby";
        case Step::Run:
            if (CurrentRun() == nullptr) return "the run of level " + std::to_string(m_level) + " to start";
            if (CurrentRun()->RunState() != Run::RunState::Running) return "the run to be running";
            return m_shotsFired >= static_cast<int32_t>(m_shots.size())
                       ? "the end of the run after the last shot of the plan"
                       : "the run (shot " + std::to_string(m_shotsFired + 1) + " of the plan)";
        case Step::OutOfBirds:
            return "the out-of-birds popup's back button";
        case Step::GiveUp:
            return "the give-up confirmation's give-up button";
        case Step::Continue:
            return m_continuePressed ? "the run-complete screen to close after continue"
                                     : "the run-complete screen's buttons";
        case Step::Failed:
            return m_sawFailedScreen ? "the run-failed screen to be left through its back button"
                                     : "the run-failed screen";
        case Step::Tutorial:
            return m_tutorialQuitPressed    ? "the tutorial run to be left after its pause menu's back-to-menu button"
                   : m_tutorialPausePressed ? "the tutorial run's pause menu"
                                            : "the tutorial run of " + m_freedBird + " to run";
        case Step::BirdUnlock:
            return m_birdUnlockBackPressed ? "the bird unlock popup to close after its back button"
                                           : "the bird unlock popup of the map's start-up actions";
        case Step::Done:
            return "nothing";
    }
    return "nothing";
}

}  // namespace Brask::Tezra::Play
