// The hub's tabs: the adventure tab and, per event kind, one secondary tab (the hat event, the hat
// vendor or the feather meter's new bird), the switch between them over frames, the contents the
// secondary tabs make on first use, and the go-to in the hat-event tab.
#include <exception>
#include <utility>

#include "costumes/mannequins/RewardMannequins.h"
#include "engine/Debug.h"
#include "engine/content/Templates.h"
#include "events/content/feather_meter/FeatherMeterEventTab.h"
#include "events/content/gameplay/GUIGameplayEventContent.h"
#include "events/content/panels/CostumeEventPanels.h"
#include "events/content/popups/GUIEventPopupContexts.h"
#include "events/core/controller/EventDataComponents.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "server/model/events/Event.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "server/model/events/IEventConfiguration.h"
#include "tower_of_fortune/glue/launch/RezidEdUrereruLaunch.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Events::Content::Gameplay {

namespace {

namespace HubTabsModels = ::Brask::Tezra::GameServer::Common::Models::Events;
using HubTab = IGameplayEventHubView::SecondaryTab;

// The content a tab's template makes under the tab's root; null when the hub's template names none
// (a warning: the tab stays empty). A template that fails raises.
template <class T>
T* GameplayHubTabsInstantiate(const std::string& templatePath, Engine::Transform* root, const char* what) {
    if (templatePath.empty()) {
        Engine::Debug::LogWarning(std::string("The gameplay event hub has no template for its ") + what +
                                  "; the tab stays empty.");
        return nullptr;
    }
    return Engine::Templates::InstantiateComponent<T>(templatePath, root);
}

}  // namespace

// Null until the hat-event tab has been activated for the first time, because HatEventTabActive
// makes the content on demand.
Panels::GUICostumeEventContent* GUIGameplayEventContent::HatEventTabContent() const {
    return m_hatEventTabContent.Get();
}

Panels::GUICostumeEventVendor* GUIGameplayEventContent::HatVendorTabContent() const {
    return m_hatVendorEventTabContent.Get();
}

// Picks the secondary tab by event kind and decides which tab the hub opens on. The flags are
// tested in order, so an event with both costume flags set gets the hat-event tab, not the vendor.
// In each tabbed branch the delegate and SetSecondaryTab come before any StartOnSecondaryTab,
// since that call runs the delegate, which asks the view for that tab's root and template.
void GUIGameplayEventContent::SetupTabs() {
    PrimaryTabActive = [this] { GameplayTabActive(); };
    if (m_isToFCostumeEvent) {
        m_secondaryTabKind = HubTab::HatEvent;
        SecondaryTabActive = [this] { HatEventTabActive(); };
        m_view->SetSecondaryTab(m_secondaryTabKind);
        m_view->ShowSecondaryTabButton(true);
        // The adventure tab opens first if the event was seen before and there is something to do
        // there: a run to return from or a tile that may be played. A first visit lands on the hat
        // event, and so does a later one during which nothing can be played.
        if (m_services.Data->HasSeenEvent() && (m_hasReturnedFromGameplayRun || CanPlayGameplayEvent())) {
            InitializeGameplayTab();
        } else {
            StartOnSecondaryTab();
            m_services.Data->HasSeenEvent() = true;
        }
    } else if (m_isCostumeEvent) {
        m_secondaryTabKind = HubTab::HatVendor;
        SecondaryTabActive = [this] { HatVendorTabActive(); };
        m_view->SetSecondaryTab(m_secondaryTabKind);
        m_view->ShowSecondaryTabButton(true);
        InitializeGameplayTab();
    } else if (m_isFeatherMeterEvent) {
        // A typed copy of the event is kept in a member because the tab is made later, on its
        // first activation, and reads its configuration from here.
        m_featherMeterEvent = std::make_shared<const FeatherMeterEvent>(
            m_event->ToEvent<HubTabsModels::GamePlayFeatherMeterEventConfiguration>());
        m_secondaryTabKind = HubTab::NewBird;
        SecondaryTabActive = [this] { HandleFeatherMeterTabRefresh(); };
        m_view->SetSecondaryTab(m_secondaryTabKind);
        m_view->ShowSecondaryTabButton(true);
        const auto& meter = m_featherMeterEvent->Configuration();
        // A null configuration gives an empty bird id and, through the test on meter below, the
        // adventure tab.
        const std::string bird = meter ? meter->BirdIdentifier : std::string();
        const int32_t feathers = m_services.FeathersAccumulated ? m_services.FeathersAccumulated(bird) : 0;
        const bool unlocked = m_services.HasBirdCard && m_services.HasBirdCard(bird);
        // The new-bird tab opens first while the bird is still being collected. With a requirement
        // of 50, 30 feathers and no card open it; 50 feathers, or the card at any count, open the
        // adventure tab. A service left empty counts as 0 feathers or as no card.
        if (meter && feathers < meter->MeterRequirement && !unlocked) StartOnSecondaryTab();
        else InitializeGameplayTab();
    } else {
        m_view->SetSecondaryTab(HubTab::None);
        m_view->ShowSecondaryTabButton(false);
        InitializeGameplayTab();
    }
    // Wired once the view knows which secondary tab its button is.
    const bool hasTabs = m_isToFCostumeEvent || m_isCostumeEvent || m_isFeatherMeterEvent;
    if (hasTabs) {
        // The view keeps these handlers, so each holds a share of the alive flag and tests it
        // before touching the hub. A press that comes too late gets an operation that is already
        // finished, which leaves nobody waiting on it.
        auto alive = m_alive;
        m_view->SetTabHandlers(
            m_layer,
            [this, alive]() -> std::shared_ptr<UI::UIOperation> {
                if (!*alive) return std::make_shared<UI::FinishedOperation>();
                return RightTabClicked();
            },
            [this, alive]() -> std::shared_ptr<UI::UIOperation> {
                if (!*alive) return std::make_shared<UI::FinishedOperation>();
                return LeftTabClicked();
            },
            [this, alive]() -> Runtime::Task<void> {
                if (!*alive) return Runtime::CompletedTask();
                return GoToButtonInTabPressed();
            });
    }
}

