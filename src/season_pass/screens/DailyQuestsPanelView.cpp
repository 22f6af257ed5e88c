/*
 * Connects the presenter of the daily-quests panel to the scene objects of its popup, and opens
 * such panels on the popup stack. Calls from the presenter pass through the adapter to the view
 * component and on to engine objects, and a step whose target is gone or unassigned does nothing.
 * In the other direction, back and finish-all clicks reach the presenter through weak pointers.
 * The view owns the presenter from Bind until OnDestroy. The factory gathers season and services
 * first, then makes the view, binds it, shows it and runs the presenter's opening; Bind has to
 * precede the opening because it sets the item limit.
 */
#include "season_pass/screens/DailyQuestsPanelView.h"

#include <exception>
#include <string>
#include <utility>

#include "bootstrap/commons/helpers/StackStateExtensions.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/ports/ui/PopupStackTop.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Collider.h"
#include "engine/scene/Object.h"
#include "rewards/core/RewardContainerType.h"
#include "rewards/screens/HandoutServices.h"
#include "rewards/screens/RewardArt.h"
#include "runtime/Exception.h"
#include "runtime/di/IObjectResolver.h"
#include "season_pass/badges/QuestBadges.h"
#include "season_pass/core/PlayerSeasonPassCache.h"
#include "season_pass/core/SeasonTiers.h"
#include "season_pass/core/SeasonalBlueprints.h"
#include "season_pass/quests/QuestRewards.h"
#include "season_pass/quests/QuestState.h"
#include "social/progress/FeatureTracking.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/core/IPopupView.h"
#include "ui/core/SerializableType.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::SeasonPass::Screens {

namespace {

// A scene field that was left empty, or whose object is already destroyed, gives null from Get, so
// the callers need no check of their own.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* held = object.Get()) held->SetActive(active);
}

// Switches the object that carries the component, not the component itself, so the whole object
// disappears with its label.
template <class T>
void SetComponentActive(const Engine::Ref<T>& component, bool active) {
    if (T* held = component.Get())
        if (Engine::GameObject* object = held->GameObject()) object->SetActive(active);
}

// The popup stack of the moment, asked at each check, so that a panel outliving a UI core asks none.
class CurrentStackTop final : public UI::IPopupStackTop {
public:
    // With no stack at the moment of the check the answer is false, so a panel is not taken for
    // the top one while the UI core is absent.
    bool IsOnTop(const UI::GUIFullscreenPopup* popup) const override {
        UI::IFullScreenPopupStack* stack = UI::CurrentFullScreenPopupStack();
        return stack != nullptr && stack->IsOnTop(popup);
    }
};

// The container wins over the service locator. TryResolve's return value is ignored and the
// pointer itself decides, so a registration that yields null also falls back to the locator. The
// result can still be null; callers that can't go on without the service pass it through Required.
template <class T>
std::shared_ptr<T> FromContainerOrLocator(Runtime::DI::IObjectResolver& resolver) {
    std::shared_ptr<T> service;
    resolver.TryResolve(service);
    if (!service) service = ::ServiceLocator<T>::Service();
    return service;
}

// Turns a null service into an InvalidOperationException carrying its name, at the moment the
// service is needed rather than when it was looked up.
template <class T>
std::shared_ptr<T> Required(std::shared_ptr<T> service, const char* name) {
    if (!service) throw Runtime::InvalidOperationException(std::string("[SeasonPass] No service for ") + name + ".");
    return service;
}

// Fits a synchronous action to a delegate that must return a task. The action has finished before
// the task exists, and an exception from it leaves this call directly instead of being stored in
// the task.
Runtime::Task<void> Run(std::function<void()> action) {
    action();
    return Runtime::CompletedTask();
}

}  // namespace

// --- GUISeasonPassDailyQuests ---

void GUISeasonPassDailyQuests::Initialize(UI::IPopupView& popupView) { m_popupView = &popupView; }

