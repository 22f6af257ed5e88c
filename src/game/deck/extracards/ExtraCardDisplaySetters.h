#pragma once
// The back of an extra card: the bird's coloured picture on its background, in the regular frame or
// in the rule-breaking frame with its effect. The in-run extra-card animation fills it from a bird
// identifier; the reward screens fill it from an extra-card reward.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/run/CardRuleBreakFX.h"
#include "rewards/ui/RewardDisplay.h"

namespace Brask::Tezra::Cardgame {

struct ExtraCardDisplayEntry {
    std::string BirdIdentifier;
    Engine::Color BackgroundColor;
    Engine::Color BackgroundRayColor;
    std::shared_ptr<Engine::Sprite> Sprite;
};

// Content shared by every card back: the look of each bird.
struct ExtraCardDisplayConfiguration {
    std::vector<ExtraCardDisplayEntry> DisplayEntries;
};

class BaseExtraCardDisplaySetter : public KXBehaviour {
public:
    // The first entry of the bird colours the background and its rays and shows the bird's picture.
    // A bird without an entry logs an error and leaves the back as it is.
    virtual void Init(const std::string& birdIdentifier);

    std::shared_ptr<const ExtraCardDisplayConfiguration> displayConfig;
    Engine::Ref<Engine::Widgets::Sprite> background;
    Engine::Ref<Engine::Widgets::Sprite> backgroundRay;
    // The bird's picture is a 2D sprite, which a sprite renderer draws.
    Engine::Ref<Engine::SpriteRenderer> birdSprite;
    Engine::Ref<Engine::Widgets::Sprite> frame;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        // The configuration is copied with the object; templates do not name it.
        v("displayConfig", s.displayConfig);
        v("background", s.background);
        v("backgroundRay", s.backgroundRay);
        v("birdSprite", s.birdSprite);
        v("frame", s.frame);
    }

protected:
    void ShowFrame(const std::string& spriteName);
};

class ExtraCardDisplaySetter final : public BaseExtraCardDisplaySetter, public Rewards::UI::IRewardDisplaySetter {
public:
    // The back, then the regular frame.
    void Init(const std::string& birdIdentifier) override;
    // An extra-card reward shows its card's bird; any other reward is ignored. The render queue and
    // the context are not used.
    void Init(const Rewards::IReward& reward, int32_t renderQueue,
              const Rewards::RewardDisplayContext& context) override;

    std::string regularFrameSpriteName;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        BaseExtraCardDisplaySetter::SceneFields(v, s);
        v("regularFrameSpriteName", s.regularFrameSpriteName);
    }
};

class RuleBreakingExtraCardDisplaySetter final : public BaseExtraCardDisplaySetter,
                                                 public Rewards::UI::IRewardDisplaySetter {
public:
    // The back, then SetRuleBreaking.
    void Init(const std::string& birdIdentifier) override;
    // A rule-breaking extra-card reward shows its card's bird; any other reward is ignored. The render
    // queue and the context are not used.
    void Init(const Rewards::IReward& reward, int32_t renderQueue,
              const Rewards::RewardDisplayContext& context) override;
    // The rule-breaking frame, and the effect (when there is one) on the anchor with no render queue.
    void SetRuleBreaking();

    Engine::Ref<Engine::Transform> anchor;
    Engine::Ref<Run::CardRuleBreakFX> ruleBreakingFX;
    std::string ruleBreakingFrameSpriteName;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        BaseExtraCardDisplaySetter::SceneFields(v, s);
        v("anchor", s.anchor);
        v("ruleBreakingFX", s.ruleBreakingFX);
        v("ruleBreakingFrameSpriteName", s.ruleBreakingFrameSpriteName);
    }
};

}  // namespace Brask::Tezra::Cardgame
