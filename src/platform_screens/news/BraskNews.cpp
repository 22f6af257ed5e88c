#include "platform_screens/news/BraskNews.h"

#include <exception>
#include <string>
#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Texture2D.h"
#include "platform/connectivity/InternetRetryPrompt.h"
#include "platform_screens/news/NewsFeedPopup.h"
#include "player/config/TweakDataConfiguration.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::PlatformScreens::News {

// The launcher.

BraskNewsPopupLauncher::BraskNewsPopupLauncher(BraskNewsLaunchServices services) : m_services(std::move(services)) {}

namespace {

Runtime::Task<void> RunLaunch(BraskNewsLaunchServices services, NewsEntryPoint entryPoint) {
    std::shared_ptr<Configuration::TweakDataConfiguration> tweak = services.TweakData ? services.TweakData() : nullptr;
    const bool showNewsFeed = !tweak || tweak->ShowNewsFeed;
    const bool useNewsFeed = !tweak || tweak->UseNewsFeed;
    if (!showNewsFeed) {
        std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisor =
            services.Advisor ? services.Advisor->Create() : nullptr;
        if (advisor) {
            advisor->Show(BraskNewsPopupLauncher::MaintenanceKey, BraskNewsPopupLauncher::MaintenanceSeconds,
                          StartScreen::AdvisorSide::Right, BraskNewsPopupLauncher::AdvisorCharacter, std::nullopt);
        } else {
            Engine::Debug::LogError("[BraskNewsPopupLauncher] The news is off, and there is no advisor to say so.");
        }
        co_return;
    }
    bool reachable = false;
    if (services.Internet) {
        Runtime::Task<bool> check = services.Internet->IsInternetReachableWithRetryPrompt(true, false, false);
        reachable = co_await check;
    } else {
        Engine::Debug::LogError("[BraskNewsPopupLauncher] There is no connectivity check; the news stays closed.");
    }
    if (!reachable || useNewsFeed) co_return;
    if (!services.ShowPopup) {
        Engine::Debug::LogError("[BraskNewsPopupLauncher] The news popup cannot be shown here.");
        co_return;
    }
    Runtime::TaskCompletionSource<bool> exited;
    services.ShowPopup(entryPoint, false, [exited]() mutable { exited.TrySetResult(true); });
    Runtime::Task<bool> waiting = exited.Task();
    co_await waiting;
}

Runtime::Task<void> FinishWhenDone(Runtime::Task<void> launch, std::shared_ptr<UI::AsyncOperation> operation) {
    try {
        co_await launch;
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[BraskNewsPopupLauncher] The news failed: ") + error.what());
    }
    if (operation) operation->MarkAsFinished();
}

}  // namespace

Runtime::Task<void> BraskNewsPopupLauncher::LaunchAsync(NewsEntryPoint entryPoint) {
    return RunLaunch(m_services, entryPoint);
}

void BraskNewsPopupLauncher::Launch(std::shared_ptr<UI::AsyncOperation> operation, NewsEntryPoint entryPoint,
                                    Engine::Transform*) {
    Runtime::Task<void> running = FinishWhenDone(LaunchAsync(entryPoint), std::move(operation));
    (void)running;
}

// The content.

void GUIBraskNewsContentBase::Init(NewsEntryPoint entryPoint, std::shared_ptr<UI::UIInteractionLayer> layer) {
    m_entryPoint = entryPoint;
    if (UI::GUI::Button* close = m_closeButton.Get())
        close->SetClickDelegate(std::move(layer), [this] { return CloseButtonPressed(); });
    // This program has no tween player: the open tween ends at once.
    CreateContent();
}

void GUIBraskNewsContentBase::CreateContent() {}

std::shared_ptr<UI::UIOperation> GUIBraskNewsContentBase::CloseButtonPressed() {
    if (OnCloseButtonPressed) {
        if (std::shared_ptr<UI::UIOperation> operation = OnCloseButtonPressed()) return operation;
    }
    return std::make_shared<UI::FinishedOperation>();
}

void GUIBraskNewsContentBase::Exit(bool, std::function<void()> onHidden) {
    if (m_hasExited) return;
    m_hasExited = true;
    m_onHidden = std::move(onHidden);
    RemoveContent();
    ExitComplete();
}

void GUIBraskNewsContentBase::RemoveContent() { StopAllCoroutines(); }

void GUIBraskNewsContentBase::ExitComplete() {
    if (std::function<void()> onHidden = std::exchange(m_onHidden, nullptr)) onHidden();
    Engine::Object::Destroy(GameObject());
}

