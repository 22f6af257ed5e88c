#pragma once
// The game's news: the launcher behind the news buttons and the news content that the options
// screen and the pause menu place in their own layout.
//
// A launch ends exactly once by finishing its caller's operation: with the news switched off by
// the tuning ("ShowNewsFeed" false) the advisor says the server is under maintenance and no
// connectivity check runs; an unreachable server ends it after the retry prompt; with the news
// feed in use ("UseNewsFeed", the default) nothing is shown; otherwise the news popup shows and
// the launch ends when it has exited. A failure is logged and ends the launch as well.
//
// The news content reserves its area (the news view itself is not part of this program), opens
// with its tween, reports NewsShownEventArgs once the screen is in landscape, and exits once.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Texture.h"
#include "game/ports/platform_screens/NewsPanel.h"
#include "platform/events/NewsEvents.h"
#include "platform/news/GUIBraskNewsButton.h"
#include "runtime/tasks/Fwd.h"
#include "ui/core/Button.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Platform {
class IInternetRetryPrompt;
}
namespace Brask::Tezra::StartScreen {
class IAdvisoryBirdPresenterFactory;
}
namespace Brask::Tezra::UI {
class AsyncOperation;
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::PlatformScreens::News {

using Platform::NewsEntryPoint;

struct BraskNewsLaunchServices {
    std::function<std::shared_ptr<Configuration::TweakDataConfiguration>()> TweakData;
    std::shared_ptr<Platform::IInternetRetryPrompt> Internet;
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenterFactory> Advisor;
    // Shows the news popup; `onExited` runs once when it has exited. Absent: the launch logs that
    // the popup cannot be shown and ends.
    std::function<void(NewsEntryPoint entryPoint, bool mainMenuPromo, std::function<void()> onExited)> ShowPopup;
};

class BraskNewsPopupLauncher final : public Tezra::News::IBraskNewsPopupLauncher {
public:
    static constexpr const char* MaintenanceKey = "Clan-Server-Maintenance";
    static constexpr float MaintenanceSeconds = 2.0f;
    static constexpr const char* AdvisorCharacter = "DarEzid";

    explicit BraskNewsPopupLauncher(BraskNewsLaunchServices services);

    // Finishes `operation` when the news flow ends, whatever way it ends.
    void Launch(std::shared_ptr<UI::AsyncOperation> operation, NewsEntryPoint entryPoint,
                Engine::Transform* transform) override;
    Runtime::Task<void> LaunchAsync(NewsEntryPoint entryPoint);

private:
    BraskNewsLaunchServices m_services;
};

// What the news popup shows in its area: opens with its tween, creates its content when the
// tween has finished (nothing after an exit) and exits once.
class GUIBraskNewsContentBase : public KXBehaviour {
public:
    // Binds the close button (when there is one) on `layer` and opens.
    virtual void Init(NewsEntryPoint entryPoint, std::shared_ptr<UI::UIInteractionLayer> layer);
    // Runs when the open tween has finished.
    virtual void CreateContent();
    // The close button: the callbacks' operation, or a finished one without a callback.
    std::shared_ptr<UI::UIOperation> CloseButtonPressed();
    // Once only: removes the content, then runs `onHidden` and destroys the object (after the
    // closing tween when animated; this program has no tween player, so at once).
    void Exit(bool animate, std::function<void()> onHidden);
    bool HasExited() const noexcept { return m_hasExited; }
    NewsEntryPoint EntryPoint() const noexcept { return m_entryPoint; }

    std::function<std::shared_ptr<UI::UIOperation>()> OnCloseButtonPressed;

    Engine::Ref<UI::GUI::Button> m_closeButton;

protected:
    // Stops the content's routines.
    virtual void RemoveContent();

    NewsEntryPoint m_entryPoint = NewsEntryPoint::Unknown;
    bool m_hasExited = false;

private:
    void ExitComplete();

    std::function<void()> m_onHidden;
};

// The news content: reserves the news area between its anchors and reports that it was shown.
class GUIBraskNewsContent : public GUIBraskNewsContentBase {
public:
    // Moved up for the options screen's layout.
    static constexpr float OptionsTweenHeight = 25.0f;

    // Without a transform (or a camera) the wait for landscape reads the screen size only.
    void Init(NewsEntryPoint entryPoint, std::shared_ptr<UI::UIInteractionLayer> layer,
              std::shared_ptr<GameStates::IEventManager> events);
    void Init(NewsEntryPoint entryPoint, std::shared_ptr<UI::UIInteractionLayer> layer) override;
    void CreateContent() override;
    bool NewsStarted() const noexcept { return m_newsStarted; }

    Engine::Ref<Engine::GameObject> m_newsContainer;
    Engine::Ref<Engine::Transform> bottomLeftAnchor;
    Engine::Ref<Engine::Transform> topRightAnchor;
    Engine::Ref<Engine::Transform> centerScreenTweenTransform;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_closeButton", s.m_closeButton);
        v("m_newsContainer", s.m_newsContainer);
        v("bottomLeftAnchor", s.bottomLeftAnchor);
        v("topRightAnchor", s.topRightAnchor);
        v("centerScreenTweenTransform", s.centerScreenTweenTransform);
    }

protected:
    void RemoveContent() override;

private:
    Engine::Routine EnableNews();

    std::shared_ptr<GameStates::IEventManager> m_events;
    bool m_newsStarted = false;
};

// The promo content: a blank banner (the promo image is not part of this program) whose press
// is recorded.
class GUIBraskPromoContent : public GUIBraskNewsContentBase {
public:
    static constexpr int32_t PromoWidth = 1920;
    static constexpr int32_t PromoHeight = 1200;

