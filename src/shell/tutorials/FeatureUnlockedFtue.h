#pragma once
// The first-time tutorial of a feature that saga progress has just unlocked (the daily challenge, the
// Aquilor bootcamp, clans), played on that feature's start-screen button: the button is lifted above
// the overlay, its lock animation plays and it unlocks; with forced tutorials the screen darkens, a
// hand points at the button, the advisor explains the feature and only a press of that button ends
// the tutorial. Without a button provider, for another feature, or when the button is inactive or
// carries no view, nothing is shown and ShowFtue completes at once.
//
// The tutorial's overlay and interaction lock are given back on every exit, also when a step fails
// or the overlay's scene goes; the button's render queue goes back to 0 as well.
//
// Main thread only; the waits are delays on the engine's unscaled clock.

#include <cstdint>
#include <memory>
#include <string>

#include "costumes/ftue/FtueStepExecutor.h"
#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "player/document/FeatureUnlock.h"
#include "runtime/tasks/Task.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Player {
class FeatureUnlockConfiguration;
}
namespace Brask::Tezra::StartScreen {
class GUIButtonLock;
class IStartScreenButtonProvider;
}  // namespace Brask::Tezra::StartScreen
namespace Brask::Tezra::UI {
class SetRenderQueue;
namespace GUI {
class Button;
}
}  // namespace Brask::Tezra::UI

namespace FeatureUnlocked::FTUE {

using Feature = ::Brask::Tezra::FeatureUnlock::FeatureUnlock;

// On a start-screen feature button: where the hand points and the parts the tutorial drives.
class FeatureUnlockedFtueView : public Engine::Behaviour {
public:
    float PointerRotation() const noexcept { return m_pointerRotation; }
    Engine::Vector3 PointerScale() const noexcept { return m_pointerScale; }
    Engine::Transform* PointerLocation() const { return m_pointerLocation.Get(); }
    ::Brask::Tezra::UI::GUI::Button* Button() const { return m_button.Get(); }
    ::Brask::Tezra::StartScreen::GUIButtonLock* ButtonLock() const { return m_buttonLock.Get(); }
    ::Brask::Tezra::UI::SetRenderQueue* SetRenderQueue() const { return m_setRenderQueue.Get(); }

    struct Parts {
        float pointerRotation = 0.0f;
        Engine::Vector3 pointerScale{1.0f, 1.0f, 1.0f};
        Engine::Transform* pointerLocation = nullptr;
        ::Brask::Tezra::UI::GUI::Button* button = nullptr;
        ::Brask::Tezra::StartScreen::GUIButtonLock* buttonLock = nullptr;
        ::Brask::Tezra::UI::SetRenderQueue* setRenderQueue = nullptr;
    };
    void Wire(const Parts& parts);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_pointerRotation", s.m_pointerRotation);
        v("m_pointerScale", s.m_pointerScale);
        v("m_pointerLocation", s.m_pointerLocation);
        v("m_button", s.m_button);
        v("m_buttonLock", s.m_buttonLock);
        v("m_setRenderQueue", s.m_setRenderQueue);
    }

private:
    float m_pointerRotation = 0.0f;
    Engine::Vector3 m_pointerScale{1.0f, 1.0f, 1.0f};
    Engine::Ref<Engine::Transform> m_pointerLocation;
    Engine::Ref<::Brask::Tezra::UI::GUI::Button> m_button;
    Engine::Ref<::Brask::Tezra::StartScreen::GUIButtonLock> m_buttonLock;
    Engine::Ref<::Brask::Tezra::UI::SetRenderQueue> m_setRenderQueue;
};

class FeatureUnlockedFtueViewProvider {
public:
    explicit FeatureUnlockedFtueViewProvider(
        std::shared_ptr<::Brask::Tezra::StartScreen::IStartScreenButtonProvider> startScreenButtonProvider);

