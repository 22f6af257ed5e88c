#pragma once
// The season pass's reward widgets. RewardWidget shows one reward, its amount and a presentation
// made from a template by the reward's type: a costume, an avatar, a sparkle pack, a black pearl,
// or otherwise a sprite of the season's rewards sprite map under the reward's sprite key (its
// type's name, then "-" and its identifier when it has one). An arena coin boost shows its
// minutes (its description) and the localised "Show-Boost-In-Min" suffix instead of the amount.
//
// The sprite and sparkle presentations load their sprites in the background; the loading ends
// quietly when the widget is destroyed first, and a failed loading is written to the log.
// RewardWidgetEntryFader hides its images when made and fades them in once the sprites are set.
//
// Services come from the service locator: the reward mapper, the locale and localisation, the
// sprite map and season asset providers and the avatar configurations. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/RectTransform.h"
#include "rewards/core/IReward.h"
#include "runtime/tasks/Fwd.h"
#include "server/model/rewards/Reward.h"

namespace Brask::Tezra::Flock::Avatars {
class AvatarWidgetBase;
}

namespace Brask::Tezra::SeasonPass::Rewards::UI::Widgets {

class RewardWidgetEntryFader : public Engine::Behaviour {
public:
    // Sets every image's alpha to 0, keeping its colour.
    void Awake() override;
    // Each image's alpha to 1 over fadeDuration.
    void FadeInImages();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("fadeDuration", s.fadeDuration);
        v("images", s.images);
    }

    float fadeDuration = 0.2f;
    std::vector<Engine::Ref<Engine::UI::Image>> images;
};

class SpriteRewardWidget : public Engine::Behaviour {
public:
    // Loads the rewards sprite map and shows the key's sprite (the animator on exactly when the key
    // has an idle animation); a key without a sprite leaves the widget empty.
    void Initialize(std::string spriteKey);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("image", s.image);
        v("animator", s.animator);
        v("entryFader", s.entryFader);
    }

    Engine::Ref<Engine::UI::Image> image;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<RewardWidgetEntryFader> entryFader;

private:
    Runtime::Task<void> LoadAsync(std::string spriteKey, Runtime::CancellationToken cancellation);
};

class SparkleRewardWidget : public Engine::Behaviour {
public:
    // The pack's icon and the bird's sprite; a bird without a sprite ends the loading with
    // InvalidOperationException "Could not fetch sprite for bird <id>".
    void Initialize(std::string sparkleName, std::string birdId);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("sparkleImage", s.sparkleImage);
        v("birdImage", s.birdImage);
        v("entryFader", s.entryFader);
    }

    Engine::Ref<Engine::UI::Image> sparkleImage;
    Engine::Ref<Engine::UI::Image> birdImage;
    Engine::Ref<RewardWidgetEntryFader> entryFader;

private:
    Runtime::Task<void> LoadAsync(std::string sparkleName, std::string birdId, Runtime::CancellationToken cancellation);
};

class CostumeRewardWidget : public Engine::Behaviour {
public:
    // Shows itself and the hat's name; ArgumentException "Invalid reward type <name>" for a reward
    // that is not a costume or a costume evolution.
    void Initialize(const ::Brask::Tezra::Rewards::IReward& reward);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("birdOffsetEvolutionHat", s.birdOffsetEvolutionHat);
        v("birdParent", s.birdParent);
        v("hatName", s.hatName);
    }

    float birdOffsetEvolutionHat = 0.0f;
    Engine::Ref<Engine::UI::RectTransform> birdParent;
    Engine::Ref<Engine::UI::Text> hatName;
};

class AvatarRewardWidget : public Engine::Behaviour {
public:
    // FormatException for an identifier that is not a 16-bit whole number.
    void Initialize(const std::string& identifier);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("avatarWidget", s.avatarWidget);
    }

    Engine::Ref<Flock::Avatars::AvatarWidgetBase> avatarWidget;
};

class RewardWidget : public Engine::Behaviour {
public:
    static constexpr const char* BOOST_MINUTES_KEY = "Show-Boost-In-Min";

    // Maps the quantity (reward source SeasonPass), shows the amount and makes the presentation.
    void SetReward(const ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardQuantity& rewardQuantity);
    void SetReward(const ::Brask::Tezra::Rewards::RewardPtr& reward);
    // The quest list's form: the child sprite presentation and the amount.
    void SetQuestReward(const ::Brask::Tezra::Rewards::RewardPtr& reward);

    static std::string GetSpriteMapKey(const ::Brask::Tezra::Rewards::IReward& reward);
    // Every graphic under the widget, inactive ones included.
    std::vector<Engine::UI::Graphic*> MaskableGraphics() const;
    Engine::Color TintMultiplier() const { return tintMultiplier; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("rewardAmountLabel", s.rewardAmountLabel);
        v("tintMultiplier", s.tintMultiplier);
        v("avatarRewardWidgetTemplate", s.avatarRewardWidgetTemplate);
        v("costumeRewardWidgetTemplate", s.costumeRewardWidgetTemplate);
        v("blackPearlRewardWidgetTemplate", s.blackPearlRewardWidgetTemplate);
        v("sparkleRewardWidgetTemplate", s.sparkleRewardWidgetTemplate);
        v("spriteRewardWidgetTemplate", s.spriteRewardWidgetTemplate);
    }

    Engine::Ref<Engine::UI::Text> rewardAmountLabel;
    Engine::Color tintMultiplier{0.55f, 0.55f, 0.55f, 1.0f};
    Engine::Ref<Engine::GameObject> avatarRewardWidgetTemplate;
    Engine::Ref<Engine::GameObject> costumeRewardWidgetTemplate;
    Engine::Ref<Engine::GameObject> blackPearlRewardWidgetTemplate;
    Engine::Ref<Engine::GameObject> sparkleRewardWidgetTemplate;
    Engine::Ref<Engine::GameObject> spriteRewardWidgetTemplate;

private:
    void SetAmount(const ::Brask::Tezra::Rewards::IReward& reward);
    Engine::GameObject* CreateChild(const Engine::Ref<Engine::GameObject>& original);
};

// Registers the widgets' scene components under "SeasonPass.<name>".
void RegisterRewardWidgetSceneComponents();

}  // namespace Brask::Tezra::SeasonPass::Rewards::UI::Widgets
