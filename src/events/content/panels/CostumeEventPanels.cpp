/*
 * Fills the hat event panel, the hat vendor and the anniversary pre-run popup when they are
 * opened. Each Init casts or checks its context first, takes services that were not set beforehand
 * from the service locator, resolves the localization and then writes into labels and objects
 * assigned in the scene. Labels may be unassigned and are then skipped, whereas a wrong context, a
 * missing event or an index without a match throws. The hat panel hands the event on to one of
 * several info contents, chosen by an index. The components are registered by name at the end.
 */
#include "events/content/panels/CostumeEventPanels.h"

#include <algorithm>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "costumes/evolution/purchase/IEvolutionDirectPurchase.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "events/content/costume_info/CostumeEventInfoContent.h"
#include "flock/ports/costumes/CostumeTierServices.h"
#include "game/ports/events/ShutdownServices.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "server/model/costumes/Costume.h"
#include "server/model/events/EventConfigurationRecords.h"
#include "server/model/events/IEventConfiguration.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Events::Panels {

namespace CostumePanelsModels = ::Brask::Tezra::GameServer::Common::Models::Events;

namespace {

// An unassigned or vanished label is skipped, so a scene may leave it out.
void CostumeEventPanelsSetText(const Engine::Ref<Engine::Widgets::Label>& label, const std::string& text) {
    if (Engine::Widgets::Label* target = label.Get()) target->SetText(text);
}

}  // namespace

// Searches the released costumes in order, and the first entry with this id decides. A set that is
// not released counts as not purchasable, the same as one released without the hat shop flag; null
// entries are passed over.
bool GUICostumeEventContent::IsHatPurchasable(const std::string& setId) {
    if (!m_services.ReleasedCostumes) return false;
    for (const auto& costume : m_services.ReleasedCostumes->GetAllReleasedCostumes())
        if (costume && costume->Id() == setId) return costume->PurchasableViaHatShop;
    return false;
}

// The event type is tested before the configuration is read, so an evolution event gets variant 6
// whatever its duplicate settings say. For other events, duplicate info that is present and allows
// duplicates gives 5; absent info or a false flag gives 4.
size_t GUICostumeEventContent::GetCorrectVariant() const {
    if (!m_event) throw Runtime::InvalidOperationException("The hat event panel has no event yet");
    if (m_event->Type == CostumePanelsModels::EventType::GameplayTOFEvolutionEvent) return HatAdventureVariant;
    auto configuration = m_event->ToEvent<CostumePanelsModels::ITOFCostumeEventConfiguration>().Configuration();
    const auto& duplicates = configuration->HatDuplicationInfo();
    if (duplicates.has_value() && duplicates->CanReceiveDuplicates) return DuplicatesVariant;
    return DefaultVariant;
}

void GUICostumeEventContent::Init(GUIEventPopupInitContext& context, std::shared_ptr<UI::UIInteractionLayer> layer,
                                  Content::IEventContentContainerView&) {
    if (!context.Event || !context.Event->Is<CostumePanelsModels::ITOFCostumeEventConfiguration>())
        throw Runtime::InvalidOperationException("The hat event panel was opened without a hat event");
    // A controller given through SetServices, or found by an earlier Init, is kept; the locator
    // only fills the gap.
    if (!m_services.ReleasedCostumes)
        m_services.ReleasedCostumes = ::ServiceLocator<Costumes::IReadOnlyReleasedCostumeController>::Service();
    m_localization.Resolve();
    // Stored before GetCorrectVariant is called further down, which reads this field and throws
    // while it is null.
    m_event = context.Event;
    const Content::TofCostumeEvent event = context.Event->ToEvent<CostumePanelsModels::ITOFCostumeEventConfiguration>();
    auto configuration = event.Configuration();

    // The label is switched explicitly in both branches, so a second Init with another event
    // corrects what the first one left.
    if (Engine::Widgets::Label* unavailable = m_hats_unavailable.Get()) {
        if (IsHatPurchasable(configuration->HatSetId())) {
            unavailable->GameObject()->SetActive(false);
        } else {
            unavailable->GameObject()->SetActive(true);
            unavailable->SetText(m_localization.Localize("Hats-Not-in-shop"));
        }
    }
    CostumeEventPanelsSetText(m_header, m_localization.Localize(configuration->HeaderLocalizationKey()));

    const size_t variant = GetCorrectVariant();
    // The index is a constant while the list comes from the scene, so both its length and the slot
    // are checked. With five entries, variant 4 is found but variant 5 throws. The header and the
    // shop label have been written by then.
    if (variant >= m_variants.size() || m_variants[variant].Get() == nullptr)
        throw Runtime::ArgumentOutOfRangeException("m_variants",
                                                   "The hat event panel has no variant " + std::to_string(variant));
    Content::CostumeEventInfoContent* info = m_variants[variant].Get();
    // Only the chosen variant is activated; the others stay as the scene has them.
    info->GameObject()->SetActive(true);
    info->InitWithEvent(event, std::move(layer));
}

