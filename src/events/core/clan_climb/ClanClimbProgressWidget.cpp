/*
 * Shows the player's position, the progress towards the next milestone and a button that opens the
 * event popup. The factory builds a presenter for a view; the presenter reads index, floors,
 * thresholds and dates from the provider and pushes them into the view, which switches objects and
 * forwards values to its widgets. Initialize with a layer sets up button, labels and countdown,
 * while the overload without one refreshes only the content. Animate counts newly received floors
 * up on the progression view.
 */
#include "events/core/clan_climb/ClanClimbProgressWidget.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/core/clan_climb/ClanClimbEventPopup.h"
#include "events/core/clan_climb/ClanClimbLeaderboard.h"
#include "events/core/clan_climb/ClanClimbProvider.h"
#include "runtime/text/Format.h"
#include "server/model/clans/Clan.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/Button.h"

namespace Brask::Tezra::Events::ClanClimb {

namespace {

constexpr const char* ClanClimbProgressWidgetLogTag = "[ClanClimbWidget] ";

// Switches the whole object that carries the component, and ignores a missing component so that a
// view may lack some of its widgets.
void ClanClimbProgressWidgetShow(Engine::Component* component, bool active) {
    if (component) component->GameObject()->SetActive(active);
}

}  // namespace

// The two labels exclude each other: either the progress text or the completion label is shown.
void WidgetProgressionView::SetLabelActive(bool active) {
    ClanClimbProgressWidgetShow(progressionLabel.Get(), active);
    ClanClimbProgressWidgetShow(completeLabel.Get(), !active);
}

void WidgetProgressionView::SetProgression(float value) {
    if (progressionBar) progressionBar->SetValue(value);
}

void WidgetProgressionView::SetProgressionLabel(const std::string& text) {
    if (progressionLabel) progressionLabel->SetText(text);
}

// The threshold must not be 0, as it is the divisor. The casts matter: 7 of 10 gives 0.7, where
// integer division would give 0.
void WidgetProgressionView::ShowProgress(int32_t current, int32_t threshold) {
    SetProgressionLabel(Runtime::Format(PROGRESSION_FORMAT, current, threshold));
    SetProgression(static_cast<float>(current) / static_cast<float>(threshold));
}

Engine::Routine WidgetProgressionView::Animate(int32_t from, int32_t to, int32_t threshold, float durationSeconds) {
    // This case comes first because without a threshold there is nothing to divide by; the bar is
    // shown complete instead.
    if (threshold == ClanClimbWidgetPresenter::NO_THRESHOLD) {
        SetLabelActive(false);
        SetProgression(ClanClimbWidgetPresenter::COMPLETE_PROGRESSION);
        co_return;
    }
    SetLabelActive(true);
    // No gain shows the starting value once. The check also keeps the divisor of the step above 0.
    if (to <= from) {
        ShowProgress(from, threshold);
        co_return;
    }
    // Each floor gets an equal part of the duration. From 10 to 15 in one second the step is 0.2
    // s: 10 shows at once and 15 after about a second.
    const float step = durationSeconds / static_cast<float>(to - from);
    // The routine may run on another component than this view: stop once the view is gone.
    Engine::Ref<WidgetProgressionView> self(this);
    for (int32_t current = from; current <= to && self; ++current) {
        ShowProgress(current, threshold);
        co_yield Engine::WaitForSeconds(step);
    }
}

void ClanClimbWidgetView::SetObjectActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void ClanClimbWidgetView::SetActiveButtonSpriteActive(bool active) {
    ClanClimbProgressWidgetShow(activeButton.Get(), active);
}

void ClanClimbWidgetView::SetInactiveButtonSpriteActive(bool active) {
    ClanClimbProgressWidgetShow(inactiveButton.Get(), active);
}

void ClanClimbWidgetView::SetJoinClanLabelActive(bool active) {
    ClanClimbProgressWidgetShow(joinClanLabel.Get(), active);
}

void ClanClimbWidgetView::SetLeaderboardsLabelActive(bool active) {
    ClanClimbProgressWidgetShow(leaderboardsLabel.Get(), active);
}

void ClanClimbWidgetView::SetTimeLabelActive(bool active) { ClanClimbProgressWidgetShow(timeLabel.Get(), active); }

void ClanClimbWidgetView::SetGracePeriodLabelActive(bool active) {
    ClanClimbProgressWidgetShow(gracePeriodLabel.Get(), active);
}

void ClanClimbWidgetView::SetPositionLabel(const std::string& text) {
    if (entry) entry->SetPositionLabel(text);
}

void ClanClimbWidgetView::SetAvatar(const GameServer::Common::Models::Clans::ClanPlayer& player) {
    if (entry) entry->SetAvatar(player);
}

void ClanClimbWidgetView::SetBadge(int32_t index) {
    if (entry) entry->SetBadge(index);
}

void ClanClimbWidgetView::SetButton(Brask::Tezra::UI::ClickAsyncDelegate clickHandler,
                                    std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> layer) {
    // Unlike the other setters, a missing button is logged, because the widget then loses its
    // function and not just a detail.
    if (!button) {
        Engine::Debug::LogError(std::string(ClanClimbProgressWidgetLogTag) + "No button: the popup cannot be opened");
        return;
    }
    button->GameObject()->SetActive(true);
    button->SetClickAsyncDelegate(std::move(layer), std::move(clickHandler));
}

// Removes the click handler together with the view, so the button does not keep the delegate and
// its captures.
void ClanClimbWidgetView::OnDestroy() {
    if (button) button->ClearClickDelegates();
}

// The view may be null, in which case both Initialize overloads and Animate do nothing. The
// provider is used without a check and must be given.
ClanClimbWidgetPresenter::ClanClimbWidgetPresenter(
    std::shared_ptr<Brask::Tezra::UI::Components::TimeLabelPresenterFactory> timeLabels,
    std::shared_ptr<ClanClimbProvider> provider,
    std::shared_ptr<UI::LeaderboardPopup::ClanClimbEventPopupFactory> popupFactory, ClanClimbWidgetView* view)
    : m_timeLabels(std::move(timeLabels)),
      m_provider(std::move(provider)),
      m_popupFactory(std::move(popupFactory)),
      m_view(view) {}

// Finds the lowest threshold strictly above the total. Sorting a copy makes the provider's order
// irrelevant: 50, 10, 30 with a total of 10 gives 30, because a threshold just met counts as
// reached. A total of 50, or no milestone list, gives NO_THRESHOLD.
int32_t ClanClimbWidgetPresenter::GetCurrentThreshold() const {
    std::vector<int32_t> thresholds;
    if (auto milestones = m_provider->GetMilestoneRewards()) {
        for (const auto& milestone : *milestones) thresholds.push_back(milestone.Threshold);
    }
    std::stable_sort(thresholds.begin(), thresholds.end());
    const int32_t total = m_provider->GetTotalFloorsClimbed();
    auto above = std::find_if(thresholds.begin(), thresholds.end(), [total](int32_t t) { return t > total; });
    return above == thresholds.end() ? NO_THRESHOLD : *above;
}

// The out parameter is written even when the result is false, and InitializeProgressBar relies on
// that.
bool ClanClimbWidgetPresenter::HasCurrentMilestone(int32_t& currentThreshold) const {
    currentThreshold = GetCurrentThreshold();
    return currentThreshold > 0;
}

bool ClanClimbWidgetPresenter::IsInGracePeriod() const { return m_provider->IsInGrace(); }

int32_t ClanClimbWidgetPresenter::GetIndex() const { return m_provider->GetPlayerLeaderboardIndex(); }

GameServer::Common::Models::Clans::ClanPlayer ClanClimbWidgetPresenter::GetClanPlayer() const {
    return m_provider->GetClanPlayer();
}

void ClanClimbWidgetPresenter::InitializeBaseContent() {
    m_view->GameObject()->SetActive(true);
    m_view->SetJoinClanContentActive(false);
    m_view->SetLeaderboardContentActive(true);
    // The index counts from 0 and the label from 1, so index 0 reads "1". SetBadge gets the index
    // unchanged.
    m_view->SetPositionLabel(std::to_string(GetIndex() + 1));
    m_view->SetAvatar(GetClanPlayer());
}

void ClanClimbWidgetPresenter::InitializeProgressBar() {
    WidgetProgressionView* progression = m_view->ProgressionView();
    if (!progression) return;
    int32_t threshold = 0;
    const bool hasMilestone = HasCurrentMilestone(threshold);
    const int32_t floors = m_provider->GetTotalFloorsClimbed();
    progression->SetLabelActive(hasMilestone);
    // Leaves before the division below when no milestone remains. The progress text can stay as it
    // was, since SetLabelActive has just hidden it.
    if (threshold < 1) {
        progression->SetProgression(COMPLETE_PROGRESSION);
        return;
    }
    // With 12 floors and a threshold of 30 the bar stands at 0.4.
    progression->SetProgression(static_cast<float>(floors) / static_cast<float>(threshold));
    progression->SetProgressionLabel(Runtime::Format(WidgetProgressionView::PROGRESSION_FORMAT, floors, threshold));
}

void ClanClimbWidgetPresenter::Initialize(std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> layer) {
    if (!m_view) return;
    InitializeBaseContent();
    m_view->SetButton(GetButtonPressedDelegate(), std::move(layer));
    m_view->SetActiveButtonSpriteActive(true);
    m_view->SetInactiveButtonSpriteActive(false);
    m_view->SetJoinClanLabelActive(false);
    m_view->SetLeaderboardsLabelActive(true);
    // Read once, so the two labels and the countdown agree on the same answer: outside the grace
    // period the time label runs, inside it the grace label replaces it.
    const bool inGrace = IsInGracePeriod();
    m_view->SetTimeLabelActive(!inGrace);
    m_view->SetGracePeriodLabelActive(inGrace);
    InitializeProgressBar();
    if (!inGrace && m_view->TimeLabelView() && m_timeLabels) {
        // Kept in a member so that the countdown outlives this call.
        m_countdown = m_timeLabels->Create(*m_view->TimeLabelView(), true);
        m_countdown->StartUpdate(m_provider->GetEventEndDate());
    }
    m_view->SetBadge(GetIndex());
}

// Leaves the button, the labels around it and the countdown alone, so it suits a widget that was
// already set up with a layer.
void ClanClimbWidgetPresenter::Initialize() {
    if (!m_view) return;
    InitializeBaseContent();
    InitializeProgressBar();
    m_view->SetBadge(GetIndex());
}

// The provider's total must not yet include amountReceived, as the sum is made here: a total of 12
// and 3 received counts from 12 to 15. The threshold is picked from the total before the gain and
// stays the same during the whole count.
Engine::Routine ClanClimbWidgetPresenter::Animate(int32_t amountReceived) {
    if (!m_view || !m_view->ProgressionView()) co_return;
    const int32_t floors = m_provider->GetTotalFloorsClimbed();
    const int32_t threshold = GetCurrentThreshold();
    co_yield m_view->ProgressionView()->Animate(floors, floors + amountReceived, threshold,
                                                PROGRESSION_ANIMATION_DURATION);
}

Brask::Tezra::UI::ClickAsyncDelegate ClanClimbWidgetPresenter::GetButtonPressedDelegate() {
    // A weak reference, so the delegate held by the button does not keep the popup factory alive.
    // Once the factory is gone, a click does nothing.
    std::weak_ptr<UI::LeaderboardPopup::ClanClimbEventPopupFactory> factory = m_popupFactory;
    return [factory]() -> Runtime::Task<void> {
        auto popupFactory = factory.lock();
        if (!popupFactory) return Runtime::CompletedTask();
        // Catches what is thrown while the popup is created or its task is started. An error
        // carried by the returned task goes to whoever awaits it.
        try {
            return popupFactory->Create()->InitializeAsync();
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string(ClanClimbProgressWidgetLogTag) +
                                    "The popup could not be opened: " + e.what());
            return Runtime::CompletedTask();
        }
    };
}