// Needs Initialize to have run: without a popup view the presenter is kept but neither the back
// handler nor the finish-all handler is attached. A null presenter ends the binding early, after
// the three members have been replaced.
void GUISeasonPassDailyQuests::Bind(std::shared_ptr<DailyQuestsPanelPresenter> presenter,
                                    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisor,
                                    std::shared_ptr<UI::Components::TimeLabelPresenterFactory> timeLabels) {
    m_presenter = std::move(presenter);
    m_advisor = std::move(advisor);
    m_timeLabels = std::move(timeLabels);
    if (!m_presenter) return;
    // The presenter starts with its default of 6. The scene's value has to replace it before Init
    // builds the list, so Bind comes ahead of Init in the factory.
    m_presenter->MaxAmountOfQuests = m_maxAmountOfQuests;
    // The handlers stored in the popup and the button hold the presenter weakly, so they don't
    // prolong its life after the view lets go of it in OnDestroy.
    std::weak_ptr<DailyQuestsPanelPresenter> weak = m_presenter;
    if (m_popupView != nullptr) {
        m_popupView->SetBackClickAsyncDelegate([weak]() {
            return Run([weak] {
                if (auto presenter = weak.lock()) presenter->BackAfterTween();
            });
        });
        if (UI::GUI::Button* button = m_finishAllButton.Get()) {
            button->SetClickAsyncDelegate(
                m_popupView->GetInteractionLayer(),
                [weak]() -> Runtime::Task<void> {
                    // The locked pointer keeps the presenter alive while ClaimFinishAllAsync is
                    // being called. Once the presenter is gone, a click is answered with a
                    // completed task and claims nothing.
                    auto presenter = weak.lock();
                    if (!presenter) return Runtime::CompletedTask();
                    return presenter->ClaimFinishAllAsync();
                },
                m_popupView->GetUICoordinator());
        }
    }
}

void GUISeasonPassDailyQuests::Show() {
    if (m_popupView != nullptr) m_showing = m_popupView->ShowAsync();
}

void GUISeasonPassDailyQuests::SetTutorialPointerVisible(bool visible) { SetActive(m_tutorialPointer, visible); }

// Visibility and interactability are separate: (true, false) shows a greyed button, the state the
// panel opens in, while (false, ...) hides the object whatever the second value is.
void GUISeasonPassDailyQuests::SetFinishAllButton(bool visible, bool interactable) {
    UI::GUI::Button* button = m_finishAllButton.Get();
    if (button == nullptr) return;
    button->GameObject()->SetActive(visible);
    button->SetEnabled(interactable, true);
}

void GUISeasonPassDailyQuests::SetBackButtonEnabled(bool enabled) {
    if (m_popupView != nullptr) m_popupView->SetBackButtonEnabled(enabled);
}

// Finds the popup frame on the view's own object instead of going through m_popupView, so it works
// even before Initialize. It concerns the device key; SetBackButtonEnabled goes to the popup view
// for its button.
void GUISeasonPassDailyQuests::SetDeviceBackBlocked(bool blocked) {
    if (auto* popup = GameObject()->GetComponent<UI::GUIFullscreenPopup>()) popup->SetBlockAndroidBackButton(blocked);
}

void GUISeasonPassDailyQuests::SetNoQuestsLabelVisible(bool visible) {
    SetComponentActive(m_noDailyQuestsLabel, visible);
}

// Returns null, leaving m_items unchanged, when there is no template or the copy fails. Otherwise
// each call adds one more item; nothing here removes earlier ones, so calling it again for the
// same quest shows it twice.
GUISeasonPassDailyQuestItem* GUISeasonPassDailyQuests::AddQuestItem() {
    GUISeasonPassDailyQuestItem* itemTemplate = m_questItemTemplate.Get();
    if (itemTemplate == nullptr) {
        Engine::Debug::LogWarning("GUISeasonPassDailyQuests: no quest item template");
        return nullptr;
    }
    // Without an assigned container the copies become siblings of the template.
    Engine::Transform* parent = m_questItemContainer.Get();
    if (parent == nullptr) parent = itemTemplate->Transform()->Parent();
    GUISeasonPassDailyQuestItem* item = Engine::Object::Instantiate(itemTemplate, parent, false);
    if (item == nullptr) return nullptr;
    // Activated explicitly, so that a copy is visible even when the template itself is kept
    // inactive in the scene.
    item->GameObject()->SetActive(true);
    m_items.emplace_back(item);
    return item;
}

void GUISeasonPassDailyQuests::SetRewardLayout(const std::string& layout) {
    if (UI::Components::LayoutSwitcher* switcher = layoutSwitcher.Get()) switcher->SetLayout(layout);
}

