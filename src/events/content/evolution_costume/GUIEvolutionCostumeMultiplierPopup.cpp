/*
 * Fills the event popup with one page per hat set and a widget that leads to the source of
 * evolutions. Init reads the event's configuration, clones the page template for each set, sets up
 * paging and last shows the source widget. The widget builds a source handler, and its answer
 * decides whether the speech bubble and button appear. A click closes the popup first and lets the
 * handler move on only when that has finished.
 */
#include "events/content/evolution_costume/GUIEvolutionCostumeMultiplierPopup.h"

#include <utility>

#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/mannequins/RewardMannequins.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/widgets/DragScrollView.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ScrollView.h"
#include "events/content/popups/GUIEventPopupContexts.h"
#include "events/core/controller/EventController.h"
#include "player/ports/costumes/CostumeSlingshotServices.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/text/NumberFormatting.h"
#include "server/model/events/EventConfigurations.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/StartScreenAccess.h"
#include "ui/toolkit/GUIPageIndicator.h"

namespace Brask::Tezra::Events::EvolutionCostume {

namespace {

using EvolutionPopupConfiguration = GameServer::Common::Models::Events::EvolutionCostumeMultiplierEventConfiguration;

// Closes the popup, then goes to the source; holds only the handler, since the widget goes with
// the popup.
Runtime::Task<void> EvolutionPopupGoToAfterClose(Runtime::Task<void> closing,
                                                 std::shared_ptr<EvolutionMultiplierSourceHandler> handler) {
    // The handler is a by-value parameter, so the coroutine keeps it alive across this wait even
    // when the widget is gone.
    co_await closing;
    handler->GoToSource();
}

}  // namespace

void EvolutionMultiplierSourceWidget::Show(const EvolutionPopupConfiguration& config,
                                           Content::IEventContentContainerView& popup) {
    // Services that were not set are looked up on showing, the popup launcher included, and kept
    // for later calls.
    if (!m_services.EventFetcher) m_services.EventFetcher = ::ServiceLocator<EventController>::Service();
    if (!m_services.GameStates) m_services.GameStates = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!m_services.EventPopupLauncher)
        m_services.EventPopupLauncher = ::ServiceLocator<UI::EventPopupLauncher>::Service();
    EvolutionMultiplierSourceId id;
    // An empty string in the configuration becomes the id without a value. Passed on as it is, it
    // would count as an invalid source and log an error.
    if (!config.CostumeEvolutionSource.empty()) id.Value = config.CostumeEvolutionSource;
    m_sourceHandler = std::make_shared<EvolutionMultiplierSourceHandler>(m_services.EventFetcher, m_services.GameStates,
                                                                         m_services.EventPopupLauncher, std::move(id));
    // Must be set before SetGoToButton, which takes the interaction layer from it.
    m_popup = &popup;
    const bool canGo = m_sourceHandler->CanGoToSource();
    SetSpeechBubble(canGo);
    SetGoToButton(canGo);
}

void EvolutionMultiplierSourceWidget::SetSpeechBubble(bool canGo) {
    if (Engine::GameObject* bubble = m_speechBubble.Get()) bubble->SetActive(canGo);
    if (Engine::Widgets::Label* label = m_speechBubbleLabel.Get()) {
        if (!m_services.Localization)
            m_services.Localization = std::make_shared<Frameworks::Localization::LocalizationAdapter>();
        // The empty source has no key, so its label is blanked without a lookup.
        label->SetText(m_sourceHandler->GetLocalizationKey().empty()
                           ? std::string()
                           : m_services.Localization->Get(m_sourceHandler->GetLocalizationKey()));
    }
}

void EvolutionMultiplierSourceWidget::SetGoToButton(bool canGo) {
    UI::GUI::Button* button = m_goToButton.Get();
    if (button == nullptr) return;
    button->GameObject()->SetActive(canGo);
    button->SetClickDelegate(m_popup->GetInteractionLayer(), [this] { return OnGoToPressed(); });
}