void GUIBraskNewsContent::Init(NewsEntryPoint entryPoint, std::shared_ptr<UI::UIInteractionLayer> layer,
                               std::shared_ptr<GameStates::IEventManager> events) {
    m_events = std::move(events);
    Init(entryPoint, std::move(layer));
}

void GUIBraskNewsContent::Init(NewsEntryPoint entryPoint, std::shared_ptr<UI::UIInteractionLayer> layer) {
    if (entryPoint == NewsEntryPoint::Options) {
        if (Engine::Transform* tween = centerScreenTweenTransform.Get())
            tween->SetLocalPosition(Engine::Vector3(0.0f, OptionsTweenHeight, 0.0f));
    }
    GUIBraskNewsContentBase::Init(entryPoint, std::move(layer));
}

void GUIBraskNewsContent::CreateContent() {
    GUIBraskNewsContentBase::CreateContent();
    if (m_hasExited) return;
    StartCoroutine(EnableNews());
}

Engine::Routine GUIBraskNewsContent::EnableNews() {
    if (!m_newsStarted) {
        while (Engine::Screen::Width() < Engine::Screen::Height()) co_yield Engine::WaitForEndOfFrame{};
        m_newsStarted = true;
        co_yield nullptr;
    }
    if (m_events) m_events->Send(Platform::NewsShownEventArgs{m_entryPoint});
}

void GUIBraskNewsContent::RemoveContent() {
    GUIBraskNewsContentBase::RemoveContent();
    if (m_newsStarted) {
        if (Engine::GameObject* container = m_newsContainer.Get()) container->SetActive(false);
        m_newsStarted = false;
    }
}

void GUIBraskPromoContent::Init(NewsEntryPoint entryPoint, std::shared_ptr<UI::UIInteractionLayer> layer) {
    if (UI::GUI::Button* banner = m_promoButton.Get())
        banner->SetClickDelegate(layer, [this] { return OnPayOffGFXPressed(); });
    GUIBraskNewsContentBase::Init(entryPoint, std::move(layer));
}

void GUIBraskPromoContent::CreateContent() {
    GUIBraskNewsContentBase::CreateContent();
    if (m_hasExited) return;
    LoadPromo();
}

void GUIBraskPromoContent::LoadPromo() {
    if (Engine::Widgets::Texture* texture = m_promoTexture.Get())
        texture->SetMainTexture(std::make_shared<Engine::Texture2D>(PromoWidth, PromoHeight));
    else Engine::Debug::LogWarning("[GUIBraskPromoContent] There is no banner texture to fill.");
}

std::shared_ptr<UI::UIOperation> GUIBraskPromoContent::OnPayOffGFXPressed() {
    if (!m_hasExited) m_bannerClicked = true;
    return std::make_shared<UI::FinishedOperation>();
}

// The panel factory.

namespace {

class ContentPanel final : public Platform::News::INewsPanel {
public:
    explicit ContentPanel(GUIBraskNewsContent* content) : m_content(content) {}
    void Remove(bool animated) override {
        if (GUIBraskNewsContent* content = m_content.Get()) content->Exit(animated, nullptr);
    }

private:
    Engine::Ref<GUIBraskNewsContent> m_content;
};

}  // namespace

BraskNewsPanelFactory::BraskNewsPanelFactory(std::function<std::shared_ptr<GameStates::IEventManager>()> events)
    : m_events(std::move(events)) {}

std::shared_ptr<Platform::News::INewsPanel> BraskNewsPanelFactory::Create(Engine::Transform* parent,
                                                                          NewsEntryPoint entryPoint,
                                                                          std::shared_ptr<UI::UIInteractionLayer> layer,
                                                                          std::function<void()> onClose) {
    auto onCloseButtonPressed = [onClose = std::move(onClose)]() -> std::shared_ptr<UI::UIOperation> {
        if (onClose) onClose();
        return std::make_shared<UI::FinishedOperation>();
    };
    return std::make_shared<ContentPanel>(CreateBraskNewsContent(
        parent, entryPoint, std::move(layer), m_events ? m_events() : nullptr, std::move(onCloseButtonPressed), false));
}