// Replaces what an earlier call showed: the old containers are destroyed before anything else, so
// a missing art service or an empty list leaves the slots empty rather than stale. A reward keeps
// the slot of its own index, and a skipped one leaves a gap instead of shifting the rest.
void GUISeasonPassDailyQuests::ShowFinishAllRewards(const Tezra::Rewards::RewardList& rewards) {
    for (const auto& art : m_rewardArt)
        if (Engine::GameObject* object = art.Get()) Engine::Object::Destroy(object);
    m_rewardArt.clear();
    auto artFactory = ::ServiceLocator<Tezra::Rewards::Screens::IRewardArt>::Service();
    if (!artFactory) {
        if (!rewards.empty()) Engine::Debug::LogWarning("GUISeasonPassDailyQuests: no reward art to show the rewards");
        return;
    }
    for (size_t i = 0; i < rewards.size(); ++i) {
        // The bounds check comes before the indexing, and an unassigned slot is treated like a
        // missing one. With two slots and three rewards, indices 0 and 1 are placed, while for
        // index 2 the test 2 < 2 fails, the slot is null and the reward is logged and skipped.
        Engine::Transform* slot =
            i < m_finishAllQuestaRewardContainer.size() ? m_finishAllQuestaRewardContainer[i].Get() : nullptr;
        if (slot == nullptr) {
            Engine::Debug::LogError("GUISeasonPassDailyQuests: no reward slot " + std::to_string(i) +
                                    " for the finish-all quest's rewards");
            continue;
        }
        Engine::GameObject* spawned = artFactory->CreateContainerWithAmountLabel(
            rewards[i], Tezra::Rewards::Size::Small, Tezra::Rewards::RewardContainerType::WithArtAndHeaderNumber, false,
            0, "", Tezra::Rewards::Screens::RewardArt::DefaultDisplayContext(), "", std::nullopt, "");
        if (spawned == nullptr) continue;
        spawned->Transform()->SetParent(slot, false);
        spawned->Transform()->SetLocalPosition(Engine::Vector3::Zero());
        // The container's collider would take taps meant for the panel; switching it off makes the
        // reward purely a display.
        if (auto* collider = spawned->GetComponent<Engine::BoxCollider>()) collider->SetEnabled(false);
        if (auto* label = spawned->GetComponentInChildren<Engine::Widgets::Label>(true))
            label->SetColor(completeRewardTextColor);
        m_rewardArt.emplace_back(spawned);
    }
}

void GUISeasonPassDailyQuests::SetCounterLabel(const std::string& text) {
    if (Engine::Widgets::Label* label = m_finishAllCounterLabel.Get()) label->SetText(text);
}

// AddQuestItem doesn't position its copies, so the grid has to be repositioned after the last item
// was added.
void GUISeasonPassDailyQuests::ArrangeGrid() {
    if (Engine::Widgets::Grid* grid = m_questGrid.Get()) grid->Reposition();
}

void GUISeasonPassDailyQuests::SetQuestsBadge(Badges::BadgeResolvers resolvers) {
    if (Badges::NotificationBadgeWidget* widget = questsBadgeWidget.Get()) widget->Initialize(std::move(resolvers));
}

void GUISeasonPassDailyQuests::RefreshQuestsBadge() {
    if (Badges::NotificationBadgeWidget* widget = questsBadgeWidget.Get()) widget->RefreshBadge();
}

// Null covers both a missing label and a missing factory, and asks for no countdown in either
// case. The factory is asked anew on each call and the view keeps no reference to the result, so
// the caller has to hold it.
std::shared_ptr<UI::Components::ITimeLabelPresenter> GUISeasonPassDailyQuests::QuestTimeLeftPresenter() {
    UI::Components::TimeLabelView* label = m_questTimeLeftLabel.Get();
    if (label == nullptr || !m_timeLabels) return nullptr;
    return m_timeLabels->Create(*label);
}

// The top-of-stack check is handed over as an object that looks up the current stack each time, so
// the wait doesn't cling to the stack that existed when it began.
Runtime::Task<void> GUISeasonPassDailyQuests::WaitUntilOnTopAsync(Runtime::CancellationToken token) {
    return Commons::UI::StackStateExtensions::WaitUntilTopOfStackAsync(
        GameObject()->GetComponent<UI::GUIFullscreenPopup>(), std::make_shared<CurrentStackTop>(), token);
}

void GUISeasonPassDailyQuests::HideAdvisor() {
    if (m_advisor) m_advisor->Hide();
}

