/*
 * Extends the base popup with content built from a template. Init keeps the typed context and runs
 * the shared set-up, which calls back into SpawnEventContent here; the content then receives this
 * popup as its container view. The analytics hooks ask that content for metadata, so they depend
 * on it having been spawned first. The registration function at the end names the component types
 * for scenes and templates.
 */
#include "events/content/popups/GUIEventPopup.h"

#include "engine/content/Templates.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "events/content/costume_info/CostumeEventInfoContent.h"
#include "events/content/guest_birds/GUIGuestBirdsEventModule.h"
#include "events/content/widgets/GUIBirdAvatar.h"
#include "events/content/widgets/GUIGuestBirdsNowUnlockWithKeys.h"
#include "events/content/widgets/GUIPanelBump.h"
#include "engine/ui/widgets/Panel.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::Events::Content {

// Calls GUIPopup::Init directly, not the base popup's Init, because that one would run
// SetupEventPopup itself and spawn the content a second time. m_eventContext has to be set before
// SetupEventPopup, as SpawnEventContent reads it.
void GUIEventPopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
                         std::shared_ptr<UI::UICoordinator> coordinator) {
    m_eventContext = std::dynamic_pointer_cast<GUIEventPopupInitContext>(context);
    if (m_eventContext && m_eventContext->OverridePopupModules) {
        UI::GUIPopup::Init(context, popupStack, std::move(coordinator), m_overrideBackground, m_overrideButtonLayout);
    } else {
        UI::GUIPopup::Init(context, popupStack, std::move(coordinator));
    }
    SetupEventPopup(m_eventContext);
}

void GUIEventPopup::SpawnEventContent() {
    // The base step goes first: for some events it hides and forgets the timer labels, and labels
    // the new content registers must not be among them.
    GUIEventPopupBase::SpawnEventContent();
    if (!m_eventContext || !m_eventContext->ContentTemplate || m_eventContext->ContentTemplate->empty()) return;
    EventContent* content =
        Engine::Templates::InstantiateComponent<EventContent>(*m_eventContext->ContentTemplate, m_contentParent.Get());
    if (content == nullptr) return;
    // Stored before Init, so CurrentContent already answers this content while it initialises.
    m_currentContent = content;
    content->Init(*m_eventContext, GetInteractionLayer(), *this);
    content->Show();
}

std::optional<Analytics::PopupMetadata> GUIEventPopup::OpenPopupAnalyticsMetaData() {
    if (EventContent* content = m_currentContent.Get()) return content->OnPopupOpenMetadata();
    // Without content the answer is an empty metadata object, not the nullopt of the base class.
    return Analytics::PopupMetadata{};
}

std::optional<Analytics::PopupMetadata> GUIEventPopup::ClosePopupAnalyticsMetaData() {
    if (EventContent* content = m_currentContent.Get()) return content->OnPopupCloseMetadata();
    return Analytics::PopupMetadata{};
}

int32_t GUIEventPopup::GetStartingRenderQueue() const {
    // The container's panel decides the queue; without a container or panel the popup's own render
    // queue is used.
    if (UI::GUIPopupContainer* container = Container())
        if (Engine::Widgets::Panel* panel = container->Panel()) return panel->StartingRenderQueue();
    return GetRenderQueue();
}

void RegisterEventPopupSceneComponents() {
    Engine::ComponentRegistry::Register<GUIEventPopup>("GUIEventPopup");
    Engine::ComponentRegistry::Register<EventContent>("EventContent");
    Engine::ComponentRegistry::Register<GUICostumeEventModule>("GUICostumeEventModule");
    Engine::ComponentRegistry::Register<GUISingleBirdEventModule>("GUISingleBirdEventModule");
    Engine::ComponentRegistry::Register<GUIGuestBirdsEventModule>("GUIGuestBirdsEventModule");
    Engine::ComponentRegistry::Register<CostumeEventInfoContent>("CostumeEventInfoContent");
    Engine::ComponentRegistry::Register<CostumeEventWithDuplicatesInfoContent>("CostumeEventWithDuplicatesInfoContent");
    Engine::ComponentRegistry::Register<CostumeEvolutionEventInfoContent>("CostumeEvolutionEventInfoContent");
    Engine::ComponentRegistry::Register<GUIBirdAvatar>("GUIBirdAvatar");
    Engine::ComponentRegistry::Register<GUIPanelBump>("GUIPanelBump");
    Engine::ComponentRegistry::Register<GUIGuestBirdsNowUnlockWithKeys>("GUIGuestBirdsNowUnlockWithKeys");
    // The two full-screen popups that the UI configuration maps to their templates.
    (void)::Brask::Tezra::UI::TypeRef::Of<GUIEventPopup>();
    (void)::Brask::Tezra::UI::TypeRef::Of<GUIGuestBirdsNowUnlockWithKeys>();
}

}  // namespace Brask::Tezra::Events::Content
