#pragma once
// The popup after a bootcamp run that tells how many eagle coins the cleared rooms earned, with
// the coin-rush note when a coin rush multiplied them. On showing it reports the coins as an
// inventory change, then counts the eagle-coin bar up from what the player had before to the
// backend's total. The post-run handler lets it stand, plays its hide animation and closes it.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "game/ports/events/PostRunEventServices.h"
#include "runtime/tasks/Task.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace Engine {
class GameObject;
class PlayTween;
class Transform;
}  // namespace Engine
namespace Engine::Widgets {
class Label;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::UI {
class IFullScreenPopupStack;
}
namespace Brask::Tezra::UI::Components {
class IAnimatedInventoryBarPresenter;
}
namespace Runtime {
class CancellationToken;
}

namespace Brask::Tezra::Events::Bootcamp {

class GUIBootcampRoomRewardPopup : public UI::GUIFullscreenPopup {
public:
    static constexpr const char* TemplatePath = "UI/Events/GUIBootcampRoomRewardPopup";
    static constexpr const char* COIN_RUSH_LOCA_KEY = "AQB-Coin-Craze-Event-SubHeader2";
    static constexpr const char* ROOMS_LOCA_KEY = "AQB-Room-Reward";
    static constexpr const char* EAGLE_COIN_RESOURCE = "EagleCoin";
    static constexpr float BAR_DELAY = 0.5f;
    static constexpr float HIDE_DURATION = 0.5f;

    struct InitContext : UI::GUIFullscreenPopup::InitContextBase {
        InitContext(int32_t roomsCleared, int32_t coinsRewarded, std::optional<int32_t> coinRushMultiplier)
            : InitContextBase(nullptr, false, true),
              RoomsCleared(roomsCleared),
              CoinsRewarded(coinsRewarded),
              CoinRushMultiplier(coinRushMultiplier) {}
        int32_t RoomsCleared;
        int32_t CoinsRewarded;
        std::optional<int32_t> CoinRushMultiplier;
    };

    // Left empty: the process's localisation, the service locator's eagle-coin bar and backend
    // player (no backend: the bar counts up to the coins rewarded).
    struct Services {
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
        std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter> EagleCoinBar;
        std::function<int32_t()> EagleCoins;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    // ArgumentException without a room reward context.
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;
    void Show(std::function<void()> onDone = {}) override;
    void Hide() override;

    static bool ShouldShowCoinRushContent(std::optional<int32_t> multiplier);
    Engine::Routine UpdateCoins();
    Runtime::Task<void> ShowAndUpdateCoinsBarAsync(Runtime::CancellationToken cancellation);
    Engine::Routine HideAnimation();
    static void HideContent(Engine::Transform* transform, float duration);

    float IdleTime() const noexcept { return m_idleTime; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_roomsLabel", s.m_roomsLabel);
        v("m_content", s.m_content);
        v("m_coinRushContent", s.m_coinRushContent);
        v("m_coinRushSubHeader", s.m_coinRushSubHeader);
        v("m_darkenatorFades", s.m_darkenatorFades);
        v("IdleTime", s.m_idleTime);
    }

    Engine::Ref<Engine::Widgets::Label> m_roomsLabel;
    Engine::Ref<Engine::Transform> m_content;
    Engine::Ref<Engine::GameObject> m_coinRushContent;
    Engine::Ref<Engine::Widgets::Label> m_coinRushSubHeader;
    std::vector<Engine::Ref<Engine::PlayTween>> m_darkenatorFades;

private:
    void InitCoinRushContent();

    float m_idleTime = 2.0f;
    std::shared_ptr<InitContext> m_context;
    std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter> m_inventoryBarPresenter;
    Services m_services;
};

// Shows the room reward popup from its template on the full-screen popup stack; none when there
// is no stack or the template cannot be made.
std::shared_ptr<IBootcampRoomRewardPopup> ShowBootcampRoomRewardPopup(UI::IFullScreenPopupStack* stack,
                                                                      int32_t roomsCleared, int32_t coinsRewarded,
                                                                      std::optional<int32_t> coinRushMultiplier);

// Registers the popup's component for its template.
void RegisterBootcampRoomRewardPopupComponents();

}  // namespace Brask::Tezra::Events::Bootcamp
