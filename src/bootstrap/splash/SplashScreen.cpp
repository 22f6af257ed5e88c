/*
 * Holds the two scene components of the splash. The screen calls the manager on start, and the
 * manager calls back into SetTexture and SetVisible before that call returns. The destroyer turns
 * three bus events into actions on its own object, from Start until OnDestroy.
 */
#include "bootstrap/splash/SplashScreen.h"

#include <utility>

#include "bootstrap/splash/ISplashManager.h"
#include "bootstrap/splash/SplashScreenEvents.h"
#include "commons/assets/Asset.h"
#include "commons/system/ServiceLocator.h"

namespace Brask::Tezra::Splash {

void SplashScreen::SetTexture(std::shared_ptr<Brask::Frameworks::Assets::Asset> texture) {
    m_texture = std::move(texture);
}

void SplashScreen::SetVisible(bool visible) {
    if (m_splashObject) m_splashObject->SetActive(visible);
}

void SplashScreen::Start() {
    // Without a registered manager, neither the texture nor the visibility is touched.
    if (auto manager = ::ServiceLocator<ISplashManager>::Service()) manager->SetSplashScreenTexture(*this);
}

void SplashScreen::OnDestroy() {
    // Drops the manager's reference to the texture; this component's own shared pointer is
    // separate.
    if (auto manager = ::ServiceLocator<ISplashManager>::Service()) manager->Dispose();
}

void SplashScreenDestroyer::Awake() { Engine::Object::DontDestroyOnLoad(this); }

void SplashScreenDestroyer::Start() {
    m_eventManager = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!m_eventManager) return;
    // The handlers capture this, so their keys are kept for OnDestroy to remove them.
    m_destroy = m_eventManager->RegisterHandler<DestroySplashScreenEvent>(
        [this](const DestroySplashScreenEvent&) { Engine::Object::Destroy(GameObject()); });
    m_disable = m_eventManager->RegisterHandler<DisableSplashScreenEvent>(
        [this](const DisableSplashScreenEvent&) { GameObject()->SetActive(false); });
    // Disabling removes no handler, so this event can still bring a hidden object back.
    m_enable = m_eventManager->RegisterHandler<EnableSplashScreenEvent>(
        [this](const EnableSplashScreenEvent&) { GameObject()->SetActive(true); });
}

void SplashScreenDestroyer::OnDestroy() {
    // Null when Start found no event manager, in which case nothing was registered.
    if (!m_eventManager) return;
    if (m_destroy) m_eventManager->RemoveHandler<DestroySplashScreenEvent>(*m_destroy);
    if (m_disable) m_eventManager->RemoveHandler<DisableSplashScreenEvent>(*m_disable);
    if (m_enable) m_eventManager->RemoveHandler<EnableSplashScreenEvent>(*m_enable);
}

}  // namespace Brask::Tezra::Splash
