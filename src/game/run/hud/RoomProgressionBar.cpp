/*
 * Drives the room progress bar from game events. The controller registers two handlers in
 * Initialize, turns each room event into a label and a fill fraction, and passes both to the view,
 * which animates the fill. A run that ends without failing replaces the count with a localised
 * text and fills the bar. The handlers capture the controller's raw pointer, so they have to be
 * removed before it goes away.
 */
#include "game/run/hud/RoomProgressionBar.h"

#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/IRoom.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "runtime/text/Format.h"

namespace Code::GUI::Widget::RunProgression {

namespace GameStates = Brask::Tezra::GameStates;

void RoomProgressionBarView::SetProgressLabel(const std::string& text) {
    if (m_progressLabel) m_progressLabel->SetText(text);
}

// ANIMATION_DELAY is passed as the length of the fill, so a change takes 4 seconds to complete.
void RoomProgressionBarView::UpdateProgress(float progressAmount) {
    if (m_progressBar) m_progressBar->SetAmountOverDuration(progressAmount, ANIMATION_DELAY, 0.0f);
}

RoomProgressionBarController::RoomProgressionBarController(
    RoomProgressionBarView* view, std::shared_ptr<GameStates::IEventManager> eventManager, int32_t roomCount,
    std::shared_ptr<Brask::Tezra::Frameworks::Localization::ILocalizationAdapter> localizationAdapter)
    : m_view(view),
      m_eventManager(std::move(eventManager)),
      m_localizationAdapter(localizationAdapter != nullptr
                                ? std::move(localizationAdapter)
                                : std::make_shared<Brask::Tezra::Frameworks::Localization::LocalizationAdapter>()),
      m_roomCount(roomCount) {}

// Covers an owner that never called Dispose. It removes the handlers but leaves the view alone.
RoomProgressionBarController::~RoomProgressionBarController() {
    if (m_listening) {
        m_eventManager->RemoveHandler<GameStates::GameRoomEventArgs>(m_roomKey);
        m_eventManager->RemoveHandler<GameStates::RunFinishedEventArgs>(m_runKey);
    }
}

// m_listening keeps a second call from registering the handlers twice and losing the first keys;
// such a call only resets the bar to zero. Without an event manager the bar is shown but does not
// move.
void RoomProgressionBarController::Initialize() {
    if (m_view) m_view->GameObject()->SetActive(true);
    if (!m_listening && m_eventManager != nullptr) {
        m_listening = true;
        m_roomKey = m_eventManager->RegisterHandler<GameStates::GameRoomEventArgs>(
            [this](const GameStates::GameRoomEventArgs& args) { OnRoomCompleted(args); });
        m_runKey = m_eventManager->RegisterHandler<GameStates::RunFinishedEventArgs>(
            [this](const GameStates::RunFinishedEventArgs& args) { OnLevelCompleted(args); });
    }
    ShowProgress(0);
}

// Can be called repeatedly: the flag is cleared first, so the keys are removed once and the
// destructor finds nothing left to do. Initialize may follow again.
void RoomProgressionBarController::Dispose() {
    if (m_view) m_view->GameObject()->SetActive(false);
    if (!m_listening) return;
    m_listening = false;
    m_eventManager->RemoveHandler<GameStates::GameRoomEventArgs>(m_roomKey);
    m_eventManager->RemoveHandler<GameStates::RunFinishedEventArgs>(m_runKey);
}

void RoomProgressionBarController::ShowProgress(int32_t roomIndex) {
    if (!m_view) return;
    m_view->SetProgressLabel(Runtime::Format("{0}/{1}", roomIndex, m_roomCount));
    // Dividing by one more than the room count keeps the last step for the win: with 3 rooms,
    // index 1 gives 0.25 and index 3 gives 0.75, and only OnLevelCompleted sets 1.0. It also
    // avoids a division by zero when the count is 0.
    m_view->UpdateProgress(static_cast<float>(roomIndex) * 1.0f / static_cast<float>(m_roomCount + 1));
}

void RoomProgressionBarController::OnRoomCompleted(const GameStates::GameRoomEventArgs& args) {
    if (args.EventType == GameStates::GameRoomEventType::RoomCompleted || args.Room == nullptr) return;
    ShowProgress(args.Room->RoomIndex());
}

void RoomProgressionBarController::OnLevelCompleted(const GameStates::RunFinishedEventArgs& args) {
    // Any finish other than RunFailed counts as a win.
    if (args.EventType == GameStates::RunFinishedEventType::RunFailed || !m_view) return;
    m_view->SetProgressLabel(m_localizationAdapter->Get(LEVEL_COMPLETED_KEY));
    m_view->UpdateProgress(1.0f);
}

std::unique_ptr<RoomProgressionBarController> RoomProgressionBarControllerFactory::Create(
    RoomProgressionBarView* view) {
    // Without a RunInfo service or a current run the count stays 0 and the label reads "0/0".
    int32_t rooms = 0;
    if (auto runInfo = ::ServiceLocator<Brask::Tezra::Run::RunInfo>::Service()) {
        if (Brask::Tezra::Run::IRun* run = runInfo->CurrentRun()) rooms = run->NumRooms();
    }
    return std::make_unique<RoomProgressionBarController>(view, ::ServiceLocator<GameStates::IEventManager>::Service(),
                                                          rooms);
}

}  // namespace Code::GUI::Widget::RunProgression
