/*
 * Keeps a tutorial screen that exists only as state, and offers its provider through the service
 * locator. The entry point's Start publishes the provider, callers create or find the screen
 * through it, and a destroyed screen is forgotten at the next lookup.
 */
#include "shell/TutorialScreenStandIn.h"

#include <tuple>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "runtime/di/EntryPoints.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::StartScreen {

void StandInTutorialScreen::Close() {
    // Also ends a Close made from within one of the callbacks, or after Destroy, which runs
    // neither callback.
    if (m_destroyed) return;
    m_destroyed = true;
    // Both actions are taken out before either runs, so no member is touched once onClose may have
    // released the screen.
    auto onClose = std::exchange(m_onClose, nullptr);
    auto onExited = std::exchange(m_onExited, nullptr);
    if (onClose) onClose();
    if (onExited) onExited();
}

std::shared_ptr<GUITutorialScreen> StandInTutorialScreenProvider::FindInScene() {
    if (m_screen && m_screen->IsDestroyed()) m_screen.reset();
    return m_screen;
}

std::shared_ptr<GUITutorialScreen> StandInTutorialScreenProvider::CreateUnderUIRoot() {
    m_screen = std::make_shared<StandInTutorialScreen>();
    return m_screen;
}

namespace {

class StoreTutorialScreenProvider final : public Runtime::DI::IStartable {
public:
    ~StoreTutorialScreenProvider() override {
        // Clears the slot only while it still holds this object's own provider; one set by others
        // stays.
        if (m_provider && ::ServiceLocator<ITutorialScreenProvider>::Service() == m_provider)
            ::ServiceLocator<ITutorialScreenProvider>::SetService(nullptr);
    }
    void Start() override {
        // A provider already there wins, and m_provider stays null.
        if (::ServiceLocator<ITutorialScreenProvider>::Service()) return;
        m_provider = std::make_shared<StandInTutorialScreenProvider>();
        ::ServiceLocator<ITutorialScreenProvider>::SetService(m_provider);
    }

private:
    std::shared_ptr<ITutorialScreenProvider> m_provider;
};

}  // namespace

void TutorialScreenStandInInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.RegisterEntryPoint<StoreTutorialScreenProvider>();
}

}  // namespace Brask::Tezra::StartScreen
