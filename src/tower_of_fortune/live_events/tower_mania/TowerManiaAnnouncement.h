#pragma once
// The start screen's announcement of a Divav Evidi event: the start-up action (once per event,
// feather and rainbow-feather events only, the seen flag set before the popup shows), the popup's
// presenter over its view contract, the popup component and its factory.
//
// What the popup needs from the modules above the tower (bird names, the tower's go-to action,
// the live-event popup records) comes as `TowerManiaPresentationServices` from the service locator;
// without it nothing is announced. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/core/PopupAnalytics.h"
#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/startscreen/StartupAction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/Texture.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "tower_of_fortune/live_events/tower_mania/TowerManiaPanel.h"
#include "ui/core/Button.h"
#include "ui/core/GUIPopup.h"

namespace Engine {
class Texture2D;
}

namespace Brask::Tezra::Events::TowerMania {

namespace Announcement::Configuration {

struct TowerManiaBirdTexture {
    std::string BirdId;
    std::shared_ptr<Engine::Texture2D> Texture;
};

// The announcement's bird pictures.
struct TowerManiaAnnouncementConfig {
    std::vector<TowerManiaBirdTexture> m_textures;
    // The first entry of the bird; null without one.
    const TowerManiaBirdTexture* Find(const std::string& birdId) const;
};

}  // namespace Announcement::Configuration

namespace Announcement::Popup {

struct TowerManiaAnnouncementContext {
    LiveEventPtr Event;
    bool IsGoToEnabled = false;
    std::function<void()> GoToAction;
    std::string EntryPoint;
    bool HasShownOnStartup = false;
};

class ITowerManiaAnnouncementPopupView {
public:
    virtual ~ITowerManiaAnnouncementPopupView() = default;
    virtual void SetOnClose(std::function<void()> handler) = 0;
    virtual void SetOnGoTo(std::function<void()> handler) = 0;
    // Ends when the popup has closed (also when it went away unanswered).
    virtual Runtime::Task<void> WaitUntilClosedAsync() = 0;
    virtual void SetFeathers(const std::string& spriteName) = 0;
    virtual void HideBird() = 0;
    virtual void SetRainbowFeathersBirdsVisibility(bool visible) = 0;
    virtual void SetBirdTexture(std::shared_ptr<Engine::Texture2D> texture) = 0;
    virtual void SetHeader(const std::string& text) = 0;
    virtual void SetTopMessage(const std::string& text) = 0;
    virtual void SetBottomMessage(const std::string& text) = 0;
    virtual void Show() = 0;
    virtual void HideOtherObjects() = 0;
    virtual void SetupGoToFlowButtons() = 0;
    virtual void SetupOkFlowButtons() = 0;
};

class ITowerManiaAnnouncementPopupPresenter {
public:
    virtual ~ITowerManiaAnnouncementPopupPresenter() = default;
    // Ends when the popup has closed.
    virtual Runtime::Task<void> Show() = 0;
};

class TowerManiaAnnouncementPopupPresenter final
    : public ITowerManiaAnnouncementPopupPresenter,
      public std::enable_shared_from_this<TowerManiaAnnouncementPopupPresenter> {
public:
    // ArgumentNullException for no view, facade or text function. No analytics: nothing is
    // logged; no configuration: a bird picture cannot be found.
    TowerManiaAnnouncementPopupPresenter(std::shared_ptr<ITowerManiaAnnouncementPopupView> view,
                                         std::shared_ptr<ITowerManiaFacade> facade,
                                         TowerManiaAnnouncementContext context, TowerManiaPresentationServices services,
                                         std::shared_ptr<const Configuration::TowerManiaAnnouncementConfig> config,
                                         std::shared_ptr<Analytics::IPopupAnalytics> analytics);

    // Binds the view's close and go-to handlers (separate from construction: the handlers hold
    // the presenter weakly).
    void Bind();
    // InvalidOperationException "Could not find texture for feather mania announcement overlay
    // {bird}" for a bird without a picture; ArgumentOutOfRangeException for a flavour the
    // announcement does not show. Both before anything is logged or shown.
    Runtime::Task<void> Show() override;

    void OnClose();
    void OnGoTo();

private:
    void SetIcons(const TowerManiaSettings& settings);
    void SetTopMessage(const TowerManiaSettings& settings);
    Analytics::PopupSource Source() const;

    std::shared_ptr<ITowerManiaAnnouncementPopupView> m_view;
    std::shared_ptr<ITowerManiaFacade> m_towerManiaFacade;
    TowerManiaAnnouncementContext m_context;
    TowerManiaPresentationServices m_services;
    std::shared_ptr<const Configuration::TowerManiaAnnouncementConfig> m_announcementConfig;
    std::shared_ptr<Analytics::IPopupAnalytics> m_analytics;
};

// The popup component on its template. Its bird pictures are registered by code (`SetTextures`).
class TowerManiaAnnouncementPopupView final : public Tezra::UI::GUIPopup {
public:
    TowerManiaAnnouncementPopupView();

