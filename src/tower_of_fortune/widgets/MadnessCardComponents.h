#pragma once
// The tower card's scene components: the card itself (`GUIMadnessCardComponent`, the view that
// `MadnessCardPresenter` drives), the apple and the pig-detector labels placed on a front, the
// card as the reward screens see it (`MadnessCardPortAdapter`, the rewards module's
// `GUIMadnessCard`) and the factory that makes cards from the UI configuration's template.
//
// A card's moves and reveal effects run in real time: the component feeds the presenter the
// unscaled frame time. The duplicate-costume wait runs in game time.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Sprite.h"
#include "rewards/ports/tower_of_fortune/GUIMadnessCard.h"
#include "runtime/tasks/Task.h"
#include "tower_of_fortune/widgets/MadnessCard.h"
#include "ui/core/Button.h"
#include "ui/widgets/SmallWidgetComponents.h"

namespace Brask::Tezra::Rewards::UI {
class IRewardArtFactory;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocale;
}

namespace Brask::Tezra::RezidEdUrereru::UI::Card {

inline constexpr const char* PIG_SPOTTED_ART = "PigDetectorCard_Spotted";
inline constexpr const char* DUPLICATE_HAT_MESSAGE = "Duplicate-Hat-Set-Message1";

// "+{0}" beside the main reward.
class GUIAppleOnCard : public KXBehaviour {
public:
    void SetQuantity(int32_t quantity);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_labelQuantity", s.m_labelQuantity);
    }

private:
    Engine::Ref<Engine::Widgets::Label> m_labelQuantity;
};

// The localised "Pig-Detector-Title", then "\nx{0}".
class GUIPigDetectorOnCard : public KXBehaviour {
public:
    void SetQuantity(int32_t quantity);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_labelQuantity", s.m_labelQuantity);
    }

private:
    Engine::Ref<Engine::Widgets::Label> m_labelQuantity;
};

// What a card needs besides its layout. The tap wait defaults to the UI core's.
struct MadnessCardComponentServices {
    MadnessCardServices Card;
    std::shared_ptr<Rewards::UI::IRewardArtFactory> ArtFactory;
    std::shared_ptr<Frameworks::Localization::ILocale> Locale;
    std::function<Runtime::Task<bool>(float timeout, float minWait)> WaitForTap;
};

class GUIMadnessCardComponent : public KXBehaviour, public IMadnessCardView {
public:
    // Before the first move; without it the event bus and the reward art of the service locator
    // are used and costumes show their given rarity.
    void SetServices(MadnessCardComponentServices services);
    MadnessCardPresenter& Presenter();

    Engine::GameObject* ButtonObject() const;
    Engine::GameObject* ButtonA() const { return m_buttonA.Get(); }
    Engine::Transform* RewardArtParent() const { return m_rewardArtParent.Get(); }
    Engine::GameObject* Art() const { return m_art.Get(); }

    void Init(int32_t renderQueue, std::optional<Engine::Color> backsideColor);
    void ResetAndShowBack();
    void SetRenderQueue(int32_t queue);
    void AddToRenderQueue(int32_t addQueue) { SetRenderQueue(m_startingRenderQueue + addQueue); }
    void ScaleUpBack(float scaleMultiplier);
    void ShowFront() { ShowFrontSide(true); }
    void SetDuplicateTextActive(bool active, const std::string& text);
    void ResetArtParentTransform();
    void SwapAnimatedPigForStatic() { SetPigAnimated(false); }

    // The mark of a spotted pig on the front for `duration` seconds of real time.
    Engine::Routine ShowAndAnimatePigDetection(float duration);
    // Flies the art to `target` on the art parent's tween, then removes it and puts the parent back.
    Engine::Routine MoveRewardArtTo(Engine::Transform* target);
    // Shows the duplicate label for `waitTime` seconds of game time, then the replacement's art.
    Engine::Routine ReplaceDuplicateCostume(Rewards::RewardPtr newReward, float waitTime);
    // The same, waiting for a tap (at least `minWaitTime`, at most `maxWaitTime` seconds); answers
    // whether the player tapped.
    Runtime::Task<bool> ReplaceDuplicateCostumeAsync(Rewards::RewardPtr newReward, float minWaitTime,
                                                     float maxWaitTime);

