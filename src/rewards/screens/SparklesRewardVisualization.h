#pragma once
// How the handout screen shows a sparkles reward (a season-pass trail for one bird): the bird's
// icon, the header and subheader with the bird's possessive name, a countdown to the end of the
// current season and the pack's icon, until the player continues.
//
// The pack icon is loaded once per visualization: a later sparkles reward on the same object shows
// the icon loaded first. A pack without a configuration leaves the icon empty (an error line); the
// rest is shown.
//
// Localisation, bird names, the season, the UI's time-label presenter factory and the pack icons
// come from the service locator; without the localisation adapter there a new one is made. The
// countdown writes into the TimeLabelView of m_bottonText (over the label on its object).
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Texture.h"
#include "rewards/ui/handout/RewardHandoutVisualizations.h"
#include "ui/components/TimeLabels.h"

namespace Engine {
class Texture2D;
}
namespace Brask::Tezra::Flock {
class SparklesReward;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}

namespace Brask::Tezra::Rewards::Screens {

struct BirdIcon {
    std::string birdId;
    Engine::Ref<Engine::GameObject> icon;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("birdId", s.birdId);
        v("icon", s.icon);
    }
};

class SparklesRewardVisualization final : public KXBehaviour, public UI::IRewardHandoutVisualization {
public:
    static constexpr const char* HeaderLocalizationKey = "SeasonPass-Trail-Title";
    static constexpr const char* SubHeaderLocalizationKey = "SeasonPass-Trail-Subtitle";
    static constexpr const char* BottomLocalizationKey = "SeasonPass-Trail-Message";
    static constexpr const char* MissingPackMessage =
        "Could not find active sparkles blueprint, cannot give a reward that it's currently active on the game";

    void SetFastForward(bool value) override { m_fastForward = value; }
    // InvalidCastException "Reward is not a SparklesReward" for any other reward. Shows the bird's
    // icon and the texts, starts the countdown and the pack icon's load.
    void Initialize(Tezra::UI::UIInteractionLayer* layer, RewardPtr reward, int32_t renderQueue) override;
    // Waits until FastForward.
    Engine::Routine Visualize() override;
    Engine::GameObject* gameObject() override { return GameObject(); }
    bool CanResolve(const IReward& reward) override;
    const std::vector<RewardModels::RewardType>& SupportedRewards() const override { return m_supportedRewards; }
    void SetSupportedRewards(std::vector<RewardModels::RewardType> rewards) override {
        m_supportedRewards = std::move(rewards);
    }
    ::Brask::Tezra::UI::Components::TimeLabelView* TimerView() const { return m_bottonText.Get(); }
    bool FastForward() const { return m_fastForward; }

    std::vector<BirdIcon> m_birdIcons;
    Engine::Ref<Engine::Widgets::Label> m_headerText;
    Engine::Ref<Engine::Widgets::Label> m_subHeaderText;
    Engine::Ref<::Brask::Tezra::UI::Components::TimeLabelView> m_bottonText;
    Engine::Ref<Engine::Widgets::Texture> m_sparklesIcon;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_birdIcons", s.m_birdIcons);
        v("m_headerText", s.m_headerText);
        v("m_subHeaderText", s.m_subHeaderText);
        v("m_bottonText", s.m_bottonText);
        v("m_sparklesIcon", s.m_sparklesIcon);
    }

private:
    Engine::Routine LoadPackIcon(std::string packName);
    void ShowPackIcon();

    bool m_fastForward = false;
    std::vector<RewardModels::RewardType> m_supportedRewards;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::shared_ptr<::Brask::Tezra::UI::Components::TimeLabelPresenter> m_timeLabelPresenter;
    std::shared_ptr<Engine::Texture2D> m_loadedSparklesPackIcon;
};

}  // namespace Brask::Tezra::Rewards::Screens
