/*
 * Runs the daily quest toast through two routines: one slides it in and waits, the other slides it
 * out and hides the object. Show starts the first, which starts the second when its time is up,
 * unless a swipe stops it and starts the second early. m_runningRoutine records the phase, so that
 * a swipe counts only during the first. The Go button runs its handlers as tasks, apart from these
 * routines.
 */
#include "shell/app/DailyQuestToast.h"

#include <utility>

#include "bootstrap/commons/system/GameState.h"
#include "commons/system/ServiceLocator.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Collider.h"
#include "season_pass/core/SeasonPassDailyQuests.h"
#include "server/client/status/IConnectionChecker.h"
#include "shell/app/GameStateAdapters.h"
#include "ui/core/Button.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/toolkit/WidgetExtensions.h"

namespace Brask::Tezra::UIWidgets::ABTest {

namespace {

template <class T>
void Fill(std::shared_ptr<T>& member) {
    // Keeps a service that was given beforehand. When the locator has none the member stays empty,
    // so a later call tries again.
    if (!member) member = ::ServiceLocator<T>::Service();
}

}  // namespace

void GUIDailyQuestToast::Awake() {
    // Hidden until Show makes the object active.
    GameObject()->SetActive(false);
    GoButtonClicked.push_back([this] { return OnGoButtonClicked(); });
    if (!m_services.GameStateController)
        m_services.GameStateController = std::make_shared<::Core::GameState::GameStateControllerAdapter>();
    Fill(m_services.ConnectionChecker);
    if (UI::Toolkit::GUISwipeUpAction* swipe = m_swipeUpAction.Get()) {
        if (auto* collider = swipe->GameObject()->GetComponent<Engine::Collider>()) swipe->SetSwipeCollider(collider);
        swipe->OnSwipeUp = [this] { OnToastSwipeUp(); };
    }
}

void GUIDailyQuestToast::Show(const SeasonPass::SeasonPassConfiguration& seasonPassConfiguration) {
    m_seasonPassConfiguration = seasonPassConfiguration;
    // Tested before the quest tracker is asked, because asking consumes the completion: a disabled
    // toast leaves it in place.
    if (!seasonPassConfiguration.IsDailyQuestToastEnabled) return;
    Fill(m_services.QuestCompleted);
    if (!m_services.QuestCompleted || !m_services.QuestCompleted->IsDailyQuestCompleted()) return;
    SetSwipeColliderEnabled(true);
    Fill(m_services.Coordinator);
    std::shared_ptr<UI::UIInteractionLayer> layer =
        m_services.Coordinator ? m_services.Coordinator->TopLayerShared() : nullptr;
    if (!layer) return;
    // Set at each showing, because the top layer may differ from last time; the slide-out clears
    // it again.
    if (UI::GUI::Button* go = m_goButton.Get()) {
        go->SetClickAsyncDelegate(
            layer, [this] { return RunGoButtonClicked(); }, m_services.Coordinator);
    }
    GameObject()->SetActive(true);
    m_showRoutine = StartCoroutine(ShowDailyQuestToastForSeconds(seasonPassConfiguration.DailyQuestToastDuration));
}

Engine::Routine GUIDailyQuestToast::ShowDailyQuestToastForSeconds(float stay) {
    m_runningRoutine = SHOW_ROUTINE;
    PlayTweens(true);
    co_yield Engine::WaitForSeconds(stay);
    // Runs as a routine of its own, since this one ends here.
    StartCoroutine(HideDailyQuestToast());
}

Engine::Routine GUIDailyQuestToast::HideDailyQuestToast() {
    // From here on swipes are ignored, so a second slide-out cannot be started by one.
    m_runningRoutine = HIDE_ROUTINE;
    SetSwipeColliderEnabled(false);
    PlayTweens(false);
    // Waits for the slide to finish before hiding; without a tweener the wait is 0 s.
    const float slideOut = m_tweener.Get() != nullptr ? m_tweener->Duration() : 0.0f;
    co_yield Engine::WaitForSeconds(slideOut);
    SetSwipeColliderEnabled(true);
    if (UI::GUI::Button* go = m_goButton.Get()) go->ClearClickDelegates();
    m_runningRoutine = nullptr;
    // Last: hiding the object ends this routine.
    GameObject()->SetActive(false);
}

void GUIDailyQuestToast::PlayTweens(bool forward) {
    for (Engine::Tweener* tween : {m_tweener.Get(), m_tweenAlpha.Get()}) {
        if (tween != nullptr) tween->Play(forward);
    }
}

void GUIDailyQuestToast::SetSwipeColliderEnabled(bool enabled) {
    if (UI::Toolkit::GUISwipeUpAction* swipe = m_swipeUpAction.Get()) swipe->SetSwipeColliderEnabled(enabled);
}

void GUIDailyQuestToast::OnToastSwipeUp() {
    // The configuration is empty until the first Show.
    if (!m_seasonPassConfiguration || !m_seasonPassConfiguration->IsDailyQuestToastSwipeUpEnabled) return;
    // Compares pointers, not text, which works because the field is only set from the two
    // constants or to null.
    if (m_runningRoutine != SHOW_ROUTINE) return;
    // Otherwise the waiting routine would start a second slide-out when its time is up.
    StopCoroutine(m_showRoutine);
    StartCoroutine(HideDailyQuestToast());
}

Runtime::Task<void> GUIDailyQuestToast::RunGoButtonClicked() {
    // A copy: a handler may change the list, and the toast may go while one runs.
    std::vector<std::function<Runtime::Task<void>()>> handlers = GoButtonClicked;
    Engine::Ref<GUIDailyQuestToast> self(this);
    for (const auto& handler : handlers) {
        // Checked before each handler, as the previous one may have outlived the toast, and
        // handlers such as the one added in Awake capture it.
        if (self.Get() == nullptr) co_return;
        Runtime::Task<void> step = handler();
        co_await step;
    }
}

Runtime::Task<void> GUIDailyQuestToast::OnGoButtonClicked() {
    Fill(m_services.ConnectionChecker);
    // Local copies keep both services alive across the await, after which no member is read, so
    // the toast may be gone by then.
    std::shared_ptr<Online::IConnectionChecker> checker = m_services.ConnectionChecker;
    std::shared_ptr<::Core::GameState::IGameStateController> states = m_services.GameStateController;
    if (!checker || !states) co_return;
    const bool connected = co_await checker->CheckConnectionAsync(false, false, false);
    // Offline, the click ends here and the game state stays as it is.
    if (!connected) co_return;
    states->ChangeGameState(::Code::System::GameState::SeasonPass,
                            std::make_shared<SeasonPass::SeasonPassStateInfo>(true));
}

}  // namespace Brask::Tezra::UIWidgets::ABTest

namespace Brask::Tezra::UIWidgets {

void ToastUIHandler::Initialize(Engine::Transform* root) {
    m_dailyQuestToast = UI::UI::Create<ABTest::GUIDailyQuestToast>(root);
}

}  // namespace Brask::Tezra::UIWidgets