// Runs when the adventure tab is first shown at opening, and again after every completed switch
// back to it, so it has to bear being repeated. The seen flag is written before the badges
// refresh, so that they are evaluated against the new value.
void GUIGameplayEventContent::InitializeGameplayTab() {
    if (m_services.ShowTiles) m_services.ShowTiles();
    m_services.Data->HasSeenAdventureFtue() = true;
    UpdateNotificationBadges();
}

// Puts the hub on the secondary tab at once, without the timed switch: the button tweens jump to
// their ends and the contents are made on the spot. Here the tab's delegate runs before its root
// is activated, while SwitchTabs activates the root first, so a delegate must work in either
// order.
void GUIGameplayEventContent::StartOnSecondaryTab() {
    m_gameplayEventTabActive = false;
    m_view->SetTabButtonTweenAtOnce(false, true);
    m_view->SetTabButtonTweenAtOnce(true, false);
    if (SecondaryTabActive) SecondaryTabActive();
    m_view->ActivateTab(false);
    m_view->SetTabTransitionAtOnce(PrimaryTabTweenGroup, false);
    m_view->SetTabTransitionAtOnce(SecondaryTabTweenGroup, false);
}

void GUIGameplayEventContent::GameplayTabActive() {
    UpdatePlayButtonLogic();
    // Releases the dependency that HatVendorTabActive takes; for the other kinds of secondary tab
    // there is none to release.
    if (m_services.DependOnPearlsBar) m_services.DependOnPearlsBar(false);
}

void GUIGameplayEventContent::HatEventTabActive() {
    // The content is made once and kept, so later activations of the tab change nothing.
    if (m_hatEventTabContent) return;
    try {
        auto* content = GameplayHubTabsInstantiate<Panels::GUICostumeEventContent>(
            m_view->SecondaryTabTemplate(), m_view->SecondaryTabRoot(), "hat-event tab");
        if (content == nullptr) return;
        m_hatEventTabContent = content;
        GUIEventPopupInitContext context;
        context.Event = std::make_shared<const HubTabsModels::TypedEvent<HubTabsModels::ITOFCostumeEventConfiguration>>(
            m_event->ToEvent<HubTabsModels::ITOFCostumeEventConfiguration>());
        content->Init(context, m_layer, *m_popup);
        content->UseMinimalisticLayout();
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError(std::string("The gameplay event hub's hat-event tab could not be made: ") +
                                error.what());
    }
}

