#pragma once
// The paged more-info popup. Init copies the content template of the context's event type under
// the holding object; each direct child of the copy is a page, moved under the content parent in
// order. The page indicator is set up for that many pages from page 0, and the page tracker (when
// given) learns the page count and every page turned to. A copy that carries an
// ISpecificEventInfoContent component hands it the context's SpecificContext. The popup stops
// listening to the indicator when it is destroyed.
//
// MoreInfoPopupView is the presenter's view over one such popup; MoreInfoPopupViewFactory makes
// one popup (initialised, not yet shown) per view it creates.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "flock/ports/social/InfoPopups.h"
#include "runtime/Event.h"
#include "social/info_popup/InfoPopup.h"
#include "ui/core/GUIPopup.h"

namespace Engine {
class GameObject;
class Transform;
namespace Widgets {
class Grid;
class Label;
class ScrollView;
}  // namespace Widgets
}  // namespace Engine

namespace Brask::Tezra::UI {
class FullScreenPopupStack;
namespace Toolkit {
class GUIPageIndicator;
}
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Social {

// What a feature hands its more-info content.
class ISpecificEventContext {
public:
    virtual ~ISpecificEventContext() = default;
};

// A content template's own part that fills itself from its feature's context.
class ISpecificEventInfoContent {
public:
    virtual ~ISpecificEventInfoContent() = default;
    virtual void Init(std::shared_ptr<ISpecificEventContext> context) = 0;
};

class GUIEventMoreInfoPopup : public UI::GUIPopup {
public:
    // The content templates are indexed by these values.
    using EventType = InfoPopupType;

    struct InitContext : UI::GUIPopup::InitContextBase {
        EventType Type = EventType::ClanStreakEvent;
        std::string HeaderLocaString;
        std::shared_ptr<ISpecificEventContext> SpecificContext;
        // May be null.
        std::shared_ptr<IInfoPopupPageTracker> PageTracker;
    };

    // The header's text of a key; left empty: the service locator's localisation.
    void SetLocalize(std::function<std::string(const std::string&)> localize) { m_localize = std::move(localize); }

    // The context must be an InitContext (else InvalidCastException); an event type without a
    // content template is an ArgumentOutOfRangeException. Either way the popup destroys itself
    // (at the end of the frame).
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;
    using UI::GUIPopup::Init;

    // The copy of the content template, emptied of its pages; null before Init.
    Engine::GameObject* CurrentInfoContent() const { return m_currentInfoContent.Get(); }
    // Runs once when the popup is destroyed.
    void SetDestroyed(std::function<void()> onDestroyed) { m_onDestroyed = std::move(onDestroyed); }

    // Set in the editor.
    Engine::Ref<Engine::Widgets::ScrollView> m_scrollView;
    Engine::Ref<Engine::Transform> m_contentParent;
    Engine::Ref<Engine::Transform> m_eventQuarantine;
    Engine::Ref<Engine::Widgets::Grid> m_contentGrid;
    Engine::Ref<UI::Toolkit::GUIPageIndicator> m_indicator;
    std::vector<Engine::Ref<Engine::GameObject>> m_contentTemplates;
    Engine::Ref<Engine::Widgets::Label> m_header;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_scrollView", s.m_scrollView);
        v("m_contentParent", s.m_contentParent);
        v("m_eventQuarantine", s.m_eventQuarantine);
        v("m_contentGrid", s.m_contentGrid);
        v("m_indicator", s.m_indicator);
        v("m_contentTemplates", s.m_contentTemplates);
        v("m_header", s.m_header);
    }

protected:
    void OnDestroy() override;

private:
    std::function<std::string(const std::string&)> m_localize;
    std::function<void()> m_onDestroyed;
    Engine::Ref<Engine::GameObject> m_currentInfoContent;
    std::shared_ptr<IInfoPopupPageTracker> m_pageTracker;
    Runtime::Connection m_pageChanged;
};

class MoreInfoPopupView final : public IInfoPopupView {
public:
    // ArgumentNullException without a popup.
    explicit MoreInfoPopupView(GUIEventMoreInfoPopup* popup);

    void Show() override;
    // Completes at once when the popup has already gone.
    Runtime::Task<void> BackAfterTweenAsync() override;
    // The popup's back button and back key run it instead of closing the popup.
    void SetBackClicked(std::function<void()> onBackClicked) override;
    void SetDestroyed(std::function<void()> onDestroyed) override;

private:
    Engine::Ref<GUIEventMoreInfoPopup> m_popup;
};

class MoreInfoPopupViewFactory final : public IInfoPopupViewFactory {
public:
    // Builds and initialises a popup from the context, not shown yet; null when it could not be made.
    using CreatePopup = std::function<GUIEventMoreInfoPopup*(std::shared_ptr<GUIEventMoreInfoPopup::InitContext>)>;

    MoreInfoPopupViewFactory(CreatePopup createPopup, std::shared_ptr<IInfoPopupPageTracker> pageTracker,
                             InfoPopupType popupType, std::string headerLocaKey);

    // InvalidOperationException when no popup could be made.
    std::shared_ptr<IInfoPopupView> CreateView() override;

private:
    CreatePopup m_createPopup;
    std::shared_ptr<IInfoPopupPageTracker> m_pageTracker;
    InfoPopupType m_popupType;
    std::string m_headerLocaKey;
};

void RegisterMoreInfoPopupSceneComponents();

}  // namespace Brask::Tezra::Social
