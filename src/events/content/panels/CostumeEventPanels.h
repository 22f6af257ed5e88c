#pragma once
// The two costume panels the gameplay event hub places on its second tab (the hat event panel
// and the hat vendor), and the anniversary event's pre-run popup.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "costumes/mannequins/RewardMannequins.h"
#include "engine/math/Color.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "events/content/panels/EventContentPanels.h"
#include "events/content/popups/GUIEventPopupContexts.h"
#include "ui/core/Button.h"
#include "ui/ports/costumes/CostumePartId.h"
#include "ui/core/GUIPopup.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Brask::Tezra::Costumes {
class ICostumeController;
class IReadOnlyReleasedCostumeController;
}  // namespace Brask::Tezra::Costumes
namespace Brask::Tezra::Costumes::Evolution {
class IEvolutionDirectPurchaseDataProvider;
class IEvolutionDirectPurchaseFactoryAdapter;
}  // namespace Brask::Tezra::Costumes::Evolution
namespace Brask::Tezra::UI {
class UICoordinator;
}
namespace Brask::Tezra::Events {
class IAnniversaryEventHelper;
}
namespace Brask::Tezra::Events::Content {
class CostumeEventInfoContent;
}

namespace Brask::Tezra::Events::Panels {

class GUICostumeEventContent : public EventPanelLabels {
public:
    static constexpr size_t HatAdventureVariant = 6;
    static constexpr size_t DuplicatesVariant = 5;
    static constexpr size_t DefaultVariant = 4;

    // Left empty: the service locator's; without released costumes the hats count as not in
    // the shop.
    struct Services {
        std::shared_ptr<Costumes::IReadOnlyReleasedCostumeController> ReleasedCostumes;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    // InvalidOperationException without a hat event; ArgumentOutOfRangeException when the chosen
    // variant is not among m_variants.
    void Init(GUIEventPopupInitContext& context, std::shared_ptr<UI::UIInteractionLayer> layer,
              Content::IEventContentContainerView& popup) override;
    bool IsHatPurchasable(const std::string& setId);
    // The index into m_variants for the event given to Init.
    size_t GetCorrectVariant() const;
    void UseMinimalisticLayout();
    void InitializeFlockLineUp() {}

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_variants", s.m_variants);
        v("m_header", s.m_header);
        v("m_hats_unavailable", s.m_hats_unavailable);
        v("m_nonMinimalisticObjects", s.m_nonMinimalisticObjects);
    }

private:
    std::vector<Engine::Ref<Content::CostumeEventInfoContent>> m_variants;
    Engine::Ref<Engine::Widgets::Label> m_hats_unavailable;
    std::vector<Engine::Ref<Engine::GameObject>> m_nonMinimalisticObjects;
    std::shared_ptr<const GameServer::Common::Models::Events::Event> m_event;
    Services m_services;
};

class GUICostumeEventVendor : public Content::EventContent {
public:
    struct InitContext : GUIEventPopupInitContext {
        std::shared_ptr<Costumes::ICostumeController> CostumeController;
        std::shared_ptr<UI::UICoordinator> Coordinator;
        std::function<void()> OnCostumePurchased;
        std::function<void()> OnOpenTownOfFortune;
        std::string SetId;
        Costumes::CostumeEventVendorBirdPresentationOrder PresentationOrder;
    };

    // Left empty: the service locator's. ModelPreloader loads a hat's card model ahead of use
    // (the hat shop's model provider); without one nothing is loaded ahead (logged).
    struct Services {
        std::shared_ptr<Costumes::Evolution::IEvolutionDirectPurchaseFactoryAdapter> EvolutionPurchase;
        std::function<void(const Costumes::CostumePartId&)> ModelPreloader;
        EventPanelLocalization Localization;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    // Set by the owner; the vendor itself buys nothing and never invokes it.
    std::function<void()> PurchaseSucessfullCallback;

