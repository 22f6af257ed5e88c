#pragma once
// The popup that tells the player a bird key was found on a saga pickup: a key drops in, tinted
// for a normal or a guest bird key; given the pickup's level it grants the key itself; after a set
// delay of game time, or at the continue button, it leaves: back to the current screen, or to the
// start screen behind the loading screen. Both ways of leaving share one exit, which runs once.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/ports/saga/LevelResources.h"
#include "engine/animation/Animator.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "flock/birds/BirdVisuals.h"
#include "player/sections/saga/ILevelResources.h"
#include "rewards/core/IReward.h"
#include "server/model/rewards/RewardSource.h"
#include "server/model/rewards/RewardType.h"
#include "ui/core/Button.h"
#include "ui/core/GUIFullscreenPopup.h"

class GameStateChangeEventArgs;

namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Player::Ports::Game {
struct LevelPickupEventArgs;
}
namespace Brask::Tezra::UI {
class UIOperation;
}

namespace Brask::Tezra::Flock {

// What the popup reads; each left empty is the service locator's at Init.
struct GetBirdKeyPopupServices {
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
    std::shared_ptr<const Configuration::TweakDataConfiguration> Tweaks;
    std::function<void(const Player::Ports::Game::LevelPickupEventArgs&)> SendPickup;
    std::function<void(const GameStateChangeEventArgs&)> SendStateChange;
    std::function<Rewards::RewardPtr(GameServer::Common::Models::Rewards::RewardType, int32_t,
                                     GameServer::Common::Models::Rewards::RewardSource)>
        CreateReward;
    // Hands the rewards out on their own; the popup does not wait for it.
    std::function<void(Rewards::RewardList, GameServer::Common::Models::Rewards::RewardSource)> GiveRewards;
    // The loading screen (no chapter, not the arena, animated); the callback runs once it is in.
    std::function<void(std::function<void()>)> ShowLoadingScreen;
    std::function<void(const std::string&)> StartPerformanceMeasure;
};

class GUIGetBirdKeyPopup : public UI::GUIFullscreenPopup {
public:
    static constexpr const char* kKeyDropTrigger = "keyDrop";
    static constexpr const char* kGuestHeaderKey = "Guest-Bird-Key2";
    static constexpr const char* kGenericHeaderKey = "Start-Screen-Found-Key-Generic";
    static constexpr const char* kGuestColor = "GuestBird";
    static constexpr const char* kNormalColor = "NormalBird";
    static constexpr const char* kForcedToStartScreenPreference = "Player was forced to start screen";
    static constexpr const char* kPerformanceMeasure = "WorldMap";

    struct InitContext : UI::GUIFullscreenPopup::InitContextBase {
        InitContext() : InitContextBase(nullptr, false, true) {}
        std::optional<Levels::LevelPickup> Pickup;
        std::shared_ptr<Level::ILevelProxy> LevelProxy;
        bool StayAtCurrentState = false;
    };

    void SetServices(GetBirdKeyPopupServices services) { m_services = std::move(services); }
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;
    bool IsGuestBirdKey() const;
    void GiveBirdKeyReward();
    // Starts the exit and answers its operation, so the layer stays busy until it has ended.
    std::shared_ptr<UI::UIOperation> OnContinueButtonPressed();
    bool HasExited() const noexcept { return m_exited; }

    // Set in the editor.
    Engine::Ref<Birds::BirdIdentifierColorChanger> m_keyColorChanger;
    Engine::Ref<Engine::Animator> m_keyAnimator;
    Engine::Ref<UI::GUI::Button> m_continueButton;
    Engine::Ref<Engine::Widgets::Label> m_header;
    float m_delayBeforeGoingToStartScreen = 3.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_keyColorChanger", s.m_keyColorChanger);
        v("m_keyAnimator", s.m_keyAnimator);
        v("m_continueButton", s.m_continueButton);
        v("m_header", s.m_header);
        v("m_delayBeforeGoingToStartScreen", s.m_delayBeforeGoingToStartScreen);
    }

private:
    void Resolve();
    Engine::Routine DelayedExit();
    Engine::Routine ExitFromScreen(std::shared_ptr<UI::AsyncOperation> operation);
    void BackToStartScreen(const std::shared_ptr<UI::AsyncOperation>& operation);

    GetBirdKeyPopupServices m_services;
    std::optional<Levels::LevelPickup> m_pickup;
    std::shared_ptr<Level::ILevelProxy> m_level;
    bool m_stayAtCurrentState = false;
    // An exit has begun; every later one does nothing.
    bool m_exited = false;
};

void RegisterGetBirdKeySceneComponents();

}  // namespace Brask::Tezra::Flock