void GUIGameplayEventContent::HatVendorTabActive() {
    if (!m_hatVendorEventTabContent) {
        try {
            auto* vendor = GameplayHubTabsInstantiate<Panels::GUICostumeEventVendor>(
                m_view->SecondaryTabTemplate(), m_view->SecondaryTabRoot(), "hat vendor");
            if (vendor != nullptr) {
                m_hatVendorEventTabContent = vendor;
                Panels::GUICostumeEventVendor::InitContext context;
                context.Event =
                    std::make_shared<const HubTabsModels::TypedEvent<HubTabsModels::ICostumeEventConfiguration>>(
                        m_event->ToEvent<HubTabsModels::ICostumeEventConfiguration>());
                context.PopupOrigin = Transform();
                context.CostumeController = m_services.CostumeController;
                context.SetId = m_hatSetId;
                if (m_services.VendorBirdOrder) context.PresentationOrder = m_services.VendorBirdOrder();
                auto alive = m_alive;
                // Set before Init, so the vendor has it from the start. The vendor may call it
                // after the hub has gone, hence the alive flag. A purchase changes what the player
                // owns, so the avatar is set up anew and the event module, if there is one,
                // reloads.
                vendor->PurchaseSucessfullCallback = [this, alive] {
                    if (!*alive) return;
                    SetupAvatar();
                    if (GUIEventModule* module = m_eventModule.Get()) module->Reload();
                };
                vendor->Init(context, m_layer, *m_popup);
            }
        } catch (const Runtime::Exception& error) {
            Engine::Debug::LogError(std::string("The gameplay event hub's hat vendor could not be made: ") +
                                    error.what());
        }
    }
    // Outside the creation block, because the bar is needed each time the vendor is shown, not
    // just when it is made. GameplayTabActive gives it up again.
    if (m_services.DependOnPearlsBar) m_services.DependOnPearlsBar(true);
}

void GUIGameplayEventContent::HandleFeatherMeterTabRefresh() {
    // Unlike the hat tabs, this one refreshes on every later activation, so that it does not keep
    // showing the state it was made with.
    if (m_featherMeterTab) {
        m_featherMeterTab->Refresh();
        return;
    }
    if (!m_featherMeterEvent || !m_services.MakeFeatherMeterTab) {
        Engine::Debug::LogError("The gameplay event hub cannot make its new-bird tab: no feather meter tab here.");
        return;
    }
    try {
        m_featherMeterTab = m_services.MakeFeatherMeterTab(m_featherMeterEvent, m_view->SecondaryTabTemplate(),
                                                           m_view->SecondaryTabRoot(), *m_popup);
        if (m_featherMeterTab) m_featherMeterTab->Initialize();
    } catch (const Runtime::Exception& error) {
        // Dropping the presenter makes the next activation build a new one; otherwise it would
        // refresh one whose Initialize had failed.
        m_featherMeterTab = nullptr;
        Engine::Debug::LogError(std::string("The gameplay event hub's new-bird tab could not be made: ") +
                                error.what());
    }
}

std::shared_ptr<UI::UIOperation> GUIGameplayEventContent::RightTabClicked() {
    // The gems bar belongs to the paid replay, so it appears with the adventure tab just when
    // pressing Play would cost gems. LeftTabClicked hides it whatever the state.
    if (GetPlayState() == PlayState::PaidReplay) ShowGemsInventoryBar(true);
    return SwitchTabFromClick(true);
}

std::shared_ptr<UI::UIOperation> GUIGameplayEventContent::LeftTabClicked() {
    ShowGemsInventoryBar(false);
    return SwitchTabFromClick(false);
}

std::shared_ptr<UI::UIOperation> GUIGameplayEventContent::SwitchTabFromClick(bool toAdventure) {
    auto op = std::make_shared<UI::AsyncOperation>();
    // A press on the tab already chosen, or while the tabs are locked, does nothing, but its
    // operation must still finish.
    if (m_gameplayEventTabActive == toAdventure || m_lockTabs) {
        op->MarkAsFinished();
        return op;
    }
    // Changed before the animation starts, so it names the tab being switched to, and a second
    // press on the same tab ends in the check above. The task runs unawaited; the caller follows
    // it through the operation.
    m_gameplayEventTabActive = toAdventure;
    Runtime::Forget(toAdventure ? SwitchTabsThenShowAdventure(op) : SwitchTabs(op, true));
    return op;
}

