/*
 * Builds and fills the event popup's tab for one bird's feather meter. The factory instantiates
 * the template, initializes its view, gathers the services and hands both to a presenter. The
 * presenter's Initialize marks the event as seen, decides between the locked and unlocked state
 * and pushes texts, feathers and power into the view; Refresh later relies on that stored state.
 * The localization provider chooses the text keys by the same state and inserts the bird's name.
 * The views skip references that are not set, so a template may leave such parts out.
 */
#include "events/content/feather_meter/FeatherMeterEventTab.h"

#include <algorithm>
#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "events/content/feather_meter/FeatherMeterRewards.h"
#include "events/content/feather_meter/FeatherMeterWidget.h"
#include "events/content/popups/GUIEventPopupContexts.h"
#include "flock/cards/CardLevelCalculator.h"
#include "flock/deck/BirdInfoViews.h"
#include "player/controller/PlayerController.h"
#include "player/sections/events/content/FeatherMeterPlayerData.h"
#include "rewards/conversion/RewardConverterFactories.h"
#include "rewards/ports/flock/BirdServices.h"
#include "runtime/Exception.h"
#include "server/model/events/Event.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "ui/widgets/RewardIcons.h"

namespace Brask::Tezra::Events::FeatherMeter {

namespace {

// Resolves the reference at each call and does nothing if no label is behind it.
void FeatherMeterEventTabSetText(const Engine::Ref<Engine::Widgets::Label>& label, const std::string& text) {
    if (Engine::Widgets::Label* found = label.Get()) found->SetText(text);
}

}  // namespace

// ---- views ----

void FeatherMeterSpeechBubbleView::SetDescription(const std::string& text) {
    FeatherMeterEventTabSetText(m_description, text);
}

void FeatherMeterSpeechBubbleView::SetFeathers(const std::string& birdId, int32_t amount) {
    if (UI::BirdTokenSprite* token = m_feathers.Get()) token->Init(birdId, amount);
}

void FeatherMeterSpeechBubbleView::SetBirdPower(int32_t power) {
    Flock::BirdPowerLabelView* label = m_birdPowerLabelView.Get();
    if (!label) return;
    label->SetPower(power);
    // This bubble shows the power on the normal background, so both backgrounds are set explicitly
    // and do not depend on how the template left them.
    label->SetBackgroundBoostedVisible(false);
    label->SetBackgroundNormalVisible(true);
}

void FeatherMeterEventTabView::Init(GUIEventPopupInitContext& context, std::shared_ptr<UI::UIInteractionLayer> layer,
                                    Content::IEventContentContainerView& popup) {
    EventContent::Init(context, std::move(layer), popup);
    // Keeps a plain pointer to the popup without owning it, so the popup must outlive the use of
    // GetRenderQueue.
    m_popup = &popup;
}

void FeatherMeterEventTabView::SetMessages(const std::string& header, const std::string& topMessage,
                                           const std::string& bottomMessage) {
    FeatherMeterEventTabSetText(m_headerMessage, header);
    FeatherMeterEventTabSetText(m_topMessage, topMessage);
    FeatherMeterEventTabSetText(m_bottomMessage, bottomMessage);
}

void FeatherMeterEventTabView::SetLockedState(bool isLocked) {
    // The two containers are switched as opposites, so exactly one state shows when both are set.
    if (Engine::GameObject* locked = m_lockedStateContainer.Get()) locked->SetActive(isLocked);
    if (Engine::GameObject* unlocked = m_unlockedStateContainer.Get()) unlocked->SetActive(!isLocked);
}

void FeatherMeterEventTabView::SetSpeechBubble(const std::string& description, const std::string& birdId,
                                               int32_t featherAmount, int32_t birdPower) {
    FeatherMeterSpeechBubbleView* bubble = m_speechBubbleView.Get();
    if (!bubble) return;
    bubble->SetDescription(description);
    bubble->SetFeathers(birdId, featherAmount);
    bubble->SetBirdPower(birdPower);
}

void FeatherMeterEventTabView::SetFeathers(const std::string& birdId) {
    // The amount is passed as 0 because this token stands for the bird's feathers in general; the
    // bonus amount is shown in the speech bubble.
    if (UI::BirdTokenSprite* token = m_feathersView.Get()) token->Init(birdId, 0);
}

void FeatherMeterEventTabView::SetLockedBirdVisual(Engine::GameObject* birdVisual) {
    Engine::Transform* container = m_lockedBirdContainer.Get();
    if (!container) return;
    // Runs from the last child to the first, so the remaining indices stay valid even if a
    // destroyed child leaves the container at once. The old visuals go before the new one is
    // attached, otherwise the loop would destroy it as well. A null visual just empties the
    // container.
    for (int32_t i = container->ChildCount() - 1; i >= 0; --i)
        Engine::Object::Destroy(container->GetChild(i)->GameObject());
    if (birdVisual) birdVisual->Transform()->SetParent(container, false);
}

// Gives 0 until Init has stored the popup.
int32_t FeatherMeterEventTabView::GetRenderQueue() { return m_popup ? m_popup->GetStartingRenderQueue() : 0; }

// ---- texts ----

FeatherMeterTabLocalizationProvider::FeatherMeterTabLocalizationProvider(
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
    std::vector<FeatherMeterBirdInfoItem> infoItems, std::string birdId,
    std::shared_ptr<Flock::IBirdLocalization> birdNames)
    : m_localization(std::move(localization)),
      m_infoItems(std::move(infoItems)),
      m_birdId(std::move(birdId)),
      m_birdNames(std::move(birdNames)) {}

std::string FeatherMeterTabLocalizationProvider::FormatWithBirdName(const std::string& key) {
    // Two lookups are needed: the bird's id leads to a name key, and the text of that key is
    // inserted into the message. Without the name service the id itself serves as the key.
    const std::string nameKey = m_birdNames ? m_birdNames->GetNameLocaKeyForBird(m_birdId) : m_birdId;
    return m_localization->Format(key, {m_localization->Get(nameKey)});
}

std::string FeatherMeterTabLocalizationProvider::GetHeader(bool isLocked) {
    const auto count = std::count_if(m_infoItems.begin(), m_infoItems.end(), [&](const FeatherMeterBirdInfoItem& item) {
        return item.mappedBirdVisuals.Id == m_birdId;
    });
    // No match and a duplicate both throw, and this happens in the locked state too, although only
    // the unlocked header reads the item.
    if (count != 1) {
        throw Runtime::InvalidOperationException("The feather meter tab needs exactly one info item for " + m_birdId +
                                                 ".");
    }
    if (isLocked) return FormatWithBirdName("Bird-Unlock-PopUp-Title");
    // The count above was exactly 1, so this search finds an item and the result can be
    // dereferenced without a check.
    auto item = std::find_if(m_infoItems.begin(), m_infoItems.end(), [&](const FeatherMeterBirdInfoItem& entry) {
        return entry.mappedBirdVisuals.Id == m_birdId;
    });
    return FormatWithBirdName(item->unlockedHeaderLocalizationKey);
}

std::string FeatherMeterTabLocalizationProvider::GetTopMessage(bool isLocked) {
    return FormatWithBirdName(isLocked ? "Unlock-PopUp-Header" : "Bird-Unlock-Event-FeatherCollect");
}

std::string FeatherMeterTabLocalizationProvider::GetBottomMessage(bool isLocked) {
    return FormatWithBirdName(isLocked ? "Unlock-PopUp-Bottom" : "Bird-Post-Unlock-Event-Bottom");
}

std::string FeatherMeterTabLocalizationProvider::GetSpeechBubbleDescription() {
    return m_localization->Get("Unlock-PopUp-SpeechBubble");
}

// ---- presenter ----

FeatherMeterEventTabPresenter::FeatherMeterEventTabPresenter(IFeatherMeterEventTabView& view,
                                                             std::shared_ptr<const FeatherMeterEvent> event,
                                                             Services services)
    : m_view(view), m_event(std::move(event)), m_services(std::move(services)) {
    // The other methods dereference the event and its configuration without checks, so a tab
    // lacking either is refused here. The member is tested, as the parameter has already been
    // moved from.
    if (!m_event || !m_event->Configuration())
        throw Runtime::ArgumentException("The feather meter tab needs its event's configuration.", "event");
}

void FeatherMeterEventTabPresenter::Initialize() {
    const FeatherMeterConfiguration& configuration = *m_event->Configuration();
    const std::string& birdId = configuration.BirdIdentifier;
    // Comes first because it creates or updates the record: the widget below then shows the
    // requirement of this event and not one left from an earlier event of the same bird.
    std::shared_ptr<Content::FeatherMeterEventData> record = m_services.Controller->SetEventSeen(*m_event);
    // The state is read once and kept, so a bird gained while the tab is open does not change the
    // tab until Initialize runs again.
    m_isLockedState = !m_services.Cards->HasCard(birdId);
    if (m_isLockedState && m_services.Widget) {
        // The render queue comes from the popup behind the view, so the view's Init has to run
        // before this. The widget gets its bird before it gets the amounts.
        m_services.Widget->Initialize(birdId, m_view.GetRenderQueue());
        m_services.Widget->UpdateFeatherAmount(record->FeathersAccumulated, record->MeterRequirement);
    }
    m_view.SetLockedState(m_isLockedState);
    m_view.SetFeathers(birdId);
    // The bird art is optional, like the widget, and is left out when there is none.
    if (m_services.BirdArt) m_services.BirdArt->SetVisibility(birdId, true);
    m_view.SetMessages(m_services.Localization->GetHeader(m_isLockedState),
                       m_services.Localization->GetTopMessage(m_isLockedState),
                       m_services.Localization->GetBottomMessage(m_isLockedState));
    const int32_t amount = m_services.BonusRewards->GetFeatherRewardAmount(configuration);
    const int32_t requirement = configuration.MeterRequirement;
    // The power shown is only the gain from the bonus feathers on top of a full meter. With a
    // requirement of 100 and a bonus of 20, it is the result for 120 minus the result for 100; if
    // those were 4 and 3, the bubble would show 1.
    const int32_t power =
        m_services.CardLevels->Calculate(requirement + amount) - m_services.CardLevels->Calculate(requirement);
    m_view.SetSpeechBubble(m_services.Localization->GetSpeechBubbleDescription(), birdId, amount, power);
}

void FeatherMeterEventTabPresenter::Refresh() {
    // An unlocked bird has no meter to animate, and its widget was not initialized, so the locked
    // state is tested as well as the widget.
    if (m_isLockedState && m_services.Widget) m_services.Widget->SetLockedBirdAnimation();
}

// ---- factory ----

FeatherMeterEventTabFactory::FeatherMeterEventTabFactory(std::shared_ptr<const FeatherMeterEvent> event)
    : m_event(std::move(event)) {}

std::shared_ptr<FeatherMeterEventTabPresenter> FeatherMeterEventTabFactory::Create(
    const std::string& viewTemplate, Engine::Transform* parent, Content::IEventContentContainerView& popup) {
    Engine::GameObject* made = Engine::Templates::Instantiate(viewTemplate, parent);
    // A failed instantiation and a template without the view component both end in a null view and
    // share the exception below.
    FeatherMeterEventTabView* view = made ? made->GetComponent<FeatherMeterEventTabView>() : nullptr;
    if (!view) throw Runtime::InvalidOperationException("The template " + viewTemplate + " has no feather meter tab.");
    GUIEventPopupInitContext context;
    // Has to precede the presenter's Initialize, which asks the view for the popup's render queue.
    view->Init(context, popup.GetInteractionLayer(), popup);

    std::vector<UI::Components::ItemViewData> art;
    // The art list and the header texts come from the same bird items, so a bird added to the tab
    // needs one item carrying both its visuals and its unlocked header key.
    for (const FeatherMeterBirdInfoItem& item : view->m_birdItems) {
        art.push_back(
            {item.mappedBirdVisuals.Id, std::make_shared<UI::Components::MappedItemView>(item.mappedBirdVisuals.Item)});
    }
    FeatherMeterEventTabPresenter::Services services;
    services.Controller = ::ServiceLocator<IFeatherMeterEventController>::Service();
    services.Localization = std::make_shared<FeatherMeterTabLocalizationProvider>(
        std::make_shared<Frameworks::Localization::LocalizationAdapter>(), view->m_birdItems,
        m_event->Configuration()->BirdIdentifier, ::ServiceLocator<Flock::IBirdLocalization>::Service());
    services.Cards = ::ServiceLocator<Player::PlayerController>::Service();
    services.BonusRewards =
        std::make_shared<FeatherMeterBonusRewardProvider>(std::make_shared<Rewards::BackendRewardConverter>());
    services.CardLevels = ::ServiceLocator<Cards::ICardLevelCalculator>::Service();
    services.BirdArt = std::make_shared<UI::Components::MappedItemListPresenter>(std::move(art));
    // A template without a meter widget leaves this service empty, and the presenter then skips
    // the meter.
    if (view->m_meterWidgetView)
        services.Widget = FeatherMeterWidgetFactory().Create(view->m_meterWidgetView->GameObject());
    // The presenter calls these three without a null check, so a missing one is reported here
    // before a presenter exists.
    if (!services.Controller || !services.Cards || !services.CardLevels)
        throw Runtime::InvalidOperationException("The feather meter tab's services are not registered.");
    // The presenter holds the view by reference and does not own it, so it must not be used after
    // the view's game object is destroyed.
    return std::make_shared<FeatherMeterEventTabPresenter>(*view, m_event, std::move(services));
}

void RegisterFeatherMeterTabSceneComponents() {
    // The names are plain strings that do not follow a renamed class, so the string and the type
    // have to be kept in step by hand.
    Engine::ComponentRegistry::Register<FeatherMeterSpeechBubbleView>("FeatherMeterSpeechBubbleView");
    Engine::ComponentRegistry::Register<FeatherMeterEventTabView>("FeatherMeterEventTabView");
}

}  // namespace Brask::Tezra::Events::FeatherMeter