    // Null without a provider, for an inactive button or one without the view.
    FeatureUnlockedFtueView* Get(Feature feature) const;
    // Null without a provider; an unsupported feature logs "This feature unlock type is not supported {0}".
    Engine::GameObject* GetButton(Feature feature) const;

private:
    std::shared_ptr<::Brask::Tezra::StartScreen::IStartScreenButtonProvider> m_startScreenButtonProvider;
};

// One step of the tutorial on one button.
class FeatureUnlockedFtueStep final : public ::Brask::Tezra::Costumes::Ftue::IFtueStep {
public:
    static constexpr float DARKENATOR_ALPHA_VALUE = 0.6f;
    static constexpr int32_t BUTTON_RENDER_QUEUE = 6000;
    static constexpr int32_t ANIMATION_DELAY_LOCK = 460;     // milliseconds
    static constexpr int32_t ANIMATION_DELAY_UNLOCK = 4000;  // milliseconds

    FeatureUnlockedFtueStep(std::string message, FeatureUnlockedFtueView* view, bool forcedFtueEnabled);
    Runtime::Task<void> Execute(Engine::Ref<::Brask::Tezra::UI::Tutorial::TutorialToolkit> toolkit) override;

private:
    std::string m_message;
    Engine::Ref<FeatureUnlockedFtueView> m_view;
    bool m_forcedFtueEnabled;
};

class FeatureUnlockFtueHandler {
public:
    using ToolkitFactory = ::Brask::Tezra::Costumes::Ftue::FtueStepExecutor::ToolkitFactory;

    // `localization` null: texts are their keys.
    FeatureUnlockFtueHandler(
        std::shared_ptr<FeatureUnlockedFtueViewProvider> viewProvider,
        std::shared_ptr<::Brask::Tezra::Frameworks::Localization::ILocalizationAdapter> localization,
        bool forcedFtueEnabled, ToolkitFactory createToolkit = {});

    // Completes when the tutorial is over, at once when there is nothing to show; faults when a step
    // fails (its overlay and lock given back first). The handler may go before the task ends.
    Runtime::Task<void> ShowFtue(Feature feature);
    // The localised message of the feature; empty for a feature without one.
    std::string GetMessage(Feature feature) const;
    bool ForcedFtueEnabled() const noexcept { return m_forcedFtueEnabled; }

private:
    std::shared_ptr<FeatureUnlockedFtueViewProvider> m_viewProvider;
    std::shared_ptr<::Brask::Tezra::Frameworks::Localization::ILocalizationAdapter> m_localizationAdapter;
    bool m_forcedFtueEnabled;
    ToolkitFactory m_createToolkit;
};

class FeatureUnlockFtueHandlerFactory {
public:
    using ConfigurationProvider = ::Brask::Tezra::Commons::Configuration::IConfigurationDataProvider<
        ::Brask::Tezra::Player::FeatureUnlockConfiguration>;

    // `configuration` and `localization` null: the registered game data's and the application's
    // (without game data the tutorial is not forced).
    explicit FeatureUnlockFtueHandlerFactory(
        std::shared_ptr<::Brask::Tezra::StartScreen::IStartScreenButtonProvider> startScreenButtonProvider,
        std::shared_ptr<ConfigurationProvider> configuration = nullptr,
        std::shared_ptr<::Brask::Tezra::Frameworks::Localization::ILocalizationAdapter> localization = nullptr,
        FeatureUnlockFtueHandler::ToolkitFactory createToolkit = {});

    std::shared_ptr<FeatureUnlockFtueHandler> Create();

private:
    std::shared_ptr<::Brask::Tezra::StartScreen::IStartScreenButtonProvider> m_startScreenButtonProvider;
    std::shared_ptr<ConfigurationProvider> m_configuration;
    std::shared_ptr<::Brask::Tezra::Frameworks::Localization::ILocalizationAdapter> m_localization;
    FeatureUnlockFtueHandler::ToolkitFactory m_createToolkit;
};

}  // namespace FeatureUnlocked::FTUE