    void SetTextures(std::vector<Configuration::TowerManiaBirdTexture> textures);
    // The template's bird pictures (`m_birdIds` paired in order with `m_birdTextureNames`, the
    // extra entries of the longer list ignored), unless pictures were registered already.
    void UseTemplateTextures();
    std::shared_ptr<const Configuration::TowerManiaAnnouncementConfig> AnnouncementConfig() const {
        return m_announcementConfig;
    }

    std::function<void()> OnClose;
    std::function<void()> OnGoTo;
    // The presenter lives as long as the popup and until a button's close has run its action:
    // its callers keep only the show's task.
    void HoldPresenter(std::shared_ptr<void> presenter) { m_presenter = std::move(presenter); }
    Runtime::Task<void> WaitUntilClosedAsync() override;
    void SetFeathers(const std::string& spriteName);
    void HideBird();
    void SetRainbowFeathersBirdsVisibility(bool visible);
    void SetBirdTexture(std::shared_ptr<Engine::Texture2D> texture);
    void SetHeader(const std::string& text);
    void SetTopMessage(const std::string& text);
    void SetBottomMessage(const std::string& text);
    void ShowPopup();
    void HideOtherObjects();
    void SetupGoToFlowButtons();
    void SetupOkFlowButtons();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Tezra::UI::GUIPopup::SceneFields(v, s);
        v("m_featherSprites", s.m_featherSprites);
        v("m_birdSprite", s.m_birdSprite);
        v("m_rainbowFeatherBirds", s.m_rainbowFeatherBirds);
        v("m_feathersContainer", s.m_feathersContainer);
        v("m_backgroundContainer", s.m_backgroundContainer);
        v("m_header", s.m_header);
        v("m_topMessage", s.m_topMessage);
        v("m_bottomMessage", s.m_bottomMessage);
        v("m_objectsToHide", s.m_objectsToHide);
        v("m_goToButton", s.m_goToButton);
        v("m_okButton", s.m_okButton);
        v("m_birdIds", s.m_birdIds);
        v("m_birdTextureNames", s.m_birdTextureNames);
    }

    std::vector<Engine::Ref<Engine::Widgets::Sprite>> m_featherSprites;
    Engine::Ref<Engine::Widgets::Texture> m_birdSprite;
    Engine::Ref<Engine::GameObject> m_rainbowFeatherBirds;
    Engine::Ref<Engine::GameObject> m_feathersContainer;
    Engine::Ref<Engine::GameObject> m_backgroundContainer;
    Engine::Ref<Engine::Widgets::Label> m_header;
    Engine::Ref<Engine::Widgets::Label> m_topMessage;
    Engine::Ref<Engine::Widgets::Label> m_bottomMessage;
    std::vector<Engine::Ref<Engine::GameObject>> m_objectsToHide;
    Engine::Ref<Tezra::UI::GUI::Button> m_goToButton;
    Engine::Ref<Tezra::UI::GUI::Button> m_okButton;
    std::vector<std::string> m_birdIds;
    std::vector<std::string> m_birdTextureNames;

protected:
    void OnDestroy() override;

private:
    Runtime::Task<void> CloseAfter(std::function<void()> before, std::function<void()> after);

    std::shared_ptr<Configuration::TowerManiaAnnouncementConfig> m_announcementConfig;
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> m_closed;
    Runtime::Task<void> m_showing;
    std::shared_ptr<void> m_presenter;
};

class TowerManiaAnnouncementPopupFactory {
public:
    TowerManiaAnnouncementPopupFactory() = delete;
    // Creates the view hidden on the UI core's popup stack. InvalidOperationException without the
    // stack, the presentation services or the popup.
    static std::shared_ptr<ITowerManiaAnnouncementPopupPresenter> CreatePresenter(
        std::shared_ptr<ITowerManiaFacade> facade, TowerManiaAnnouncementContext context);
};

}  // namespace Announcement::Popup

namespace Announcement {

class ActionTowerManiaAnnouncement final : public StartScreen::StartupAction {
public:
    static constexpr const char* Id = "Events.TowerMania.Announcement.ActionTowerManiaAnnouncement";
    static constexpr const char* EntryPoint = "start_screen";

    struct Services {
        std::shared_ptr<ITowerManiaFacade> Facade;
        std::function<bool()> IsGoToEnabled;
        std::function<void()> GoToTower;
        std::function<Runtime::Task<void>(std::shared_ptr<ITowerManiaFacade>, Popup::TowerManiaAnnouncementContext)>
            ShowAnnouncement;
    };

    // Missing services come from the service locator: the facade over the global event
    // controller, the master configuration's call to action, the presentation's go-to and the
    // popup factory.
    explicit ActionTowerManiaAnnouncement(Services services = {});

    bool ConditionPassed() override;
    // Marks the announcement seen, then shows the popup and waits until it has closed.
    Engine::Routine Execute(std::shared_ptr<StartScreen::StartupActionContext> context) override;

private:
    Services m_services;
};

}  // namespace Announcement

}  // namespace Brask::Tezra::Events::TowerMania
