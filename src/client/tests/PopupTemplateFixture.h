#pragma once
// A real UI core with the shipped scene components, put in the service locator with an event bus,
// for tests that open popups from their templates; the locator is emptied again afterwards.

#include <memory>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "game/orchestration/events/EventManager.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"

namespace ClientTests {

class PopupTemplateTest : public ClientCommonsTests::FrameTest {
protected:
    PopupTemplateTest() {
        namespace T = Brask::Tezra;
        T::Bootstrap::RegisterSceneComponents();
        T::UI::UI::Initialize();
        ::ServiceLocator<T::GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<T::UI::UICoordinator>::SetService(core->Coordinator());
        core->Initialize();
        ::ServiceLocator<T::UI::UICore>::SetService(core);
        ::ServiceLocator<T::UI::IUICore>::SetService(core);
    }
    ~PopupTemplateTest() override {
        namespace T = Brask::Tezra;
        ::ServiceLocator<T::UI::IUICore>::SetService(nullptr);
        ::ServiceLocator<T::UI::UICore>::SetService(nullptr);
        ::ServiceLocator<T::UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<T::GameStates::IEventManager>::SetService(nullptr);
    }

    std::shared_ptr<Brask::Tezra::GameStates::EventManager> events =
        std::make_shared<Brask::Tezra::GameStates::EventManager>();
    std::shared_ptr<Brask::Tezra::UI::UICore> core =
        std::make_shared<Brask::Tezra::UI::UICore>(std::make_shared<Brask::Tezra::UI::UICoordinator>(), nullptr);
};

}  // namespace ClientTests