// m_closing is never reset, so the first call closes the panel and later ones do nothing. This
// lets the presenter ask for closing from several places, such as a quest jump and the countdown's
// expiry, without starting a second tween.
void GUISeasonPassDailyQuests::CloseWithTween() {
    if (m_popupView == nullptr || m_closing) return;
    m_closing = m_popupView->BackAfterTweenAsync();
}

// First half of a pair with FinishTabSwitch: the alpha tween is put back to its start here, so
// that PlayForward there fades from the beginning. Skipping this half would leave the fade
// wherever it last stopped.
void GUISeasonPassDailyQuests::StartTabSwitch(bool toQuests) {
    if (Engine::AlphaTween* tween = m_questsContentTween.Get()) tween->ResetToBeginning();
    if (Engine::PlayTween* tween = m_questsButtonPlayTween.Get()) tween->Play(toQuests);
}

void GUISeasonPassDailyQuests::FinishTabSwitch(bool toQuests) {
    SetActive(m_questsTab, toQuests);
    if (Engine::AlphaTween* tween = m_questsContentTween.Get()) tween->PlayForward();
}

// The presenter is moved out first, so Presenter() already answers null while TearDown runs. The
// local pointer keeps it alive until this method returns, even if the view was its last owner.
void GUISeasonPassDailyQuests::OnDestroy() {
    std::shared_ptr<DailyQuestsPanelPresenter> presenter = std::move(m_presenter);
    if (presenter) presenter->TearDown();
    KXBehaviour::OnDestroy();
}

// --- DailyQuestsPanelViewAdapter ---

DailyQuestsPanelViewAdapter::DailyQuestsPanelViewAdapter(Engine::Ref<GUISeasonPassDailyQuests> view)
    : m_view(std::move(view)) {
    if (GUISeasonPassDailyQuests* held = m_view.Get()) m_destroyToken = held->DestroyCancellationToken();
}

// This and the forwarding methods below look the view up again at each call and hold no raw
// pointer between calls, which is what lets the presenter outlive the view.
void DailyQuestsPanelViewAdapter::StartRoutine(Engine::Routine routine) {
    if (GUISeasonPassDailyQuests* view = m_view.Get()) view->StartCoroutine(std::move(routine));
}
void DailyQuestsPanelViewAdapter::SetTutorialPointerVisible(bool visible) {
    if (GUISeasonPassDailyQuests* view = m_view.Get()) view->SetTutorialPointerVisible(visible);
}
void DailyQuestsPanelViewAdapter::SetFinishAllButton(bool visible, bool interactable) {
    if (GUISeasonPassDailyQuests* view = m_view.Get()) view->SetFinishAllButton(visible, interactable);
}
void DailyQuestsPanelViewAdapter::SetBackButtonEnabled(bool enabled) {
    if (GUISeasonPassDailyQuests* view = m_view.Get()) view->SetBackButtonEnabled(enabled);
}
void DailyQuestsPanelViewAdapter::SetDeviceBackBlocked(bool blocked) {
    if (GUISeasonPassDailyQuests* view = m_view.Get()) view->SetDeviceBackBlocked(blocked);
}
void DailyQuestsPanelViewAdapter::SetNoQuestsLabelVisible(bool visible) {
    if (GUISeasonPassDailyQuests* view = m_view.Get()) view->SetNoQuestsLabelVisible(visible);
}
// The quest is dropped on purpose, since an item shows no quest data; the item made by the view
// stays reachable through QuestItems().
void DailyQuestsPanelViewAdapter::AddQuestItem(const QuestElement&) {
    if (GUISeasonPassDailyQuests* view = m_view.Get()) view->AddQuestItem();
}
void DailyQuestsPanelViewAdapter::SetRewardLayout(const std::string& layout) {
    if (GUISeasonPassDailyQuests* view = m_view.Get()) view->SetRewardLayout(layout);
}
void DailyQuestsPanelViewAdapter::ShowFinishAllRewards(const Tezra::Rewards::RewardList& rewards) {
    if (GUISeasonPassDailyQuests* view = m_view.Get()) view->ShowFinishAllRewards(rewards);
}
void DailyQuestsPanelViewAdapter::SetCounterLabel(const std::string& text) {
    if (GUISeasonPassDailyQuests* view = m_view.Get()) view->SetCounterLabel(text);
}
void DailyQuestsPanelViewAdapter::ArrangeGrid() {
    if (GUISeasonPassDailyQuests* view = m_view.Get()) view->ArrangeGrid();
}
void DailyQuestsPanelViewAdapter::SetQuestsBadge(Badges::BadgeResolvers resolvers) {
    if (GUISeasonPassDailyQuests* view = m_view.Get()) view->SetQuestsBadge(std::move(resolvers));
}
void DailyQuestsPanelViewAdapter::RefreshQuestsBadge() {
    if (GUISeasonPassDailyQuests* view = m_view.Get()) view->RefreshQuestsBadge();
}
std::shared_ptr<UI::Components::ITimeLabelPresenter> DailyQuestsPanelViewAdapter::QuestTimeLeftPresenter() {
    GUISeasonPassDailyQuests* view = m_view.Get();
    return view != nullptr ? view->QuestTimeLeftPresenter() : nullptr;
}
// A gone view gives a cancelled task, not a completed one, because completion would tell the
// waiting routine that the panel had reached the top.
Runtime::Task<void> DailyQuestsPanelViewAdapter::WaitUntilOnTopAsync(Runtime::CancellationToken token) {
    GUISeasonPassDailyQuests* view = m_view.Get();
    if (view == nullptr) return Runtime::FromCanceled<void>(token);
    return view->WaitUntilOnTopAsync(std::move(token));
}
void DailyQuestsPanelViewAdapter::HideAdvisor() {
    if (GUISeasonPassDailyQuests* view = m_view.Get()) view->HideAdvisor();
}
void DailyQuestsPanelViewAdapter::CloseWithTween() {
    if (GUISeasonPassDailyQuests* view = m_view.Get()) view->CloseWithTween();
}
void DailyQuestsPanelViewAdapter::StartTabSwitch(bool toQuests) {
    if (GUISeasonPassDailyQuests* view = m_view.Get()) view->StartTabSwitch(toQuests);
}
void DailyQuestsPanelViewAdapter::FinishTabSwitch(bool toQuests) {
    if (GUISeasonPassDailyQuests* view = m_view.Get()) view->FinishTabSwitch(toQuests);
}

