#pragma once
// The popup that announces a feature unlocked by a saga level's pickup (or by the feature
// unlocker): it shows the feature's look and unlock text, records on the device that this
// feature's unlock was shown, queues the feature's tutorial, waits (3.5 s, or a press that starts
// once it shows, by configuration) and then hides, leaving the player on the map, or takes the
// player back to the start screen behind the loading screen.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "player/document/FeatureUnlock.h"
#include "player/sections/saga/ILevelResources.h"
#include "saga/map/WorldMapPickup.h"
#include "ui/core/GUIFullscreenPopup.h"

class IObjectStore;

namespace Brask::Tezra::Analytics {
class IPerformanceMonitor;
}
namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Level {
class LevelProxy;
}
namespace Brask::Tezra::Player {
class FeatureUnlockConfiguration;
}
namespace Brask::Tezra::UI {
class AsyncOperation;
class IUICore;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Saga {

class FeaturePodLaunchService;
class IFeatureUnlockTutorialController;

// Members left empty are taken from the service locator (the device preferences for the store).
struct FeatureUnlockPopupServices {
    std::shared_ptr<GameStates::IEventManager> Events;
    std::function<std::string(const std::string& key)> Localize;
    std::function<void(const std::string& soundEvent)> PostSound;
    std::shared_ptr<IFeatureUnlockTutorialController> Tutorials;
    std::shared_ptr<::IObjectStore> Preferences;
    std::shared_ptr<const Player::FeatureUnlockConfiguration> FeatureUnlocks;
    std::shared_ptr<const Configuration::TweakDataConfiguration> TweakData;
    std::shared_ptr<FeaturePodLaunchService> FeaturePods;
    std::shared_ptr<Analytics::IPerformanceMonitor> Performance;
    std::shared_ptr<UI::IUICore> UICore;
    // The primary pointer button went down in this frame.
    std::function<bool()> PrimaryPointerDown;

    FeatureUnlockPopupServices Resolved() const;
    std::string Text(const std::string& key) const { return Localize ? Localize(key) : key; }
};

// The unlock label's two parts: the feature name of the label ("{0} {1}" with the unlock
// message), or the whole label text for the daily challenge, and the tower's jackpot text.
struct FeatureUnlockTexts {
    std::string Label;
    std::optional<std::string> JackpotText;
};
FeatureUnlockTexts FeatureUnlockTextsFor(FeatureUnlock::FeatureUnlock feature,
                                         const std::function<std::string(const std::string&)>& localize);

class GUIFeatureUnlockPopup : public UI::GUIFullscreenPopup {
public:
    static constexpr float DefaultDelayUntilReturnToStartScreen = 3.5f;
    static constexpr const char* MeasureName = "WorldMap";

    // No layer of its own, the back button shown, interaction blocked.
    struct InitContext : InitContextBase {
        InitContext() : InitContextBase(nullptr, false, true) {}
        Levels::LevelPickup Pickup;
        std::shared_ptr<Level::LevelProxy> LevelProxy;
    };

    // Replaces the services before Init (tests).
    void SetServices(FeatureUnlockPopupServices services) { m_services = std::move(services); }

    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;
    Engine::Routine ShowFeatureUnlockVisuals(FeatureUnlock::FeatureUnlock type);
    Engine::Routine WaitBeforeClose();
    void BackToStartScreen(std::shared_ptr<UI::AsyncOperation> op);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_unlockLabel", s.m_unlockLabel);
        v("m_featureVisuals", s.m_featureVisuals);
        v("m_rezidEdUrereruJackpotText", s.m_rezidEdUrereruJackpotText);
        v("m_soundId", s.m_soundId);
        v("m_delayUntilReturnToStartScreen", s.m_delayUntilReturnToStartScreen);
    }

    Engine::Ref<Engine::Widgets::Label> m_unlockLabel;
    std::vector<Engine::Ref<FeatureUnlockVisual>> m_featureVisuals;
    Engine::Ref<Engine::Widgets::Label> m_rezidEdUrereruJackpotText;
    std::string m_soundId;
    float m_delayUntilReturnToStartScreen = DefaultDelayUntilReturnToStartScreen;

private:
    bool StaysOnSagaMap(FeatureUnlock::FeatureUnlock type) const;
    // The frame after the popup was shown (the stack shows it right after Init).
    Engine::Routine HideOnceShown();

    FeatureUnlockPopupServices m_services;
    std::shared_ptr<InitContext> m_context;
};

}  // namespace Brask::Tezra::Saga