// Returns a finished operation at once, so the click doesn't wait for the popup to close. The task
// runs on by itself with its own share of the handler.
std::shared_ptr<UI::UIOperation> EvolutionMultiplierSourceWidget::OnGoToPressed() {
    // The event popup closes before the next screen is asked for.
    Runtime::Task<void> closing = m_popup->BackAfterTweenAsync();
    Runtime::Forget(EvolutionPopupGoToAfterClose(std::move(closing), m_sourceHandler));
    return std::make_shared<UI::FinishedOperation>();
}

void GUIEvolutionCostumeMultiplierPopup::Init(GUIEventPopupInitContext& context,
                                              std::shared_ptr<UI::UIInteractionLayer> layer,
                                              Content::IEventContentContainerView& popup) {
    Content::EventContent::Init(context, layer, popup);
    std::shared_ptr<EvolutionPopupConfiguration> config;
    if (context.Event && context.Event->Is<EvolutionPopupConfiguration>())
        context.Event->TryGetConfiguration(*context.Event, config);
    // Reached with a missing event or one of another kind, before the first page is made.
    if (!config) throw Runtime::ArgumentNullException("config");

    // F0 leaves no decimals: 1.5 is shown as 2 and 3.25 as 3.
    const std::string basic = Runtime::ToString(config->BasicTemporaryMultiplier, "F0");
    const std::string upgraded = Runtime::ToString(config->UpgradedTemporaryMultiplier, "F0");
    const std::string finalTier = Runtime::ToString(config->FinalTemporaryMultiplier, "F0");
    // Ids are not compared, so a set listed twice gets two pages; an empty list gets none.
    for (const std::string& setId : config->HatSetIds) CreatePage(basic, upgraded, finalTier, setId);

    const auto pageCount = static_cast<int32_t>(config->HatSetIds.size());
    if (UI::Toolkit::GUIPageIndicator* indicator = m_indicator.Get()) {
        indicator->Init(layer, pageCount, 0);
        m_pageChanged = indicator->OnPageChanged().Subscribe([this](int32_t page) { OnPageChanged(page); });
    }
    // Starts the count of seen pages afresh for this event.
    m_pageTracker = Social::InfoPopupPageTracker();
    m_totalPages = pageCount;
    // A single page has nowhere to scroll to. With no pages the scroll view is left as it was.
    if (pageCount == 1)
        if (Engine::Widgets::ScrollView* scrollView = m_scrollView.Get()) scrollView->SetEnabled(false);
    if (EvolutionMultiplierSourceWidget* widget = m_evolutionSourceWidget.Get()) widget->Show(*config, popup);
}

void GUIEvolutionCostumeMultiplierPopup::CreatePage(const std::string& basic, const std::string& upgraded,
                                                    const std::string& finalTier, const std::string& setId) {
    Costumes::EvolutionCostumeMultiplierPage* source = m_page.Get();
    if (source == nullptr) throw Runtime::InvalidOperationException("The evolution multiplier popup has no page");
    if (!m_services.Costumes) m_services.Costumes = ::ServiceLocator<Costumes::ICostumeController>::Service();
    // The last argument keeps the template's local placement under the new parent instead of its
    // world position.
    auto* page = Engine::Object::Instantiate(source, m_contentParent.Get(), false);
    // The clone is switched on explicitly, so the template itself may be inactive.
    page->GameObject()->SetActive(true);
    page->SetFlockPowerTexts(basic, upgraded, finalTier);
    // Without a costume controller the raw set id serves as the title.
    page->SetHatSetName(m_services.Costumes ? m_services.Costumes->GetLocalizedSetName(setId, true) : setId);
    page->SpawnBirds(setId, m_services.Manifest.get());
    page->ModifyRenderQueue(10000);
    // A page that can be dragged has to move this popup's scroll view, so the clone is pointed at
    // it.
    if (auto* drag = page->GameObject()->GetComponent<Engine::Widgets::DragScrollView>())
        drag->SetScrollView(m_scrollView.Get());
}

void GUIEvolutionCostumeMultiplierPopup::OnPageChanged(int32_t pageIndex) {
    // The indicator counts from 0 and the tracker from 1: index 2 of 3 pages is page 3, the last.
    m_pageTracker.PageShown(pageIndex + 1, m_totalPages);
}

}  // namespace Brask::Tezra::Events::EvolutionCostume