GUIBraskNewsContent* CreateBraskNewsContent(Engine::Transform* parent, NewsEntryPoint entryPoint,
                                            std::shared_ptr<UI::UIInteractionLayer> layer,
                                            std::shared_ptr<GameStates::IEventManager> events,
                                            std::function<std::shared_ptr<UI::UIOperation>()> onCloseButtonPressed,
                                            bool withCloseButton) {
    Engine::GameObject* object = Engine::GameObject::Create("GUIBraskNewsContent");
    if (parent != nullptr) object->Transform()->SetParent(parent, false);
    Engine::GameObject* news = Engine::GameObject::Create("NewsContainer");
    news->Transform()->SetParent(object->Transform(), false);
    Engine::GameObject* tween = Engine::GameObject::Create("CenterScreenTween");
    tween->Transform()->SetParent(object->Transform(), false);
    auto* content = object->AddComponent<GUIBraskNewsContent>();
    content->m_newsContainer = news;
    content->centerScreenTweenTransform = tween->Transform();
    if (withCloseButton) {
        Engine::GameObject* close = Engine::GameObject::Create("CloseButton");
        close->Transform()->SetParent(object->Transform(), false);
        content->m_closeButton = close->AddComponent<UI::GUI::Button>();
    }
    content->OnCloseButtonPressed = std::move(onCloseButtonPressed);
    content->Init(entryPoint, std::move(layer), std::move(events));
    return content;
}

GUIBraskPromoContent* CreateBraskPromoContent(Engine::Transform* parent, NewsEntryPoint entryPoint,
                                              std::shared_ptr<UI::UIInteractionLayer> layer,
                                              std::function<std::shared_ptr<UI::UIOperation>()> onCloseButtonPressed) {
    Engine::GameObject* object = Engine::GameObject::Create("GUIBraskPromoContent");
    if (parent != nullptr) object->Transform()->SetParent(parent, false);
    auto child = [object](const char* name) {
        Engine::GameObject* made = Engine::GameObject::Create(name);
        made->Transform()->SetParent(object->Transform(), false);
        return made;
    };
    auto* content = object->AddComponent<GUIBraskPromoContent>();
    content->m_closeButton = child("CloseButton")->AddComponent<UI::GUI::Button>();
    content->m_promoTexture = child("PromoTexture")->AddComponent<Engine::Widgets::Texture>();
    content->m_promoButton = child("PromoButton")->AddComponent<UI::GUI::Button>();
    content->OnCloseButtonPressed = std::move(onCloseButtonPressed);
    content->Init(entryPoint, std::move(layer));
    return content;
}

// The popup.

void GUIBraskNewsPopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    UI::GUIFullscreenPopup::Init(context, popupStack);
    auto* news = dynamic_cast<InitContext*>(context.get());
    const NewsEntryPoint entryPoint = news != nullptr ? news->EntryPoint : NewsEntryPoint::Unknown;
    if (news != nullptr && news->MainMenuPromo) CreateMainMenuPromo(entryPoint);
    else CreateNews(entryPoint);
}

void GUIBraskNewsPopup::CreateMainMenuPromo(NewsEntryPoint entryPoint) {
    m_content =
        CreateBraskPromoContent(Transform(), entryPoint, GetInteractionLayer(), [this] { return BackAfterTween(); });
}

void GUIBraskNewsPopup::CreateNews(NewsEntryPoint entryPoint) {
    m_content = CreateBraskNewsContent(
        Transform(), entryPoint, GetInteractionLayer(), ::ServiceLocator<GameStates::IEventManager>::Service(),
        [this] { return BackAfterTween(); }, true);
}

void GUIBraskNewsPopup::ExitContent(bool animate) {
    if (GUIBraskNewsContentBase* content = m_content.Get()) content->Exit(animate, nullptr);
}

std::shared_ptr<UI::UIOperation> GUIBraskNewsPopup::BackAfterTween() {
    ExitContent(true);
    return UI::GUIFullscreenPopup::BackAfterTween();
}

void GUIBraskNewsPopup::TearDown() {
    ExitContent(false);
    UI::GUIFullscreenPopup::TearDown();
}

void RegisterBraskNewsComponents() {
    Engine::ComponentRegistry::Register<GUIBraskNewsPopup>("GUIBraskNewsPopup");
    Engine::ComponentRegistry::Register<GUIBraskNewsContent>("GUIBraskNewsContent");
    Engine::ComponentRegistry::Register<GUIBraskPromoContent>("GUIBraskPromoContent");
    Engine::ComponentRegistry::Register<GUINewsFeedPopup>("GUINewsFeedPopup");
    Engine::ComponentRegistry::Register<GUINewsFeedTab>("GUINewsFeedTab");
    (void)UI::TypeRef::Of<GUIBraskNewsPopup>();
    (void)UI::TypeRef::Of<GUINewsFeedPopup>();
}

}  // namespace Brask::Tezra::PlatformScreens::News