// Works in one direction: the objects are hidden, and nothing in this class shows them again.
void GUICostumeEventContent::UseMinimalisticLayout() {
    for (const auto& object : m_nonMinimalisticObjects)
        if (Engine::GameObject* target = object.Get()) target->SetActive(false);
}

void GUICostumeEventVendor::Init(GUIEventPopupInitContext& context, std::shared_ptr<UI::UIInteractionLayer> layer,
                                 Content::IEventContentContainerView&) {
    // Casting the pointer gives null for a foreign context, which lets the vendor throw its own
    // message instead of std::bad_cast.
    const auto* vendorContext = dynamic_cast<const InitContext*>(&context);
    if (vendorContext == nullptr) throw Runtime::InvalidCastException("The hat vendor needs its own context");
    if (!context.Event || !context.Event->Is<CostumePanelsModels::ICostumeEventConfiguration>())
        throw Runtime::InvalidOperationException("The hat vendor was opened without a costume event");
    if (!vendorContext->CostumeController)
        throw Runtime::InvalidOperationException("The hat vendor was opened without a costume controller");
    m_event = context.Event;
    m_layer = std::move(layer);
    // The vendor keeps a copy because the context arrives as a reference that may not outlive this
    // call. The copy shares the controllers and holds its own callbacks and set id.
    m_initContext = std::make_shared<const InitContext>(*vendorContext);
    m_coordinator = vendorContext->Coordinator;
    m_costumeController = vendorContext->CostumeController;
    if (!m_services.EvolutionPurchase)
        m_services.EvolutionPurchase =
            ::ServiceLocator<Costumes::Evolution::IEvolutionDirectPurchaseFactoryAdapter>::Service();
    // Purchases are optional: without the adapter the provider is left unset and the panel still
    // opens.
    if (m_services.EvolutionPurchase)
        m_evolutionPurchaseDataProvider = m_services.EvolutionPurchase->CreatePurchaseDataProvider();
    else Engine::Debug::LogWarning("The hat vendor has no evolution purchases; their data is not shown.");
    // Has to precede the texts below, since Localize returns the bare key until a localization is
    // present.
    m_services.Localization.Resolve();

    const std::string setId =
        m_event->ToEvent<CostumePanelsModels::ICostumeEventConfiguration>().Configuration()->HatSetId();
    CostumeEventPanelsSetText(m_header, m_services.Localization.Localize("Hat-Vendor-Header"));
    CostumeEventPanelsSetText(m_topMessage, Runtime::Format(m_services.Localization.Localize("Hat-Vendor-Description"),
                                                            m_costumeController->GetLocalizedSetName(setId, false), 0));

    // Loading ahead is the last step, so returning here leaves out nothing else.
    if (!m_services.ModelPreloader) {
        Engine::Debug::LogWarning("The hat vendor has no costume models to load; its cards load them when shown.");
        return;
    }
    const auto& birds = vendorContext->PresentationOrder.Get();
    // Takes the smaller of the two numbers: a short order is not read past its end, and a long one
    // is cut at the vendor's card count.
    const size_t count = std::min(birds.size(), Costumes::CostumeEventVendorBirdPresentationOrder::VendorBirdCount);
    for (size_t i = 0; i < count; ++i) m_services.ModelPreloader(Costumes::CostumePartId(setId, birds[i].BirdId));
}

// Sets the index back to -1, the value it starts with and the mark for no focused card. The single
// yield hands control back once before the routine ends.
Engine::Routine GUICostumeEventVendor::UnfocusCurrentlyFocusedCard() {
    m_focusedCardIndex = -1;
    co_yield nullptr;
}