    // Also binds the banner button (when there is one) to OnPayOffGFXPressed on `layer`.
    void Init(NewsEntryPoint entryPoint, std::shared_ptr<UI::UIInteractionLayer> layer) override;
    void CreateContent() override;
    // A new blank banner texture.
    void LoadPromo();
    // Records the banner press once, unless the content has exited; always finished.
    std::shared_ptr<UI::UIOperation> OnPayOffGFXPressed();
    bool BannerClicked() const noexcept { return m_bannerClicked; }

    Engine::Ref<Engine::Widgets::Texture> m_promoTexture;
    Engine::Ref<UI::GUI::Button> m_promoButton;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_closeButton", s.m_closeButton);
        v("m_promoTexture", s.m_promoTexture);
        v("m_promoButton", s.m_promoButton);
    }

private:
    bool m_bannerClicked = false;
};

// The news content under `parent`, opened (its close button, when it has one, runs
// `OnCloseButtonPressed`).
GUIBraskNewsContent* CreateBraskNewsContent(Engine::Transform* parent, NewsEntryPoint entryPoint,
                                            std::shared_ptr<UI::UIInteractionLayer> layer,
                                            std::shared_ptr<GameStates::IEventManager> events,
                                            std::function<std::shared_ptr<UI::UIOperation>()> onCloseButtonPressed,
                                            bool withCloseButton);

// The promo content under `parent`, opened, with its close button, banner texture and banner
// button.
GUIBraskPromoContent* CreateBraskPromoContent(Engine::Transform* parent, NewsEntryPoint entryPoint,
                                              std::shared_ptr<UI::UIInteractionLayer> layer,
                                              std::function<std::shared_ptr<UI::UIOperation>()> onCloseButtonPressed);

// The full-screen news popup: the news content (or, for the cross-promotion, the promo
// content) under the popup, closed by its back button or
// the content's close button (the content exits first, animated), torn down with the content
// removed at once.
class GUIBraskNewsPopup final : public UI::GUIFullscreenPopup {
public:
    static constexpr const char* TEMPLATE = "UI/News/GUIBraskNewsPopup";

    struct InitContext : UI::GUIFullscreenPopup::InitContextBase {
        InitContext(NewsEntryPoint entryPoint, bool mainMenuPromo)
            : InitContextBase(nullptr, false, true), MainMenuPromo(mainMenuPromo), EntryPoint(entryPoint) {}
        bool MainMenuPromo;
        NewsEntryPoint EntryPoint;
    };

    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;
    std::shared_ptr<UI::UIOperation> BackAfterTween() override;
    void TearDown() override;
    GUIBraskNewsContentBase* Content() const { return m_content.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
    }

private:
    void CreateMainMenuPromo(NewsEntryPoint entryPoint);
    void CreateNews(NewsEntryPoint entryPoint);
    void ExitContent(bool animate);

    Engine::Ref<GUIBraskNewsContentBase> m_content;
};

// Registers the news scene components (the popups, their contents and the feed's tabs).
void RegisterBraskNewsComponents();

// The content under a screen's parent, as the options screen and the pause menu use it.
class BraskNewsPanelFactory final : public Platform::News::INewsPanelFactory {
public:
    explicit BraskNewsPanelFactory(std::function<std::shared_ptr<GameStates::IEventManager>()> events);
    std::shared_ptr<Platform::News::INewsPanel> Create(Engine::Transform* parent, NewsEntryPoint entryPoint,
                                                       std::shared_ptr<UI::UIInteractionLayer> layer,
                                                       std::function<void()> onClose) override;

private:
    std::function<std::shared_ptr<GameStates::IEventManager>()> m_events;
};

}  // namespace Brask::Tezra::PlatformScreens::News
