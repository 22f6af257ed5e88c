#pragma once
// The chest at the end of the rewards track. It is locked until the last tier is reached and then
// idles unlocked, with the tab animator in the unlock pose of the player's pass; the free or the
// premium chest shows after the pass. PlayUnlockAnimation plays the pass's unlock clip on the tab
// animator, sends the unlock sound and waits out the clip.
//
// Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "season_pass/badges/NotificationBadges.h"
#include "engine/ui/canvas/Button.h"
#include "runtime/Event.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::SeasonPass::EndChest {

class SeasonEndChestWidget : public KXBehaviour {
public:
    static constexpr const char* IDLE_ANIMATION = "GachaIdle";
    static constexpr const char* DISABLED_ANIMATION = "SeasonEndChest_Disabled";
    static constexpr const char* PREMIUM_UNLOCKED_ANIMATION = "EndChestVIPUnlocked";
    static constexpr const char* FREE_UNLOCKED_ANIMATION = "EndChestUnlocked";

    // Takes the event bus from the service locator.
    void Awake() override;

    // `chestClicked` may be empty.
    void Initialize(bool hasUnlocked, bool isPremium, std::function<void()> chestClicked,
                    Badges::BadgeResolvers resolvers);
    // Changes which chest shows and which animators later calls address; nothing is replayed.
    void SetChest(bool isPremium);
    void PlayChestAnimation(bool hasUnlocked);
    Engine::Routine PlayUnlockAnimation();
    void SetDescription(bool hasReachedMaxTier);
    void RefreshBadge();
    void SetAsLastSibling();
    Engine::Transform* ChestTransform() const { return chestTransform.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("chestTransform", s.chestTransform);
        v("freeChest", s.freeChest);
        v("premiumChest", s.premiumChest);
        v("freeChestAnimator", s.freeChestAnimator);
        v("premiumChestAnimator", s.premiumChestAnimator);
        v("tabAnimator", s.tabAnimator);
        v("freeCheckUnlockClip", s.freeCheckUnlockClip);
        v("freeCheckUnlockClipLength", s.freeCheckUnlockClipLength);
        v("premiumCheckUnlockClip", s.premiumCheckUnlockClip);
        v("premiumCheckUnlockClipLength", s.premiumCheckUnlockClipLength);
        v("notReachedMaxTierDescription", s.notReachedMaxTierDescription);
        v("reachedMaxTierDescription", s.reachedMaxTierDescription);
        v("chestButton", s.chestButton);
        v("notificationBadges", s.notificationBadges);
    }

    Engine::Ref<Engine::Transform> chestTransform;
    Engine::Ref<Engine::GameObject> freeChest;
    Engine::Ref<Engine::GameObject> premiumChest;
    std::vector<Engine::Ref<Engine::Animator>> freeChestAnimator;
    std::vector<Engine::Ref<Engine::Animator>> premiumChestAnimator;
    Engine::Ref<Engine::Animator> tabAnimator;
    // The unlock clips by their state names, with their lengths in seconds.
    std::string freeCheckUnlockClip;
    float freeCheckUnlockClipLength = 0.0f;
    std::string premiumCheckUnlockClip;
    float premiumCheckUnlockClipLength = 0.0f;
    Engine::Ref<Engine::GameObject> notReachedMaxTierDescription;
    Engine::Ref<Engine::GameObject> reachedMaxTierDescription;
    Engine::Ref<Engine::UI::Button> chestButton;
    std::vector<Engine::Ref<Badges::NotificationBadgeWidget>> notificationBadges;

private:
    void SetChestVisibility();

    const std::vector<Engine::Ref<Engine::Animator>>* m_animators = &freeChestAnimator;
    bool m_isPremium = false;
    Runtime::Connection m_chestClicked;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
};

}  // namespace Brask::Tezra::SeasonPass::EndChest
