/*
 * Decides whether the map calls for the start-level hand and, if so, runs it over a freshly made
 * toolkit. Data flows one way: the services and the map feed the condition, a passed condition
 * leads to a view, and the view goes to a presenter whose two coroutines are started and left to
 * run. The coroutines share the view and one flag, which the first input sets and the delayed flow
 * reads once, after its wait. A cancelled wait is treated like an input, so both outcomes reach
 * the same clean-up.
 */
#include "saga/quests/TutorialHand.h"

#include <utility>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/commons/tick/TaskTimeWaiter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/routines/Routine.h"
#include "player/controller/PlayerController.h"
#include "player/config/GameMasterData.h"
#include "player/controller/IGameDataProvider.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/saga/config/SagaMapConfiguration.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/FireAndForget.h"
#include "saga/map/MapPointViews.h"
#include "ui/tutorial/TutorialToolkit.h"

namespace Brask::Tezra::Saga::Tutorial {

int32_t WorldMapBirdPosition::GetLevelNumber() const {
    // A null map and a map without a current point both give 0, which the condition then compares
    // like any other level number.
    const IMapLevelPoint* point = m_worldMap != nullptr ? m_worldMap->CurrentLevelPoint() : nullptr;
    return point != nullptr ? point->TotalLevelNumber() : 0;
}

TutorialHandCondition::TutorialHandCondition(std::shared_ptr<const SagaMapConfiguration> configuration,
                                             std::shared_ptr<const Player::PlayerProgress> progress,
                                             std::shared_ptr<const WorldMapBirdPosition> birdPosition)
    : m_configuration(std::move(configuration)),
      m_progress(std::move(progress)),
      m_birdPosition(std::move(birdPosition)) {}

bool TutorialHandCondition::ShouldShowHand() {
    if (m_progress == nullptr || m_birdPosition == nullptr) return false;
    const int32_t maxLevel = m_configuration ? m_configuration->TutorialHandMaxLevelNumber
                                             : SagaMapConfiguration().TutorialHandMaxLevelNumber;
    const int32_t levelNumber = m_birdPosition->GetLevelNumber();
    // The limit is inclusive. With a limit of 5, level 3 shows the hand while 3 is the last
    // unlocked level, but not once 4 is unlocked, and level 6 never does.
    return levelNumber <= maxLevel && levelNumber == m_progress->LastLevelUnlocked();
}

namespace View {

std::shared_ptr<TutorialHandView> TutorialHandView::Create() {
    UI::Tutorial::TutorialToolkit* toolkit = UI::Tutorial::TutorialToolkit::Create();
    // A view over a null toolkit would cancel every wait at once, so none is made.
    if (toolkit == nullptr) return nullptr;
    return std::make_shared<TutorialHandView>(toolkit);
}

TutorialHandView::TutorialHandView(UI::Tutorial::TutorialToolkit* toolkit) : m_toolkit(toolkit) {}

void TutorialHandView::ShowPointer(Engine::Transform* target, float pointerRotation) {
    if (auto* toolkit = m_toolkit.Get()) toolkit->ShowPointer(target, pointerRotation);
}

void TutorialHandView::HidePointer() {
    if (auto* toolkit = m_toolkit.Get()) toolkit->HidePointer();
}

Runtime::Task<> TutorialHandView::WaitForInputAsync() {
    auto* toolkit = m_toolkit.Get();
    if (toolkit == nullptr) throw Runtime::OperationCanceledException();
    // Ends cancelled when the toolkit is disposed before the input comes.
    auto wait =
        RoutineHelper::RunRoutineAsTask(toolkit, std::make_shared<Engine::Routine>(toolkit->WaitForInputRoutine(0.0f)));
    // A false result becomes the same exception as a missing toolkit, so the presenter has a
    // single signal for a wait that ended without input.
    if (!co_await wait) throw Runtime::OperationCanceledException();
}

void TutorialHandView::Dispose() {
    if (auto* toolkit = m_toolkit.Get()) toolkit->Dispose();
    // With the reference cleared, a second Dispose and later pointer calls do nothing, and a new
    // wait is cancelled immediately.
    m_toolkit = nullptr;
}

}  // namespace View

TutorialHandPresenter::TutorialHandPresenter(Engine::Transform* startLevelButton,
                                             std::shared_ptr<View::ITutorialHandView> view,
                                             std::shared_ptr<Commons::Tick::ITimeAwaiter> timeAwaiter)
    : m_startLevelButton(startLevelButton), m_view(std::move(view)), m_timeAwaiter(std::move(timeAwaiter)) {}

Runtime::Task<> TutorialHandPresenter::MonitorInputAsync() {
    // The map's ShowHand drops the returned presenter at once, yet the flag is written after the
    // wait; this reference keeps the member valid.
    auto self = shared_from_this();
    try {
        co_await m_view->WaitForInputAsync();
    } catch (const Runtime::OperationCanceledException&) {
        // The view went first: the hand is over either way.
    }
    // Also reached after a cancelled wait, so a view lost during the delay keeps ShowHandAsync
    // from pointing.
    m_inputHasHappened = true;
}

Runtime::Task<> TutorialHandPresenter::ShowHandAsync() {
    auto self = shared_from_this();
    co_await m_timeAwaiter->WaitForSecondsAsync(DELAY_TO_SHOW_HAND);
    // An input at 0.4 s has set the flag by now and no hand appears; one at 1.5 s comes after this
    // check and ends the wait below instead.
    if (m_inputHasHappened) {
        m_view->Dispose();
        co_return;
    }
    m_view->ShowPointer(m_startLevelButton.Get(), OFFSET_Y);
    try {
        co_await m_view->WaitForInputAsync();
    } catch (const Runtime::OperationCanceledException&) {
    }
    // Hiding has to come before Dispose, which drops the toolkit and would turn a later
    // HidePointer into a no-op.
    m_view->HidePointer();
    m_view->Dispose();
}

std::shared_ptr<TutorialHandPresenter> TutorialHand::ShowHand(
    ITutorialHandCondition& condition, std::shared_ptr<View::ITutorialHandView> view,
    Engine::Transform* startLevelButton, std::shared_ptr<Commons::Tick::ITimeAwaiter> timeAwaiter) {
    // The map's overload has already asked the condition once, so asking must have no side effects
    // that change the answer.
    if (!condition.ShouldShowHand() || view == nullptr) return nullptr;
    view->HidePointer();
    auto presenter = std::make_shared<TutorialHandPresenter>(startLevelButton, std::move(view), std::move(timeAwaiter));
    // Without this flow an input during the delay would go unnoticed and the hand would still
    // appear.
    Runtime::Forget(presenter->MonitorInputAsync());
    Runtime::Forget(presenter->ShowHandAsync());
    return presenter;
}

void TutorialHand::ShowHand(const IWorldMapPoints* worldMap, Engine::Transform* startLevelButton) {
    std::shared_ptr<const SagaMapConfiguration> configuration;
    auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
    if (gameData && gameData->GameMasterData()) configuration = gameData->GameMasterData()->SagaMapConfiguration;
    auto player = ::ServiceLocator<Player::PlayerController>::Service();
    std::shared_ptr<const Player::PlayerProgress> progress = player ? player->GetProgress() : nullptr;
    TutorialHandCondition condition(configuration, progress, std::make_shared<WorldMapBirdPosition>(worldMap));
    // Asked before the view is created, so a map that needs no hand makes no toolkit.
    if (!condition.ShouldShowHand()) return;
    auto view = View::TutorialHandView::Create();
    if (view == nullptr) {
        Engine::Debug::LogError("The map's tutorial hand has no tutorial toolkit; no hand is shown.");
        return;
    }
    ShowHand(condition, std::move(view), startLevelButton, std::make_shared<Commons::Tick::TaskTimeWaiter>());
}

}  // namespace Brask::Tezra::Saga::Tutorial