    // IMadnessCardView
    void SetColliderEnabled(bool enabled) override;
    void StartMove(Engine::Transform* target, float duration) override;
    void CaptureScale() override;
    void ShowFrontSide(bool front) override;
    void RemoveArt() override;
    bool PlaceArt(const std::string& path, bool keepAsArt) override;
    void SetPigAnimated(bool animated) override;
    void SetPigDetectorQuantity(int32_t charges) override;
    void SetAppleQuantity(int32_t amount) override;
    void PlaceRewardArt(const Rewards::RewardPtr& reward) override;
    void SetPigBackground() override;
    void SetRarityBackground(int32_t rarityLevel) override;
    void SetEventHighlight(bool playing) override;
    void PlayPlainRevealEffect() override;
    void SetRevealEffectShown(RevealEffect effect, bool shown) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_button", s.m_button);
        v("m_buttonA", s.m_buttonA);
        v("m_rewardArtParent", s.m_rewardArtParent);
        v("m_duplicateLabel", s.m_duplicateLabel);
        v("m_regularFront", s.m_regularFront);
        v("m_bgCardColor", s.m_bgCardColor);
        v("m_back", s.m_back);
        v("m_backWithRandomColour", s.m_backWithRandomColour);
        v("m_panel", s.m_panel);
        v("m_pigColor", s.m_pigColor);
        v("m_defaultColor", s.m_defaultColor);
        v("m_eventRotation", s.m_eventRotation);
        v("m_glowSprite", s.m_glowSprite);
        v("m_backgroundWithRandomColour", s.m_backgroundWithRandomColour);
        v("m_commonEffect", s.m_commonEffect);
        v("m_uncommonEffect", s.m_uncommonEffect);
        v("m_rareEffect", s.m_rareEffect);
        v("m_magicEffect", s.m_magicEffect);
        v("m_epicEffect", s.m_epicEffect);
        v("m_legendaryEffect", s.m_legendaryEffect);
        v("m_renderQueueSetters", s.m_renderQueueSetters);
        v("m_swayTweenRotation", s.m_swayTweenRotation);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    void BackSetActive(bool active);
    Engine::GameObject* Effect(RevealEffect effect) const;
    Engine::GameObject* Instantiate(const std::string& name, Engine::Transform* parent);
    void PlaceRewardArtInFocus(const Rewards::RewardPtr& reward);

    Engine::Ref<Tezra::UI::AnimatedButton> m_button;
    Engine::Ref<Engine::GameObject> m_buttonA;
    Engine::Ref<Engine::Transform> m_rewardArtParent;
    Engine::Ref<Engine::Widgets::Label> m_duplicateLabel;
    Engine::Ref<Engine::GameObject> m_regularFront;
    Engine::Ref<Engine::Widgets::Sprite> m_bgCardColor;
    Engine::Ref<Engine::GameObject> m_back;
    Engine::Ref<Engine::GameObject> m_backWithRandomColour;
    Engine::Ref<Engine::Widgets::Panel> m_panel;
    Engine::Color m_pigColor;
    Engine::Color m_defaultColor;
    Engine::Ref<Engine::Tweener> m_eventRotation;
    Engine::Ref<Engine::Widgets::Sprite> m_glowSprite;
    Engine::Ref<Engine::Widgets::Sprite> m_backgroundWithRandomColour;
    Engine::Ref<Engine::GameObject> m_commonEffect;
    Engine::Ref<Engine::GameObject> m_uncommonEffect;
    Engine::Ref<Engine::GameObject> m_rareEffect;
    Engine::Ref<Engine::GameObject> m_magicEffect;
    Engine::Ref<Engine::GameObject> m_epicEffect;
    Engine::Ref<Engine::GameObject> m_legendaryEffect;
    std::vector<Engine::Ref<Tezra::UI::SetRenderQueue>> m_renderQueueSetters;
    Engine::Ref<Engine::Tweener> m_swayTweenRotation;

