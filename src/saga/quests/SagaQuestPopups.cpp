/*
 * Runs the quest popup and makes the quest-completed one. The view wraps the widgets, the
 * presenter fills it from a quest and answers its buttons, and the factories create both popups
 * hidden on the full-screen popup stack. The calls go Create, SetQuest, Show; a click then logs
 * and hides the popup before any follow-up on the quest starts. The view's listeners hold the
 * presenter by bare pointer, so the two have to live together.
 */
#include "saga/quests/SagaQuestPopups.h"

#include <algorithm>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Delay.h"
#include "runtime/time/TimeSpan.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Saga::Quests::UI {

// The count is not clamped: 12 of 10 reads "12/10". The check mark appears from equality on, and a
// missing widget is skipped.
void SagaQuestPopupProgressView::SetProgress(int32_t current, int32_t target) {
    if (auto* label = m_label.Get()) label->SetText(std::to_string(current) + "/" + std::to_string(target));
    if (auto* checkMark = m_checkMark.Get()) checkMark->SetActive(current >= target);
}

// Replaces the earlier binding. Null entries may be passed, as SetQuestType tests each one before
// use.
void SagaQuestPopupIcons::Bind(std::vector<SagaQuestPopupIcon*> icons) {
    m_icons.clear();
    for (SagaQuestPopupIcon* icon : icons) m_icons.emplace_back(icon);
}

// Switches every bound icon, on or off, so a reused popup keeps no icon from its last quest. A
// type that no icon carries leaves them all hidden.
void SagaQuestPopupIcons::SetQuestType(const std::string& type) {
    for (const auto& icon : m_icons) {
        if (SagaQuestPopupIcon* found = icon.Get()) found->GameObject()->SetActive(found->QuestType() == type);
    }
}

void SagaQuestPopupView::Bind(TezraUI::GUI::Button* goToTarget, TezraUI::GUI::Button* unlock,
                              TezraUI::GUI::Button* close, SagaQuestPopupIcons* icons,
                              Engine::Widgets::Label* description, SagaQuestPopupProgressView* progress) {
    m_buttonGoToTarget = goToTarget;
    m_buttonUnlock = unlock;
    m_buttonClose = close;
    m_icons = icons;
    m_description = description;
    m_progress = progress;
}

// A button that is not bound is skipped silently, so Bind must run before the presenter is
// constructed, which is when the listeners are set.
void SagaQuestPopupView::SetListener(TezraUI::GUI::Button* button, TezraUI::ClickAsyncDelegate handler) {
    if (button != nullptr) button->SetClickAsyncDelegate(GetInteractionLayer(), std::move(handler), GetUICoordinator());
}

void SagaQuestPopupView::SetButtonGoToTargetListener(TezraUI::ClickAsyncDelegate handler) {
    SetListener(m_buttonGoToTarget.Get(), std::move(handler));
}
void SagaQuestPopupView::SetButtonUnlockListener(TezraUI::ClickAsyncDelegate handler) {
    SetListener(m_buttonUnlock.Get(), std::move(handler));
}
void SagaQuestPopupView::SetButtonCloseListener(TezraUI::ClickAsyncDelegate handler) {
    SetListener(m_buttonClose.Get(), std::move(handler));
}

void SagaQuestPopupView::SetQuestType(const std::string& type) {
    if (auto* icons = m_icons.Get()) icons->SetQuestType(type);
}

void SagaQuestPopupView::SetDescription(const std::string& text) {
    if (auto* label = m_description.Get()) label->SetText(text);
}

// Unlock excludes the other two buttons: at 3 of 5 the player sees go-to-target and close, at 5 of
// 5 only unlock.
void SagaQuestPopupView::SetProgress(int32_t current, int32_t target) {
    if (auto* progress = m_progress.Get()) progress->SetProgress(current, target);
    const bool reached = current >= target;
    if (auto* button = m_buttonGoToTarget.Get()) button->GameObject()->SetActive(!reached);
    if (auto* button = m_buttonUnlock.Get()) button->GameObject()->SetActive(reached);
    if (auto* button = m_buttonClose.Get()) button->GameObject()->SetActive(!reached);
}

// Polls about once a frame until the operation reports its end. A null operation counts as
// finished, and the by-value parameter keeps the operation alive across the waits.
Runtime::Task<void> WaitUntilFinishedAsync(std::shared_ptr<TezraUI::UIOperation> operation) {
    while (operation && !operation->HasFinished()) {
        // The delay clock counts whole milliseconds and a zero delay is complete at once: a frame
        // time below one (or none yet) would spin the main thread with the tween never advancing.
        const double frameSeconds = std::max(static_cast<double>(Engine::Time::UnscaledDeltaTime()), 0.001);
        Runtime::Task<> frame = Runtime::Delay(Runtime::TimeSpan::FromSeconds(frameSeconds));
        co_await frame;
    }
}

// Starts the hiding tween and completes only when it has finished, so callers can act once the
// popup is off the screen.
Runtime::Task<void> SagaQuestPopupView::HideAfterTweenAsync() {
    Runtime::Task<void> hiding = WaitUntilFinishedAsync(HideAfterTween());
    co_await hiding;
}

// --- presenter ---

SagaQuestPopupPresenter::SagaQuestPopupPresenter(ISagaQuestPopupView* view,
                                                 std::shared_ptr<SagaQuestsController> controller,
                                                 std::shared_ptr<SagaQuestsAnalytics> analytics)
    : m_view(view), m_controller(std::move(controller)), m_analytics(std::move(analytics)) {
    // The checks come before the listeners are set, so a constructor that throws leaves no
    // listener pointing at a dead presenter.
    if (m_view == nullptr) throw Runtime::ArgumentNullException("view");
    if (!m_controller) throw Runtime::ArgumentNullException("controller");
    if (!m_analytics) throw Runtime::ArgumentNullException("analytics");
    m_view->SetButtonGoToTargetListener([this] { return OnViewButtonGoToTargetClickAsync(); });
    m_view->SetButtonUnlockListener([this] { return OnViewButtonUnlockClickAsync(); });
    m_view->SetButtonCloseListener([this] { return OnViewButtonCloseClickAsync(); });
}

