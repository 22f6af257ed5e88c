#pragma once
// The event popup content of an evolution costume multiplier event: one page per hat set with its
// three temporary multipliers (whole numbers), a page indicator, and the widget that tells where
// evolutions come from with a go-to button.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "events/content/evolution_costume/EvolutionMultiplierSources.h"
#include "events/content/popups/EventContent.h"
#include "flock/ports/social/InfoPopups.h"
#include "runtime/Event.h"
#include "ui/core/Button.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Engine::Widgets {
class Label;
class ScrollView;
}  // namespace Engine::Widgets
namespace Brask::Tezra::Costumes {
class EvolutionCostumeMultiplierPage;
class ICostumeController;
class ICostumeManifestController;
}  // namespace Brask::Tezra::Costumes
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::UI::Toolkit {
class GUIPageIndicator;
}
namespace Brask::Tezra::GameServer::Common::Models::Events {
class EvolutionCostumeMultiplierEventConfiguration;
}

namespace Brask::Tezra::Events::EvolutionCostume {

class EvolutionMultiplierSourceWidget : public KXBehaviour {
public:
    // Left empty: the service locator's event controller and bus, the process's localisation; no
    // event popup launcher is located (the chest's go-to then logs and does nothing).
    struct Services {
        std::shared_ptr<EventController> EventFetcher;
        std::shared_ptr<GameStates::IEventManager> GameStates;
        std::shared_ptr<UI::EventPopupLauncher> EventPopupLauncher;
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    // `popup` must outlive this widget (the popup holds its content).
    void Show(const GameServer::Common::Models::Events::EvolutionCostumeMultiplierEventConfiguration& config,
              Content::IEventContentContainerView& popup);

    const std::shared_ptr<EvolutionMultiplierSourceHandler>& SourceHandler() const { return m_sourceHandler; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("speechBubble", s.m_speechBubble);
        v("speechBubbleLabel", s.m_speechBubbleLabel);
        v("goToButton", s.m_goToButton);
    }

private:
    void SetSpeechBubble(bool canGo);
    void SetGoToButton(bool canGo);
    std::shared_ptr<UI::UIOperation> OnGoToPressed();

    Engine::Ref<Engine::GameObject> m_speechBubble;
    Engine::Ref<Engine::Widgets::Label> m_speechBubbleLabel;
    Engine::Ref<UI::GUI::Button> m_goToButton;
    std::shared_ptr<EvolutionMultiplierSourceHandler> m_sourceHandler;
    Content::IEventContentContainerView* m_popup = nullptr;
    Services m_services;
};

class GUIEvolutionCostumeMultiplierPopup : public Content::EventContent {
public:
    // Left empty: the service locator's costume controller (set names) and manifest controller
    // (the pages' example birds).
    struct Services {
        std::shared_ptr<Costumes::ICostumeController> Costumes;
        std::shared_ptr<Costumes::ICostumeManifestController> Manifest;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    // ArgumentNullException naming "config" when the event is not an evolution multiplier event.
    void Init(GUIEventPopupInitContext& context, std::shared_ptr<UI::UIInteractionLayer> layer,
              Content::IEventContentContainerView& popup) override;

    void CreatePage(const std::string& basic, const std::string& upgraded, const std::string& finalTier,
                    const std::string& setId);
    void OnPageChanged(int32_t pageIndex);

    // The pages the player has seen out of how many.
    const Social::InfoPopupPageTracker& PageTracker() const { return m_pageTracker; }
    int32_t TotalPages() const { return m_totalPages; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_contentParent", s.m_contentParent);
        v("m_scrollView", s.m_scrollView);
        v("m_page", s.m_page);
        v("m_indicator", s.m_indicator);
        v("m_evolutionSourceWidget", s.m_evolutionSourceWidget);
    }

private:
    Engine::Ref<Engine::Transform> m_contentParent;
    Engine::Ref<Engine::Widgets::ScrollView> m_scrollView;
    Engine::Ref<Costumes::EvolutionCostumeMultiplierPage> m_page;
    Engine::Ref<UI::Toolkit::GUIPageIndicator> m_indicator;
    Engine::Ref<EvolutionMultiplierSourceWidget> m_evolutionSourceWidget;
    Social::InfoPopupPageTracker m_pageTracker;
    int32_t m_totalPages = 0;
    Runtime::Connection m_pageChanged;
    Services m_services;
};

}  // namespace Brask::Tezra::Events::EvolutionCostume