ClanClimbWidgetFactory::ClanClimbWidgetFactory(
    std::shared_ptr<ClanClimbProvider> provider,
    std::shared_ptr<UI::LeaderboardPopup::ClanClimbEventPopupFactory> popupFactory,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime)
    : m_provider(std::move(provider)),
      m_popupFactory(std::move(popupFactory)),
      m_localization(std::move(localization)),
      m_serverTime(std::move(serverTime)) {}

// Each presenter gets its own time label factory but shares the provider and the popup factory
// with the others. The services are copied, not moved, so Create can be called again.
std::shared_ptr<ClanClimbWidgetPresenter> ClanClimbWidgetFactory::Create(ClanClimbWidgetView* view) {
    auto timeLabels =
        std::make_shared<Brask::Tezra::UI::Components::TimeLabelPresenterFactory>(m_serverTime, m_localization);
    return std::make_shared<ClanClimbWidgetPresenter>(std::move(timeLabels), m_provider, m_popupFactory, view);
}

// Registers the two scene components; presenter and factory are plain objects built in code and
// need no key.
void RegisterClanClimbWidgetSceneComponents() {
    Engine::ComponentRegistry::Register<WidgetProgressionView>("Events.WidgetProgressionView");
    Engine::ComponentRegistry::Register<ClanClimbWidgetView>("Events.ClanClimbWidgetView");
}

}  // namespace Brask::Tezra::Events::ClanClimb