    // InvalidCastException when the context is not the vendor's; InvalidOperationException without
    // a costume event or a costume controller.
    void Init(GUIEventPopupInitContext& context, std::shared_ptr<UI::UIInteractionLayer> layer,
              Content::IEventContentContainerView& popup) override;
    Engine::Routine UnfocusCurrentlyFocusedCard();
    int32_t FocusedCardIndex() const noexcept { return m_focusedCardIndex; }
    void SetFocusedCardIndex(int32_t index) noexcept { m_focusedCardIndex = index; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_tweener", s.m_tweener);
        v("m_header", s.m_header);
        v("m_topMessage", s.m_topMessage);
        v("m_overlayCardPanel", s.m_overlayCardPanel);
        v("m_ownedColor", s.m_ownedColor);
        v("m_notOwnedColor", s.m_notOwnedColor);
        v("m_birdsParent", s.m_birdsParent);
        v("m_cardPlaceholders", s.m_cardPlaceholders);
        v("m_pauseDurationBefore", s.m_pauseDurationBefore);
        v("m_rewardRenderQueueValue", s.m_rewardRenderQueueValue);
        v("m_focusedCardIndex", s.m_focusedCardIndex);
    }

private:
    Engine::Ref<Engine::GameObject> m_tweener;
    Engine::Ref<Engine::Widgets::Label> m_header;
    Engine::Ref<Engine::Widgets::Label> m_topMessage;
    Engine::Ref<Engine::GameObject> m_overlayCardPanel;
    Engine::Color m_ownedColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color m_notOwnedColor{0.5f, 0.5f, 0.5f, 1.0f};
    Engine::Ref<Engine::Transform> m_birdsParent;
    std::vector<Engine::Ref<Engine::Transform>> m_cardPlaceholders;
    float m_pauseDurationBefore = 0.2f;
    int32_t m_rewardRenderQueueValue = 5000;
    int32_t m_focusedCardIndex = -1;

    std::shared_ptr<const GameServer::Common::Models::Events::Event> m_event;
    std::shared_ptr<const InitContext> m_initContext;
    std::shared_ptr<UI::UICoordinator> m_coordinator;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    std::shared_ptr<Costumes::Evolution::IEvolutionDirectPurchaseDataProvider> m_evolutionPurchaseDataProvider;
    std::shared_ptr<Costumes::ICostumeController> m_costumeController;
    Services m_services;
};

class GUIAnniversaryPreRunPopup : public UI::GUIPopup {
public:
    struct AnniversaryPreRunInitContext : UI::GUIPopup::InitContextBase {
        std::string TerrainId;
    };

    // Left empty: the service locator's.
    void SetServices(std::shared_ptr<IAnniversaryEventHelper> anniversary, EventPanelLocalization localization) {
        m_anniversary = std::move(anniversary);
        m_localization = std::move(localization);
    }

    // InvalidOperationException "Could not get index for Anniversary Level Texture or Title!" for a
    // terrain that is not among the anniversary event's.
    void Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;
    std::shared_ptr<UI::UIOperation> OnPressCheckmark();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("_levelTitle", s._levelTitle);
        v("_eventDescription", s._eventDescription);
        v("_levelPictures", s._levelPictures);
    }

private:
    Engine::Ref<Engine::Widgets::Label> _levelTitle;
    Engine::Ref<Engine::Widgets::Label> _eventDescription;
    std::vector<Engine::Ref<Engine::GameObject>> _levelPictures;
    std::vector<std::string> _terrainIds;
    std::vector<std::string> _levelTitleLocaKeys{"Classic-Level1", "Classic-Level2", "Classic-Level3", "Classic-Level4",
                                                 "Classic-Level5", "Classic-Level6", "Classic-Level7"};
    std::shared_ptr<IAnniversaryEventHelper> m_anniversary;
    EventPanelLocalization m_localization;
};

}  // namespace Brask::Tezra::Events::Panels