// The view gets a copy of the values as they are now. If the quest progresses later, the label and
// buttons stay as they were until this is called again, whereas IsQuestAtTarget reads the quest
// afresh.
void SagaQuestPopupPresenter::SetQuest(std::shared_ptr<ISagaQuest> quest) {
    if (!quest) throw Runtime::ArgumentNullException("quest");
    m_quest = std::move(quest);
    m_view->SetQuestType(m_quest->QuestType().Value);
    m_view->SetDescription(m_quest->Description());
    m_view->SetProgress(m_quest->CurrentValue(), m_quest->TargetValue());
}

// Uses the same comparison as the view's SetProgress, so the logged state follows the rule that
// picks the buttons. Without a quest it is false.
bool SagaQuestPopupPresenter::IsQuestAtTarget() const {
    return m_quest && m_quest->CurrentValue() >= m_quest->TargetValue();
}

// SetQuest must come first, as the logging below needs the quest's ids.
void SagaQuestPopupPresenter::Show() {
    if (!m_quest) throw Runtime::InvalidOperationException("The quest popup was shown without a quest.");
    m_analytics->LogPopupShown(IsQuestAtTarget(), m_quest->ChapterId(), m_quest->QuestId());
    m_view->ShowView();
}

// Logs before the wait, because the presenter may be gone when it ends; no member is touched after
// it.
Runtime::Task<void> SagaQuestPopupPresenter::CloseAsync(bool isTransitionPerformed) {
    if (m_quest) {
        m_analytics->LogPopupClosed(IsQuestAtTarget(), isTransitionPerformed, m_quest->ChapterId(), m_quest->QuestId());
    }
    Runtime::Task<void> hiding = m_view->HideAfterTweenAsync();
    co_await hiding;
}

// The presenter may go with its view while these run: what they need after the close is copied.
Runtime::Task<void> SagaQuestPopupPresenter::OnViewButtonGoToTargetClickAsync() {
    std::shared_ptr<ISagaQuest> quest = m_quest;
    // The flag tells the analytics that the player leaves for the quest's target; the other two
    // buttons pass false.
    Runtime::Task<void> closing = CloseAsync(true);
    co_await closing;
    if (!quest) co_return;
    Runtime::Task<void> going = quest->GoToTarget();
    co_await going;
}

Runtime::Task<void> SagaQuestPopupPresenter::OnViewButtonUnlockClickAsync() {
    std::shared_ptr<ISagaQuest> quest = m_quest;
    std::shared_ptr<SagaQuestsController> controller = m_controller;
    Runtime::Task<void> closing = CloseAsync(false);
    co_await closing;
    if (!quest) co_return;
    // Completion starts only after the popup has gone, and the copied pointer keeps the controller
    // alive until it is done.
    Runtime::Task<void> completing = controller->CompleteQuestAsync(quest);
    co_await completing;
}

// Nothing follows the close here, so the task is passed straight on and no copies are needed.
Runtime::Task<void> SagaQuestPopupPresenter::OnViewButtonCloseClickAsync() { return CloseAsync(false); }

// Returns a hidden popup with no quest yet. A missing service or view throws, so the result is
// never null.
std::shared_ptr<SagaQuestPopupPresenter> SagaQuestPopupPresenterFactory::Create() {
    auto controller = ::ServiceLocator<SagaQuestsController>::Service();
    auto core = ::ServiceLocator<TezraUI::IUICore>::Service();
    TezraUI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
    // Checked before the view is created, so a failure here leaves no unused popup on the stack.
    if (!controller || stack == nullptr) {
        throw Runtime::InvalidOperationException("No saga quest controller or popup stack for the quest popup.");
    }
    SagaQuestPopupView* view = stack->CreateAndInitButDontShow<SagaQuestPopupView>();
    if (view == nullptr) throw Runtime::InvalidOperationException("The quest popup could not be made.");
    auto presenter = std::make_shared<SagaQuestPopupPresenter>(view, controller, SagaQuestsAnalyticsFactory().Create());
    // Ties the presenter to the view whose listeners point at it, so it does not depend on the
    // caller keeping the returned pointer.
    view->KeepPresenter(presenter);
    return presenter;
}

// Does nothing when the view no longer exists; Hide follows the same rule.
void SagaQuestCompletedPopupPresenter::Show() {
    if (auto* view = m_view.Get()) view->Show();
}

void SagaQuestCompletedPopupPresenter::Hide() {
    if (auto* view = m_view.Get()) view->Hide();
}

// Unlike the quest popup's factory, this one logs and returns null when there is no stack or a
// Runtime::Exception is thrown, so callers must test the result.
std::shared_ptr<ISagaQuestCompletedPopup> SagaQuestCompletedPopupPresenterFactory::Create() {
    auto core = ::ServiceLocator<TezraUI::IUICore>::Service();
    TezraUI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) {
        Engine::Debug::LogError("[SagaQuests] No popup stack for the quest-completed popup.");
        return nullptr;
    }
    try {
        return std::make_shared<SagaQuestCompletedPopupPresenter>(
            stack->CreateAndInitButDontShow<SagaQuestCompletedPopupView>());
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("[SagaQuests] The quest-completed popup could not be made: " + error.Message());
        return nullptr;
    }
}

}  // namespace Brask::Tezra::Saga::Quests::UI