void GUIAnniversaryPreRunPopup::Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context,
                                     UI::FullScreenPopupStack& popupStack,
                                     std::shared_ptr<UI::UICoordinator> coordinator) {
    auto preRun = std::dynamic_pointer_cast<AnniversaryPreRunInitContext>(context);
    if (!preRun) throw Runtime::InvalidCastException("The anniversary pre-run popup needs its own context");
    // Set before the base Init, which receives the same object through context and so can see the
    // flag.
    preRun->HideBackButton = true;
    UI::GUIPopup::Init(context, popupStack, std::move(coordinator));

    if (!m_anniversary) m_anniversary = ::ServiceLocator<IAnniversaryEventHelper>::Service();
    m_localization.Resolve();
    // Without a helper the list is empty, so the search below fails and Init throws.
    _terrainIds = m_anniversary ? m_anniversary->GetTerrainIds() : std::vector<std::string>{};
    auto found = std::find(_terrainIds.begin(), _terrainIds.end(), preRun->TerrainId);
    // The position in the terrain list also selects the title and the picture. The third terrain
    // has index 2 and gets Classic-Level3 and the third picture, so the three lists must keep the
    // same order.
    const auto index = static_cast<size_t>(found - _terrainIds.begin());
    // There are seven title keys, so an eighth terrain, index 7, throws even though it was found.
    // The base popup is already initialized at this point.
    if (found == _terrainIds.end() || index >= _levelTitleLocaKeys.size())
        throw Runtime::InvalidOperationException("Could not get index for Anniversary Level Texture or Title!");

    CostumeEventPanelsSetText(_levelTitle, m_localization.Localize(_levelTitleLocaKeys[index]));
    // Fewer pictures than titles is allowed; the popup then shows the title alone.
    if (index < _levelPictures.size())
        if (Engine::GameObject* picture = _levelPictures[index].Get()) picture->SetActive(true);
    CostumeEventPanelsSetText(_eventDescription, m_localization.Localize("ClassicAdventure-FTUE"));

    if (UI::GUIButtonLayout* buttons = ButtonLayout()) {
        std::vector<UI::GUIButtonLayout::GUIButton> entries = buttons->Buttons();
        // Only the first button gets a handler. The vector is a local copy, but its entry still
        // refers to the live button. The handler captures this, so the popup must exist for as
        // long as the button can be pressed.
        if (!entries.empty() && entries.front().Button != nullptr)
            entries.front().Button->SetClickDelegate(GetInteractionLayer(), [this] { return OnPressCheckmark(); });
    }
}

// Requests the way back and returns an operation that is already finished, so the caller has
// nothing to wait for.
std::shared_ptr<UI::UIOperation> GUIAnniversaryPreRunPopup::OnPressCheckmark() {
    BackAfterTween();
    return std::make_shared<UI::FinishedOperation>();
}

// Also covers the panels implemented in EventContentPanels.cpp. The names are plain strings apart
// from the types, so renaming a class does not change the name it is registered under.
void RegisterEventContentPanelComponents() {
    Engine::ComponentRegistry::Register<FeatherFrenzyVisualContent>("FeatherFrenzyVisualContent");
    Engine::ComponentRegistry::Register<GUIFeatherFrenzyEventContent>("GUIFeatherFrenzyEventContent");
    Engine::ComponentRegistry::Register<GUIBigDayEventContent>("GUIBigDayEventContent");
    Engine::ComponentRegistry::Register<GUISuperStreakEventContent>("GUISuperStreakEventContent");
    Engine::ComponentRegistry::Register<GUIBlackPearlPartyEventContent>("GUIBlackPearlPartyEventContent");
    Engine::ComponentRegistry::Register<GUIHatchlingFeverEventContent>("GUIHatchlingFeverEventContent");
    Engine::ComponentRegistry::Register<GUIRainbowFeatherEventContent>("GUIRainbowFeatherEventContent");
    Engine::ComponentRegistry::Register<GUICostumeEventContent>("GUICostumeEventContent");
    Engine::ComponentRegistry::Register<GUICostumeEventVendor>("GUICostumeEventVendor");
    Engine::ComponentRegistry::Register<GUIAnniversaryPreRunPopup>("GUIAnniversaryPreRunPopup");
}

}  // namespace Brask::Tezra::Events::Panels
