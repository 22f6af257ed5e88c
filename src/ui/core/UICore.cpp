#include "ui/core/UICore.h"

#include <utility>

#include "bootstrap/commons/async/Awaitable.h"
#include "bootstrap/localization/ILocale.h"
#include "engine/Time.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Input.h"
#include "engine/ui/widgets/EventSystem.h"
#include "engine/ui/widgets/Root.h"
#include "runtime/Exception.h"
#include "ui/core/FontController.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/InputActivation.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::UI {

namespace {

// The first touch, or the left mouse button.
bool PrimaryPointerHeld() {
    if (Engine::Input::TouchCount() > 0) return true;
    return Engine::Input::GetMouseButton(0);
}

bool PrimaryPointerWentDown() {
    if (Engine::Input::TouchCount() > 0 && Engine::Input::GetTouch(0).phase == Engine::TouchPhase::Began) return true;
    return Engine::Input::GetMouseButtonDown(0);
}

}  // namespace

UICore::UICore(std::shared_ptr<UICoordinator> uiCoordinator, std::shared_ptr<Frameworks::Localization::ILocale> locale)
    : m_locale(std::move(locale)), m_coordinator(std::move(uiCoordinator)) {
    if (!m_coordinator) throw Runtime::ArgumentNullException("uiCoordinator");
}

UICore::~UICore() {
    if (m_fullScreenPopupStack) m_fullScreenPopupStack->RemoveHandlers();
}

void UICore::Initialize() {
    if (m_initialized) return;
    m_initialized = true;

    Engine::Widgets::Root* root = UI::Create<Engine::Widgets::Root>();
    if (root == nullptr) throw Runtime::InvalidOperationException("The UI root destroyed itself while it was built.");
    Engine::Object::DontDestroyOnLoad(root->GameObject());
    m_root = root->GameObject();

    m_fullScreenPopupStack = std::make_shared<FullScreenPopupStack>([this] { return UIRoot(); }, m_coordinator);

    m_eventSystem = root->GetComponentInChildren<Engine::Widgets::EventSystem>(true);
    m_camera = root->GetComponentInChildren<Engine::Camera>(true);
    m_inputActivationContextHandler =
        std::make_shared<InputActivationContextHandler>(m_eventSystem.Get(), m_fullScreenPopupStack);

    m_fontController = root->GetComponent<FontController>();
    if (m_locale) SetLanguage(m_locale->GetLanguage());
}

Engine::Transform* UICore::UIRoot() const {
    Engine::GameObject* root = m_root.Get();
    return root ? root->Transform() : nullptr;
}

IFullScreenPopupStack* UICore::GetFullScreenPopupStack() const { return m_fullScreenPopupStack.get(); }

Engine::Widgets::EventSystem* UICore::PanewareEventSystem() const { return m_eventSystem.Get(); }

Engine::Camera* UICore::PanewareCamera() const { return m_camera.Get(); }

bool UICore::IsGUIInteractionOn() const {
    Engine::Widgets::EventSystem* system = m_eventSystem.Get();
    return system != nullptr && system->Enabled();
}

void UICore::EnableUserInput(bool enable) {
    if (m_fullScreenPopupStack) m_fullScreenPopupStack->SetShouldHandleInputEvents(!enable);
    if (Engine::Widgets::EventSystem* system = m_eventSystem.Get()) system->SetEnabled(enable);
}

std::unique_ptr<InputActivationContext> UICore::DisableUserInput() {
    if (!m_initialized) throw Runtime::InvalidOperationException("The UI core is not initialized.");
    std::unique_ptr<InputActivationContext> context = m_inputActivationContextHandler->CreateContext();
    m_fullScreenPopupStack->SetShouldHandleInputEvents(true);
    if (Engine::Widgets::EventSystem* system = m_eventSystem.Get()) system->SetEnabled(false);
    if (EventSystemExtensions::Interaction()) EventSystemExtensions::SetInteraction(false);
    return context;
}

void UICore::RestoreUserInput(InputActivationContext& context) { context.Dispose(); }

Engine::GameObject* UICore::CreateInUiRoot(const std::string& resourcePath) {
    Engine::GameObject* created = Engine::Templates::Instantiate(resourcePath, UIRoot());
    if (created != nullptr) UI::ResetLocalPose(created->Transform());
    return created;
}

Runtime::Task<bool> UICore::WaitForTapAsync(float secondsTimeout, float minWaitTime,
                                            Runtime::CancellationToken cancellationToken) {
    float timer = 0.0f;
    auto nextFrame = [&timer]() -> Runtime::Task<void> {
        co_await Commons::Async::Awaitable::NextFrameAsync();
        timer += Engine::Time::UnscaledDeltaTime();
    };
    while (PrimaryPointerHeld() && timer < secondsTimeout && !cancellationToken.IsCancellationRequested())
        co_await nextFrame();
    bool tapped = false;
    while (timer < secondsTimeout && !cancellationToken.IsCancellationRequested()) {
        if (PrimaryPointerWentDown()) {
            tapped = true;
            break;
        }
        co_await nextFrame();
    }
    while (minWaitTime > timer && !cancellationToken.IsCancellationRequested()) co_await nextFrame();
    co_return tapped;
}

void UICore::RemoveHandlers() {
    if (m_fullScreenPopupStack) m_fullScreenPopupStack->RemoveHandlers();
}

void UICore::SetLanguage(Frameworks::Localization::SupportedLanguage language) {
    if (FontController* fonts = m_fontController.Get()) fonts->SetLanguage(language);
}

}  // namespace Brask::Tezra::UI
