/*
 * Opens the two costume event popups and registers the scene components they are built from. The
 * information popup takes its event from the context if there is one, moves its pages under the
 * scrolling parent and hands each page the services and the event. The completed popup insists on
 * its own context and an event, then writes a description and builds the pair of cards. Both build
 * default services only when none with a localisation were set beforehand.
 */
#include "events/content/costume_event/CostumeEventPopups.h"

#include <utility>

#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Sprite.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UICoordinator.h"
#include "ui/toolkit/GUIPageIndicator.h"

namespace Brask::Tezra::Events::CostumeEvent {

void GUIDuplicateCostumeEventInfoPopup::Init(std::shared_ptr<InitContextBase> context,
                                             UI::FullScreenPopupStack& popupStack,
                                             std::shared_ptr<UI::UICoordinator> coordinator) {
    UI::GUIPopup::Init(context, popupStack, coordinator);
    // The localisation serves as the mark that services were given. A bundle set without one is
    // replaced as a whole, including its other functions.
    if (!m_services.Localization) m_services = CostumeEventPageServices::FromCostumeController(nullptr);
    if (Engine::Widgets::ScrollView* scrollView = m_scrollView.Get())
        scrollView->SetInteractionLayer(GetInteractionLayer());

    TofCostumeEventPtr event;
    // A null context, a foreign one and an own context with no event all end in a null event,
    // which the pages accept.
    if (auto own = std::dynamic_pointer_cast<InitContext>(context)) event = own->Event;

    if (Engine::Widgets::Label* header = m_header.Get()) {
        // The header asks for the name with the hat, while the pages below ask for it without.
        const std::string setName =
            event ? (m_services.SetName ? m_services.SetName(event->Configuration()->HatSetId(), true)
                                        : event->Configuration()->HatSetId())
                  : std::string();
        header->SetText(Runtime::Format(m_services.Localize("Duplicate-Hat-Event-Header"), setName));
    }
    Engine::Transform* current = m_currentInfoContent.Get();
    // The pages are counted while they are still under the current content. After the move below
    // the count would be 0 and the indicator would show no pages.
    if (UI::Toolkit::GUIPageIndicator* indicator = m_indicator.Get())
        indicator->Init(GetInteractionLayer(), current ? current->ChildCount() : 0, 0);
    // Taking child 0 until none is left keeps the page order, since each move shifts the rest down
    // by one; a rising index would skip every second page. The two transforms must differ, or the
    // count would never fall.
    if (current != nullptr && m_contentParent.Get() != nullptr)
        while (current->ChildCount() > 0) current->GetChild(0)->SetParent(m_contentParent.Get(), false);
    for (const auto& page : m_pages) {
        if (DuplicateCostumeInfoPageBase* target = page.Get()) {
            // Services go first because InitWithEvent uses them immediately to format the page's
            // texts.
            target->SetServices(m_services);
            target->InitWithEvent(event);
        }
    }
    // The grid is laid out last, once the pages sit under their new parent.
    if (Engine::Widgets::Grid* grid = m_contentGrid.Get()) grid->Reposition();
}

void GUICompletedCostumeEventPopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
                                         std::shared_ptr<UI::UICoordinator> coordinator) {
    // All refusals happen before a member, label or card is touched, so a rejected context leaves
    // the popup as it was.
    auto own = std::dynamic_pointer_cast<InitContext>(context);
    if (!own) throw Runtime::InvalidCastException();
    if (!own->Event) throw Runtime::ArgumentNullException("Event");
    m_event = own->Event;
    // The context's controller may be null; FromCostumeController then turns to the service
    // locator and throws if that has none either.
    if (!m_services.Localization) m_services = CostumeEventPageServices::FromCostumeController(own->CostumeController);

    const std::string& setId = m_event->Configuration()->HatSetId();
    const std::string setName = m_services.SetName ? m_services.SetName(setId, false) : setId;
    const float lasting = m_services.LastingMultiplier ? m_services.LastingMultiplier(setId) : 0.0f;
    // The description's second argument is the set's lasting multiplier, not the event's temporary
    // one, because it tells what remains after the event.
    if (Engine::Widgets::Label* description = m_descriptionLabel.Get())
        description->SetText(Runtime::Format(m_services.Localize("Event-End-Popup-Description"), setName, lasting));
    CreateCostumeEventCards(m_cardTemplate.Get(), m_multipliedCardRoot.Get(), m_defaultCardRoot.Get(), setId,
                            m_services, m_event->Configuration()->TemporaryMultiplier(), LASTING_CARD_DEPTH_OFFSET);
    // The base initialisation comes last here, so it is reached only when the context was accepted
    // and the cards were built. The information popup does it first.
    UI::GUIPopup::Init(context, popupStack, coordinator);
}

void RegisterCostumeEventPopupSceneComponents() {
    using Engine::ComponentRegistry;
    // The registered names are plain strings, so renaming a class does not change the name it is
    // registered under.
    ComponentRegistry::Register<GUIDuplicateCostumeEventInfoPopup>(
        "Events.CostumeEvent.GUIDuplicateCostumeEventInfoPopup");
    ComponentRegistry::Register<DuplicateCostumeToFPage>("Events.CostumeEvent.DuplicateCostumeToFPage");
    ComponentRegistry::Register<DuplicateCostumeBonusPage>("Events.CostumeEvent.DuplicateCostumeBonusPage");
    ComponentRegistry::Register<DuplicateCostumeEventEndPage>("Events.CostumeEvent.DuplicateCostumeEventEndPage");
    ComponentRegistry::Register<GUICompletedCostumeEventCard>("Events.CostumeEvent.GUICompletedCostumeEventCard");
    (void)UI::TypeRef::Of<GUIDuplicateCostumeEventInfoPopup>();
}

}  // namespace Brask::Tezra::Events::CostumeEvent
