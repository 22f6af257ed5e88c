#pragma once
// The hand-out step of a new hat (a costume part): the card first when the hat comes from the
// costume chest, then the part unlocks on its bird: equipped when it is the bird's best hat by
// its own power, else announced as a changed costume; a legendary part tells the player's clan;
// a part that completes its basic set plays the slingshot level-up a second later. After a pause
// the bird's best-hat tier panel shows (when the part is that best hat with events counted), and
// the step waits for the player's continue before its outro.
//
// The hand-out screen calls Initialize (a reward of another class raises ArgumentException
// "Reward is not a CostumeReward"), runs Visualize once per frame and sets FastForward on each
// tap. Services left empty come from the service locator; a missing one leaves its part out.
// The routines hold this component by handle and end when it is destroyed. Main thread only.

#include <cstdint>
#include <memory>

#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/PlayTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "rewards/core/IReward.h"
#include "rewards/ui/handout/RewardHandoutVisualizations.h"
#include "ui/ports/costumes/CostumePartId.h"
#include "ui/widgets/GUIFlairBanner.h"

namespace Engine {
class GameObject;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Rewards::Classes {
class CostumeReward;
}
namespace Brask::Tezra::RezidEdUrereru {
class GUIMadnessCard;
}
namespace Brask::Tezra::Costumes {
class CostumeController;
class IEvolutionController;
}  // namespace Brask::Tezra::Costumes
namespace Brask::Tezra::Flock::Birds {
class BirdLocalizationHelper;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::UI {
class IBirdPowerIconSpriteProvider;
}
namespace Brask::Tezra::Social {
class ClanController;
}
namespace Brask::Tezra::BuildYourDeck {
class GUISlingshotLevelupAnimator;
}

namespace Brask::Tezra::Costumes::Visualizations {

class GUICostumeRewardVisualization : public ::Brask::Tezra::Rewards::UI::GUIRewardVisualization {
public:
    // The costume-chest card's scale and how long it shows.
    static Engine::Vector3 CardScale() { return Engine::Vector3(1.8f, 1.8f, 1.0f); }
    static constexpr float kCardSeconds = 0.8f;
    static constexpr float kSlingshotDelaySeconds = 1.0f;

    struct Services {
        std::shared_ptr<GameStates::IEventManager> Events;
        std::shared_ptr<Tezra::Costumes::CostumeController> CostumeController;
        std::shared_ptr<Tezra::Costumes::IEvolutionController> EvolutionController;
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
        std::shared_ptr<Flock::Birds::BirdLocalizationHelper> BirdNames;
        std::shared_ptr<Tezra::UI::IBirdPowerIconSpriteProvider> PowerIcons;
        std::shared_ptr<Social::ClanController> Clans;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    void SetFastForward(bool value) override { m_fastForward = value; }
    bool FastForward() const noexcept { return m_fastForward; }
    void Initialize(Tezra::UI::UIInteractionLayer* layer, ::Brask::Tezra::Rewards::RewardPtr reward,
                    int32_t renderQueue) override;
    Engine::Routine Visualize() override;
    // Yields frames until FastForward; then clears it and stops the counter sound.
    virtual Engine::Routine WaitForInput();

    bool UpgradedSlingshot() const noexcept { return m_upgradedSlingshot; }
    bool ShowingBetterHatTierAnimation() const noexcept { return m_showingBetterHatTierAnimation; }
    const std::shared_ptr<RezidEdUrereru::GUIMadnessCard>& Card() const { return m_card; }

    Engine::Ref<Run::GUIFlairBanner> m_flairBanner;
    Engine::Ref<Engine::ScaleTween> m_introTween;
    Engine::Ref<Engine::Widgets::Label> m_collectLabel;
    Engine::Ref<Engine::Widgets::Label> m_receivedText;
    Engine::Ref<Engine::GameObject> m_birdsContainer;
    Engine::Ref<Engine::AlphaTween> m_slingshotVignetteTweener;
    Engine::Ref<Engine::GameObject> m_hatTierRoot;
    Engine::Ref<Engine::Widgets::Label> m_currentHatTierLabel;
    Engine::Ref<Engine::Widgets::Label> m_hatTier;
    Engine::Ref<Engine::Widgets::Label> m_flockPower;
    Engine::Ref<Engine::Widgets::Sprite> m_flockpowerSprite;
    Engine::Ref<Engine::PlayTween> m_titleTextsTween;
    float m_showFlockBeforeNewTier = 0.5f;
    Engine::Ref<Engine::GameObject> cardParent;
    Engine::Ref<Engine::ScaleTween> cardTween;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_flairBanner", s.m_flairBanner);
        v("m_introTween", s.m_introTween);
        v("m_collectLabel", s.m_collectLabel);
        v("m_receivedText", s.m_receivedText);
        v("m_birdsContainer", s.m_birdsContainer);
        v("m_slingshotVignetteTweener", s.m_slingshotVignetteTweener);
        v("m_hatTierRoot", s.m_hatTierRoot);
        v("m_currentHatTierLabel", s.m_currentHatTierLabel);
        v("m_hatTier", s.m_hatTier);
        v("m_flockPower", s.m_flockPower);
        v("m_flockpowerSprite", s.m_flockpowerSprite);
        v("m_titleTextsTween", s.m_titleTextsTween);
        v("m_showFlockBeforeNewTier", s.m_showFlockBeforeNewTier);
        v("cardParent", s.cardParent);
        v("cardTween", s.cardTween);
    }

private:
    Services Resolved() const;
    Engine::Routine UnlockPart();
    void FillHatTierPanel();
    void ShowHatTierPanel();
    std::string BirdName() const;
    void SendLegendaryHubMessage();

    Services m_services;
    bool m_fastForward = false;
    Engine::Ref<BuildYourDeck::GUISlingshotLevelupAnimator> m_slingshotLevelupAnimator;
    std::shared_ptr<::Brask::Tezra::Rewards::Classes::CostumeReward> m_costumeReward;
    int32_t m_renderQueue = 0;
    CostumePartId m_partId;
    bool m_upgradedSlingshot = false;
    bool m_showingBetterHatTierAnimation = false;
    std::shared_ptr<RezidEdUrereru::GUIMadnessCard> m_card;
    ::Brask::Tezra::Rewards::RewardModels::RewardSource m_rewardSource{};
};

}  // namespace Brask::Tezra::Costumes::Visualizations