// --- DailyQuestsPanelFactory ---

DailyQuestsPanelFactory::DailyQuestsPanelFactory(Services services) : m_services(std::move(services)) {
    // Just these two are required. TimeLabels and Advisor may stay empty, and Create handles both
    // cases.
    if (!m_services.PopupStack) throw Runtime::ArgumentNullException("popupStack");
    if (!m_services.Presenter) throw Runtime::ArgumentNullException("presenterServices");
}

// The services looked up at the top are fetched once, during this call, and live as long as the
// factory's closure. The season, the claim handler, feature tracking, the logger and the advisor
// are fetched again for each panel.
std::shared_ptr<DailyQuestsPanelFactory> DailyQuestsPanelFactory::FromContainer(
    Runtime::DI::IObjectResolver& resolver) {
    auto cache = FromContainerOrLocator<Players::PlayerSeasonPassCacheController>(resolver);
    auto states = FromContainerOrLocator<Quests::QuestStateController>(resolver);
    auto layout = FromContainerOrLocator<Badges::DailyQuestLayoutHandler>(resolver);
    auto blueprints = FromContainerOrLocator<Blueprints::SeasonalBlueprintProvider>(resolver);
    auto tiers = FromContainerOrLocator<Tiers::SeasonPassTierController>(resolver);
    auto elements = FromContainerOrLocator<QuestElementFactory>(resolver);
    auto rewards = FromContainerOrLocator<Quests::QuestRewardsProvider>(resolver);
    auto claims = FromContainerOrLocator<ClaimHandlerFactory>(resolver);
    auto badges = FromContainerOrLocator<Badges::QuestNotificationBadgeProvider>(resolver);

    Services services;
    services.PopupStack = std::make_shared<UI::LazyPopupStackAdapter>();
    // Captures the shared pointers by copy, null ones included. A missing blueprint provider or
    // claim handler factory is therefore reported when a panel is opened, not while the factory is
    // being built; the others go on to the presenter's constructor, which does its own check.
    services.Presenter = [=]() {
        Opening opening;
        auto seasons = Required(blueprints, "SeasonalBlueprintProvider");
        if (!seasons->TryGetCurrent(opening.Season) || !opening.Season)
            throw Runtime::InvalidOperationException("[SeasonPass] No current season for the daily quests panel.");
        DailyQuestsPanelPresenter::Services& presenter = opening.Presenter;
        presenter.CacheController = cache;
        presenter.QuestStateController = states;
        presenter.DailyQuestLayoutHandler = layout;
        presenter.TierController = tiers;
        presenter.ElementFactory = elements;
        presenter.QuestRewardsProvider = rewards;
        // Made per opening because the handler belongs to one season; a handler kept from an
        // earlier panel could still refer to a season that has since been replaced.
        presenter.Claims = Required(claims, "ClaimHandlerFactory")->Create(opening.Season);
        presenter.BadgeProvider = badges;
        presenter.FeatureTracking = ::ServiceLocator<Social::IFeatureAccessTrackingService>::Service();
        presenter.Logger = ::ServiceLocator<Commons::Logging::IDebugLogger>::Service();
        return opening;
    };
    services.Advisor = []() -> std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> {
        auto advisors = ::ServiceLocator<StartScreen::IAdvisoryBirdPresenterFactory>::Service();
        return advisors ? advisors->Create() : nullptr;
    };
    return std::make_shared<DailyQuestsPanelFactory>(std::move(services));
}

