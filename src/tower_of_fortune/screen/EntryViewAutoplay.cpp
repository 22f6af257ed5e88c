// Autoplay on the tower screen: the switch on its own interaction layer while autoplay runs, and
// the turns that pick a visible card by themselves through the same card flows as a press.
#include <memory>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/scene/GameObject.h"
#include "tower_of_fortune/glue/analytics/AnalyticsTracker.h"
#include "tower_of_fortune/model/RezidEdUrereruGameModel.h"
#include "tower_of_fortune/screen/EntryView.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace TezraUI = Brask::Tezra::UI;
namespace Cards = Brask::Tezra::RezidEdUrereru::Cards;

namespace {

// Held by the autoplay loop: however the loop ends (switched off, a failed check, the screen torn
// down mid-turn), "ToF+1" leaves the layer stack and the turn in progress is finished, so neither
// the switch's layer nor the screen's layer stays busy.
struct AutoplayScope {
    std::weak_ptr<TezraUI::UICoordinator> coordinator;
    std::shared_ptr<TezraUI::UIInteractionLayer> layer;
    std::shared_ptr<TezraUI::AsyncOperation> turn;
    AutoplayScope(std::weak_ptr<TezraUI::UICoordinator> owner, std::shared_ptr<TezraUI::UIInteractionLayer> stacked)
        : coordinator(std::move(owner)), layer(std::move(stacked)) {}
    AutoplayScope(const AutoplayScope&) = delete;
    AutoplayScope& operator=(const AutoplayScope&) = delete;
    ~AutoplayScope() {
        if (turn) turn->MarkAsFinished();
        if (std::shared_ptr<TezraUI::UICoordinator> owner = coordinator.lock())
            if (layer) owner->PopLayerOnly(layer.get());
    }
};

}  // namespace

void EntryView::SetAutoPlayActive(bool active) {
    m_autoPlaying = active;
    SetAutoplayButtonStates();
}

void EntryView::SetAutoplayButtonStates() {
    TezraUI::GUI::Button* button = m_autoPlayButton.Get();
    std::shared_ptr<TezraUI::UICoordinator> coordinator = GetUICoordinator();
    if (!m_canAutoPlay) {
        if (button) button->GameObject()->SetActive(false);
        if (coordinator && m_disableAutoPlayLayer) coordinator->PopLayerOnly(m_disableAutoPlayLayer.get());
        return;
    }
    if (button) button->GameObject()->SetActive(true);
    if (m_lootTable) m_lootTable->SetAutoPlayButtonState(m_autoPlaying);
    if (m_autoPlaying) {
        if (coordinator && m_disableAutoPlayLayer) coordinator->PushLayer(m_disableAutoPlayLayer);
        if (button) button->SetLayer(m_disableAutoPlayLayer);
    } else {
        if (coordinator && m_disableAutoPlayLayer) coordinator->PopLayerOnly(m_disableAutoPlayLayer.get());
        if (button) button->SetLayer(GetInteractionLayer());
    }
}

std::shared_ptr<TezraUI::UIOperation> EntryView::OnAutoPlayToggle() {
    m_autoPlaying = !m_autoPlaying;
    const bool switchedOn = m_autoPlaying;
    SetAutoplayButtonStates();
    // The report goes first: the loop's first step may already switch autoplay off again (a
    // refused play check), and that stop is not the player's.
    SendAutoPlayAnalytics();
    if (switchedOn) StartCoroutine(PerformAutoplayLogic());
    if (switchedOn || !m_autoplayOperation) return std::make_shared<TezraUI::FinishedOperation>();
    // The click ends with the turn in progress.
    return m_autoplayOperation;
}

void EntryView::SendAutoPlayAnalytics() {
    if (m_analyticsTracker)
        m_analyticsTracker->SendEvent(m_autoPlaying ? "autoplay_enabled" : "autoplay_disabled", m_runningCostumeEvent);
}

Engine::Routine EntryView::PerformAutoplayLogic() {
    AutoplayScope scope(GetUICoordinator(), m_disableAutoPlayLayer);
    EnableExitButton(false, false);
    // The switch's click is still being tracked on the screen's layer: the first turn starts on
    // the next frame, so the click's finished operation does not replace the turn's.
    co_yield nullptr;
    auto stop = [this] {
        if (!m_forfeited) EnableExitButton(true, false);
        if (m_autoplayOperation) m_autoplayOperation->MarkAsFinished();
    };
    while (true) {
        if (!m_autoPlaying || !m_gameModel) {
            stop();
            co_return;
        }
        if (m_gameModel->ShouldSynchronizeWithCloud()) {
            Runtime::Task<bool> allowed = EnsureIsAllowedToPlayAsync(false);
            while (!allowed.IsCompleted()) co_yield nullptr;
            if (!allowed.IsCompletedSuccessfully() || !allowed.Result()) {
                SetAutoPlayActive(false);
                stop();
                co_return;
            }
        }
        auto operation = std::make_shared<TezraUI::AsyncOperation>();
        m_autoplayOperation = operation;
        scope.turn = operation;
        if (std::shared_ptr<TezraUI::UICoordinator> coordinator = GetUICoordinator())
            if (std::shared_ptr<TezraUI::UIInteractionLayer> layer = GetInteractionLayer())
                coordinator->TrackOperation(*layer, operation);

        std::vector<int32_t> visible;
        const std::shared_ptr<Cards::CardList>& hand = m_gameModel->CardContents();
        if (hand)
            for (int32_t i = 0; i < static_cast<int32_t>(hand->size()); ++i)
                if ((*hand)[static_cast<size_t>(i)] && (*hand)[static_cast<size_t>(i)]->IsVisible())
                    visible.push_back(i);
        if (visible.empty()) {
            // Nothing to pick: autoplay stops rather than spinning.
            Engine::Debug::LogWarning("Autoplay found no card to pick and stops.");
            SetAutoPlayActive(false);
            stop();
            co_return;
        }
        const int32_t index =
            visible[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(visible.size())))];
        Runtime::Task<Brask::Tezra::RezidEdUrereru::CardSelectionContext> selecting =
            m_gameModel->SelectCardAtIndexAsync(index);
        while (!selecting.IsCompleted()) co_yield nullptr;
        if (!selecting.IsCompletedSuccessfully()) {
            Engine::Debug::LogError("Autoplay could not pick a card and stops.");
            SetAutoPlayActive(false);
            stop();
            co_return;
        }
        Brask::Tezra::RezidEdUrereru::CardSelectionContext selection = selecting.Result();
        if (std::dynamic_pointer_cast<Cards::PigCard>(selection.SelectedCard))
            co_yield BadCardRoutine(index, operation);
        else co_yield GoodCardRoutine(index, operation, selection);
        operation->MarkAsFinished();
    }
}
