#pragma once
// The paged information popup of a costume event with duplicates, and the popup the start screen
// shows after a gameplay costume event has ended.
//
// Main thread only.

#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "events/content/costume_event/CostumeEventPages.h"
#include "ui/core/GUIPopup.h"

namespace Engine {
class Transform;
}
namespace Engine::Widgets {
class Grid;
class Label;
class ScrollView;
}  // namespace Engine::Widgets
namespace Brask::Tezra::UI::Toolkit {
class GUIPageIndicator;
}

namespace Brask::Tezra::Events::CostumeEvent {

class GUIDuplicateCostumeEventInfoPopup : public UI::GUIPopup {
public:
    struct InitContext : UI::GUIPopup::InitContextBase {
        TofCostumeEventPtr Event;
    };

    // Left empty: over the service locator's costume controller.
    void SetServices(CostumeEventPageServices services) { m_services = std::move(services); }

    // A context of another type opens the pages without an event.
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;
    using UI::GUIPopup::Init;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_scrollView", s.m_scrollView);
        v("m_contentParent", s.m_contentParent);
        v("m_contentGrid", s.m_contentGrid);
        v("m_indicator", s.m_indicator);
        v("m_header", s.m_header);
        v("m_pages", s.m_pages);
        v("m_currentInfoContent", s.m_currentInfoContent);
    }

private:
    Engine::Ref<Engine::Widgets::ScrollView> m_scrollView;
    Engine::Ref<Engine::Transform> m_contentParent;
    Engine::Ref<Engine::Widgets::Grid> m_contentGrid;
    Engine::Ref<UI::Toolkit::GUIPageIndicator> m_indicator;
    Engine::Ref<Engine::Widgets::Label> m_header;
    std::vector<Engine::Ref<DuplicateCostumeInfoPageBase>> m_pages;
    Engine::Ref<Engine::Transform> m_currentInfoContent;
    CostumeEventPageServices m_services;
};

class GUICompletedCostumeEventPopup : public UI::GUIPopup {
public:
    static constexpr int32_t LASTING_CARD_DEPTH_OFFSET = 300;

    struct InitContext : UI::GUIPopup::InitContextBase {
        std::shared_ptr<Costumes::ICostumeController> CostumeController;
        TofCostumeEventPtr Event;
    };

    // Left empty: over the context's costume controller.
    void SetServices(CostumeEventPageServices services) { m_services = std::move(services); }

    // InvalidCastException for a context of another type; ArgumentNullException "Event" without one.
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;
    using UI::GUIPopup::Init;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_descriptionLabel", s.m_descriptionLabel);
        v("m_multipliedCardRoot", s.m_multipliedCardRoot);
        v("m_defaultCardRoot", s.m_defaultCardRoot);
        v("m_cardTemplate", s.m_cardTemplate);
    }

private:
    Engine::Ref<Engine::Widgets::Label> m_descriptionLabel;
    Engine::Ref<Engine::Transform> m_multipliedCardRoot;
    Engine::Ref<Engine::Transform> m_defaultCardRoot;
    Engine::Ref<GUICompletedCostumeEventCard> m_cardTemplate;
    TofCostumeEventPtr m_event;
    CostumeEventPageServices m_services;
};

// The popups, their pages and cards as scene components; the information popup is known to the
// UI configuration, which maps it to its template.
void RegisterCostumeEventPopupSceneComponents();

}  // namespace Brask::Tezra::Events::CostumeEvent