Runtime::Task<void> GUIGameplayEventContent::SwitchTabsThenShowAdventure(std::shared_ptr<UI::AsyncOperation> op) {
    auto alive = m_alive;
    auto switched = SwitchTabs(op, false);
    co_await switched;
    // SwitchTabs also returns early when the hub goes away, so the flag is tested again before
    // members are used. The press's operation has finished by now, as SwitchTabs finishes it on
    // leaving.
    if (!*alive) co_return;
    InitializeGameplayTab();
}

Runtime::Task<void> GUIGameplayEventContent::SwitchTabs(std::shared_ptr<UI::AsyncOperation> op, bool toSecondary) {
    auto alive = m_alive;
    // However the switch ends, the operation finishes.
    struct Release {
        std::shared_ptr<UI::AsyncOperation> op;
        ~Release() { op->MarkAsFinished(); }
    } release{op};
    // Copies held by the coroutine, so that the waits do not depend on the hub's members. After
    // each wait the alive flag is tested before going on, since the hub may have been destroyed
    // meanwhile.
    auto services = m_services;
    auto view = m_view;
    const float transition = m_tabTransitionTime;
    // Going back is the same motion in reverse. To the secondary tab, group 45 and then group 46
    // play forward; to the adventure tab, group 46 and then group 45 play backward. With the
    // default transition time of 0.25 the whole switch takes two waits of 0.25 seconds and two
    // frames.
    const int32_t leaving = toSecondary ? PrimaryTabTweenGroup : SecondaryTabTweenGroup;
    const int32_t entering = toSecondary ? SecondaryTabTweenGroup : PrimaryTabTweenGroup;

    view->PlayTabButtonTween(true, !toSecondary);
    view->PlayTabButtonTween(false, toSecondary);
    view->PlayTabTransition(leaving, toSecondary);
    if (services.WaitRealtime) {
        auto wait = services.WaitRealtime(transition);
        co_await wait;
        if (!*alive) co_return;
    }
    if (services.WaitFrame) {
        auto frame = services.WaitFrame();
        co_await frame;
        if (!*alive) co_return;
    }
    // The roots change over between the two transitions, once the leaving one has had its time.
    // The delegate then fills the new tab, and the frame waited after it keeps that work apart
    // from the start of the entering transition.
    view->ActivateTab(!toSecondary);
    const TabActiveDelegate& activate = toSecondary ? SecondaryTabActive : PrimaryTabActive;
    if (activate) activate();
    if (services.WaitFrame) {
        auto frame = services.WaitFrame();
        co_await frame;
        if (!*alive) co_return;
    }
    view->PlayTabTransition(entering, toSecondary);
    if (services.WaitRealtime) {
        auto wait = services.WaitRealtime(transition);
        co_await wait;
        if (!*alive) co_return;
    }
}

Runtime::Task<void> GUIGameplayEventContent::GoToButtonInTabPressed() {
    // The popup may tear the hub down while it leaves: what the go-to needs is taken first.
    auto services = m_services;
    const std::function<void()> onClose = m_popup->OnClose();
    Engine::Ref<Engine::Transform> origin = m_goToPopupOrigin;
    auto back = m_popup->BackAfterTweenAsync();
    co_await back;
    // Called after the popup has tweened out. From the wait onwards the locals taken above are
    // used, never a member of the hub.
    if (onClose) onClose();

    std::string reason;
    const auto& tower = services.TowerOfFortune;
    const auto& launcher = services.TowerOfFortuneLauncher;
    // IsFeaturePlayable fills in the reason when the tower cannot be played, and the advisor line
    // below shows it after the title.
    if (tower && launcher && tower->IsFeaturePlayable(reason)) {
        auto operation = std::make_shared<UI::AsyncOperation>();
        Runtime::Forget(UI::BindToAsyncOperation(launcher->LaunchAsync(operation, origin.Get()), operation));
        co_return;
    }
    if (!tower || !launcher)
        Engine::Debug::LogError("The Tower of Fortune cannot be opened from the gameplay event hub: it is not there.");
    // Without a localiser the key itself is shown as the title.
    const std::string title =
        services.Localize ? services.Localize("Tower-Of-Fortune-Title") : "Tower-Of-Fortune-Title";
    if (services.Advise) services.Advise(title + " " + reason, 2.0f, false);
}

}  // namespace Brask::Tezra::Events::Content::Gameplay
