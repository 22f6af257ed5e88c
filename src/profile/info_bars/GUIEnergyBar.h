#pragma once
// The lives bar of the player info panel: a row of hearts, the next-life or
// infinite-energy timer text and a get-more button that opens the
// out-of-energy popup. The get-more button shows exactly at energy 0 while no
// screen that offers refills itself holds the flag; it is recomputed only by
// Init, the flag setter and the infinite-hearts preparation, not when energy
// changes. The next-life text shows hours, minutes and seconds of the span
// (days are dropped). The heart animations are one-frame waits.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Collider.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "player/account/ports/progression/FeatsPorts.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "profile/info_bars/GUIInfoBar.h"
#include "rewards/ports/profile/EnergyBar.h"
#include "rewards/ports/profile/EnergyTickEvents.h"
#include "runtime/time/TimeSpan.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}

namespace Brask::Tezra::Profile::InfoBars {

using EnergyType = Player::Ports::Game::EnergyType;

// The hearts shown refilled, and a heart's loss animated.
struct LivesUpdatedVisuallyEventArgs {};
struct LifeLostAnimationEventArgs {};

class GUIEnergyBar final : public GUIInfoBar,
                           public Profile::IEnergyBarView,
                           public IEnergyBar,
                           public ::Code::GUI::PlayerInfoBar::IGUIEnergyBar {
public:
    struct Services {
        std::function<int32_t()> currentEnergy;
        std::function<int32_t()> maxEnergy;
        // The daily challenge's own energy and its maximum.
        std::function<int32_t()> currentDailyChallengeEnergy;
        std::function<int32_t()> maxDailyChallengeEnergy;
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization;
        // Opens the out-of-energy popup of the kind (the regular one with the director's
        // free-refill flag, the daily challenge's without a free refill).
        std::function<void(EnergyType kind)> openOutOfEnergyPopup;
        // Init binds the get-more button on its global layer.
        std::shared_ptr<UI::UICoordinator> coordinator;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    struct Parts {
        Engine::Widgets::Label* timeLeftTitleLabel = nullptr;
        Engine::Widgets::Label* timeLeftCounterLabel = nullptr;
        Engine::GameObject* timeLeftContainer = nullptr;
        std::vector<Engine::Widgets::Sprite*> heartSprites;
        Engine::BoxCollider* getMoreButtonCollider = nullptr;
        Engine::GameObject* infiniteHeartObject = nullptr;
        Engine::GameObject* infiniteHeartFx = nullptr;
        // The daily challenge's (purple) row and time-left objects, and the holders of both rows.
        Engine::Widgets::Label* dailyChallengeTimeLeftTitleLabel = nullptr;
        Engine::Widgets::Label* dailyChallengeTimeLeftCounterLabel = nullptr;
        Engine::GameObject* dailyChallengeTimeLeftContainer = nullptr;
        std::vector<Engine::Widgets::Sprite*> purpleHeartSprites;
        Engine::GameObject* heartContainer = nullptr;
        Engine::GameObject* purpleHeartContainer = nullptr;
    };
    void ConfigureParts(const Parts& parts);

    void Init(std::shared_ptr<UI::UIInteractionLayer> layer) override;
    void SetEnergyType(EnergyType type);
    EnergyType GetEnergyType() const noexcept { return m_energyType; }
    void SetGetMoreButtonActiveFlag(bool flag);
    int32_t GetCurrentEnergy() const;
    // Width m_maxLives × 42 + 30, centred at minus half the width.
    void UpdateButtonSize();
    Engine::Routine LoseOneLife();
    // Asks for one free life of the bar's kind.
    void GoGetALife();
    // Called by the get-more button: opens the out-of-energy popup of the bar's kind and answers
    // a finished operation, so the button's layer is not held.
    std::shared_ptr<UI::UIOperation> OnGetMoreButtonPressed();

    // The infinite-hearts reward: hearts below `energyBeforeInfinite` white, the rest lost.
    void PrepareForInfiniteEnergyAnimation(int32_t energyBeforeInfinite);
    Engine::Routine PlayInfiniteEnergyAnimation(std::function<bool()> waitCondition) override;
    void ShowInfiniteEnergyVisualsWithoutAnimations() {}

    // IEnergyBar, as the infinite-hearts visualisation drives it.
    void PrepareInfiniteEnergyAnimation(int32_t heartsBefore) override {
        PrepareForInfiniteEnergyAnimation(heartsBefore);
    }
    void ShowInfiniteEnergyLook() override { ShowInfiniteEnergyVisualsWithoutAnimations(); }
    using GUIInfoBar::AddDependency;
    using GUIInfoBar::RemoveDependency;
    void AddDependency(const Engine::Object* dependency, bool animated) override {
        GUIInfoBar::AddDependency(UI::DependencyOwner(dependency), animated);
    }
    void RemoveDependency(const Engine::Object* dependency, bool animated) override {
        GUIInfoBar::RemoveDependency(UI::DependencyOwner(dependency), animated);
    }
    // Animation events of the heart rows: nothing to do.
    void FillHeartsDuringAnimation() override {}
    void ShowInfiniteLifeFxDuringAnimation() override {}

    bool GetMoreButtonActiveFlag() const noexcept { return m_getMoreButtonActiveFlag; }
    bool IsInfiniteEnergyActive() const noexcept { return m_isInfiniteEnergyActive; }
    int32_t MaxLives() const noexcept { return m_maxLives; }
    Engine::Color LostLifeColor() const noexcept { return m_lostLifeColor; }

    // "m:ss" under an hour, else "h:mm:ss"; empty for zero.
    static std::string NextLifeText(Runtime::TimeSpan timeLeft);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIInfoBar::SceneFields(v, s);
        v("m_timeLeftTitleLabel", s.m_timeLeftTitleLabel);
        v("m_timeLeftCounterLabel", s.m_timeLeftCounterLabel);
        v("m_timeLeftContainer", s.m_timeLeftContainer);
        v("m_dailyChallengeTimeLeftTitleLabel", s.m_dailyChallengeTimeLeftTitleLabel);
        v("m_dailyChallengeTimeLeftCounterLabel", s.m_dailyChallengeTimeLeftCounterLabel);
        v("m_dailyChallengeTimeLeftContainer", s.m_dailyChallengeTimeLeftContainer);
        v("m_heartContainer", s.m_heartContainer);
        v("m_purpleHeartContainer", s.m_purpleHeartContainer);
        v("m_heartSprites", s.m_heartSprites);
        v("m_purpleHeartSprites", s.m_purpleHeartSprites);
        v("m_lostLifeColor", s.m_lostLifeColor);
        v("m_getMoreButtonCollider", s.m_getMoreButtonCollider);
        v("m_infiniteHeartObject", s.m_infiniteHeartObject);
        v("m_infiniteHeartFx", s.m_infiniteHeartFx);
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void UpdateGetMoreButton();
    void OnEnergyTimeTick(const Saga::EnergyTimeTickEventArgs& tick);
    void OnInfiniteEnergyTimeTick(const Saga::InfiniteEnergyTimeTickEventArgs& tick);
    void DisableInfiniteEnergyVisuals();
    Engine::Routine OneFrame();
    // The set in use: the regular or the daily challenge objects.
    bool Daily() const noexcept { return m_energyType == EnergyType::DailyChallenge; }
    const std::vector<Engine::Ref<Engine::Widgets::Sprite>>& HeartSprites() const {
        return Daily() ? m_purpleHeartSprites : m_heartSprites;
    }
    Engine::GameObject* TimeLeftContainer() const {
        return (Daily() ? m_dailyChallengeTimeLeftContainer : m_timeLeftContainer).Get();
    }
    Engine::Widgets::Label* TimeLeftCounterLabel() const {
        return (Daily() ? m_dailyChallengeTimeLeftCounterLabel : m_timeLeftCounterLabel).Get();
    }

    Engine::Ref<Engine::Widgets::Label> m_timeLeftTitleLabel;
    Engine::Ref<Engine::Widgets::Label> m_timeLeftCounterLabel;
    Engine::Ref<Engine::GameObject> m_timeLeftContainer;
    std::vector<Engine::Ref<Engine::Widgets::Sprite>> m_heartSprites;
    Engine::Ref<Engine::Widgets::Label> m_dailyChallengeTimeLeftTitleLabel;
    Engine::Ref<Engine::Widgets::Label> m_dailyChallengeTimeLeftCounterLabel;
    Engine::Ref<Engine::GameObject> m_dailyChallengeTimeLeftContainer;
    std::vector<Engine::Ref<Engine::Widgets::Sprite>> m_purpleHeartSprites;
    Engine::Ref<Engine::GameObject> m_heartContainer;
    Engine::Ref<Engine::GameObject> m_purpleHeartContainer;
    Engine::Color m_lostLifeColor = Engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    Engine::Ref<Engine::BoxCollider> m_getMoreButtonCollider;
    Engine::Ref<Engine::GameObject> m_infiniteHeartObject;
    Engine::Ref<Engine::GameObject> m_infiniteHeartFx;
    bool m_getMoreButtonActiveFlag = false;
    bool m_isInfiniteEnergyActive = false;
    int32_t m_maxLives = 0;
    EnergyType m_energyType = EnergyType::Default;
    Services m_services;
    std::weak_ptr<GameStates::IEventManager> m_events;
    uint64_t m_tickKey = 0;
    uint64_t m_infiniteTickKey = 0;
};

}  // namespace Brask::Tezra::Profile::InfoBars