std::shared_ptr<DailyQuestsPanelPresenter> DailyQuestsPanelFactory::Create() {
    // Runs before the view is made, so a missing season throws while there is still nothing on the
    // popup stack to close.
    Opening opening = m_services.Presenter();
    GUISeasonPassDailyQuests* view = m_services.PopupStack->CreateAndInit<GUISeasonPassDailyQuests>();
    if (view == nullptr) throw Runtime::InvalidOperationException("[SeasonPass] The daily quests panel was not made.");
    try {
        // Copied to a local so that the fallback below serves this panel alone and m_services
        // stays unchanged; the server time is then located again for the next panel.
        std::shared_ptr<UI::Components::TimeLabelPresenterFactory> timeLabels = m_services.TimeLabels;
        if (!timeLabels) {
            timeLabels = std::make_shared<UI::Components::TimeLabelPresenterFactory>(
                ::ServiceLocator<Commons::ServerTime::IServerTime>::Service(),
                std::make_shared<Frameworks::Localization::LocalizationAdapter>());
        }
        auto presenter = std::make_shared<DailyQuestsPanelPresenter>(
            std::make_shared<DailyQuestsPanelViewAdapter>(Engine::Ref<GUISeasonPassDailyQuests>(view)),
            std::move(opening.Season), std::move(opening.Presenter));
        // Bound before Show and Init, so the view already owns the presenter and the clicks are
        // wired when the panel appears. An absent Advisor function and one that returns null both
        // leave the view without an advisor to hide.
        view->Bind(presenter, m_services.Advisor ? m_services.Advisor() : nullptr, std::move(timeLabels));
        // Shown first: the opening's routines run on the panel's object.
        view->Show();
        presenter->Init();
        return presenter;
    } catch (...) {
        // Nothing stays behind hidden on the stack.
        if (UI::IPopupView* popup = view->GameObject()->GetComponent<UI::IPopupView>()) popup->Back();
        // The caller still gets the original exception; the popup is closed on the way out, and
        // the view pointer must not be used afterwards.
        throw;
    }
}

// Covers the standalone badge component too, which is declared beside the presenter, so one call
// registers everything the panel's scene objects need from here. The closing TypeRef call is made
// for its effect, as its result is discarded.
void RegisterDailyQuestsPanelSceneComponents() {
    Engine::ComponentRegistry::Register<GUISeasonPassNotification>("SeasonPass.GUISeasonPassNotification");
    Engine::ComponentRegistry::Register<Badges::NotificationBadgeWidget>("SeasonPass.NotificationBadgeWidget");
    Engine::ComponentRegistry::Register<GUISeasonPassDailyQuestItem>("SeasonPass.GUISeasonPassDailyQuestItem");
    Engine::ComponentRegistry::Register<GUISeasonPassDailyQuests>("SeasonPass.GUISeasonPassDailyQuests");
    // The popup stack finds the panel's template by its type.
    (void)UI::TypeRef::Of<GUISeasonPassDailyQuests>();
}

}  // namespace Brask::Tezra::SeasonPass::Screens