    MadnessCardComponentServices m_services;
    std::unique_ptr<MadnessCardPresenter> m_presenter;
    std::shared_ptr<IMadnessCardView> m_selfView;
    Engine::Ref<Engine::GameObject> m_art;
    Engine::Ref<Engine::Transform> m_animatedPig;
    Engine::Ref<Engine::Transform> m_spritePig;
    Engine::Ref<GUIPigDetectorOnCard> m_pigDetector;
    Engine::Ref<GUIAppleOnCard> m_apple;
    int32_t m_startingRenderQueue = 0;
    std::optional<Engine::Color> m_backsideColor;
};

// The card as the gacha, jackpot-egg and costume screens use it. `GameObject()` reads null once
// the card is destroyed, and its routines and tasks then end.
class MadnessCardPortAdapter final : public GUIMadnessCard {
public:
    explicit MadnessCardPortAdapter(GUIMadnessCardComponent* card) : m_card(card) {}

    Engine::GameObject* GameObject() override;
    Engine::GameObject* Button() override;
    Engine::GameObject* ButtonA() override;
    void Init(int32_t renderQueue, std::optional<Engine::Color> backColor) override;
    void CaptureScale() override;
    void ResetAndShowBack() override;
    void ScaleUpBack(float factor) override;
    Engine::Routine Move(Engine::Transform* target, float duration, std::function<void()> flipAction, bool inFocus,
                         GachaCardContent content, GameServer::Common::Models::Rewards::RewardRarity rarity) override;
    Runtime::Task<void> MoveAsync(Engine::Transform* target, float duration, std::function<void()> flipAction,
                                  bool inFocus, GachaCardContent content,
                                  GameServer::Common::Models::Rewards::RewardRarity rarity) override;
    void FlipCardFront() override;
    void ShowFront() override;
    void SpawnCardFrontForReward(int32_t rewardRarity, Rewards::RewardPtr reward, bool inFocus,
                                 const Rewards::RewardDisplayContext& displayContext) override;
    void SetDuplicateTextActive(bool shown, const std::string& text) override;
    void AddToRenderQueue(int32_t delta) override;
    void SetRenderQueue(int32_t renderQueue) override;
    Engine::Routine ReplaceDuplicateCostume(Rewards::RewardPtr replacement, float duration) override;
    Runtime::Task<bool> ReplaceDuplicateCostumeAsync(Rewards::RewardPtr replacement, float minimumWait,
                                                     bool waitForTap) override;
    void HideRevealEffect() override;
    void SetExtraFoodReward(Rewards::RewardPtr food) override;

    // A reward screen's rarity (common 0 to legendary 5) as the card's tier (1 to 6).
    static int32_t TierOf(GameServer::Common::Models::Rewards::RewardRarity rarity);

private:
    Engine::Ref<GUIMadnessCardComponent> m_card;
    // The content of the last move, shown again by FlipCardFront.
    std::optional<GachaCardContent> m_lastContent;
    int32_t m_lastTier = 0;
    bool m_lastInFocus = false;
};

// Cards from the template the UI configuration maps to GUIMadnessCardComponent.
class GUIMadnessCardFactory final : public IGUIMadnessCardFactory {
public:
    explicit GUIMadnessCardFactory(MadnessCardComponentServices services = {}) : m_services(std::move(services)) {}
    std::shared_ptr<GUIMadnessCard> Create(Engine::Transform* parent) override;

private:
    MadnessCardComponentServices m_services;
};

}  // namespace Brask::Tezra::RezidEdUrereru::UI::Card
