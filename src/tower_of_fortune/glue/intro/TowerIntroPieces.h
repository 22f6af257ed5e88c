#pragma once
// Small pieces of the tower screen's introduction: the intro panel, the floor the tutorial intro
// promises the best reward on, the floor decoration of a hat event, the intro's figures, and the
// widget that lays out the current jackpot egg's rewards in one of its prepared layouts.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/core/IReward.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocale;
}
namespace Brask::Tezra::Rewards::UI {
class IRewardArtFactory;
}

namespace Brask::Tezra::RezidEdUrereru {

struct RezidEdUrereruTutorialConfiguration;

class RezidEdUrereruIntroPopup : public KXBehaviour {
public:
    void SetActive(bool active);
    void SetInfoContent(bool active);

    void SetInfoContentObject(Engine::GameObject* content) { infoContent = Engine::Ref<Engine::GameObject>(content); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("infoContent", s.infoContent);
    }

private:
    Engine::Ref<Engine::GameObject> infoContent;
};

// The tutorial intro's label: the first floor of GiveBestRewardOnFloors, 20 without one.
struct TofTutorialIntroText {
    static constexpr int32_t DEFAULT_FLOOR = 20;
    static int32_t TutorialFloor(const RezidEdUrereruTutorialConfiguration& configuration);
    // `text` with the floor in place of {0}.
    static std::string Format(const std::string& text, const RezidEdUrereruTutorialConfiguration& configuration);
};

class TofIntroFloorDecoration : public KXBehaviour {
public:
    // The decoration shows exactly when the hat event has no more drop entries than the limit.
    void UpdateDecorationActivation(int32_t dropInfoCount);

    void SetDecoration(Engine::GameObject* decoration) {
        m_infoEventDecoration = Engine::Ref<Engine::GameObject>(decoration);
    }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_maxActiveFloorsForInfoEventDecoration", s.m_maxActiveFloorsForInfoEventDecoration);
        v("m_infoEventDecoration", s.m_infoEventDecoration);
    }

    int32_t m_maxActiveFloorsForInfoEventDecoration = 5;

private:
    Engine::Ref<Engine::GameObject> m_infoEventDecoration;
};

// One figure of the intro: a bird in a hat set, standing at a place of the hat set's line-up.
struct RezidEdUrereruIntroMannequinData {
    std::string birdId;
    std::string hatSetId;
    int32_t lineUpPosition = 0;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("birdId", s.birdId);
        v("hatSetId", s.hatSetId);
        v("lineUpPosition", s.lineUpPosition);
    }
};

// The intro's figures. For a hat event each figure must have its place in the hat set's line-up;
// a figure without one is logged and left as it is.
class TofIntroMannequinInitializer {
public:
    // The line-up places the hat set's configuration defines (the costume loader's), in its order.
    using LineUpPositions = std::function<std::vector<int32_t>(const std::string& hatSetId)>;

    // ArgumentNullException without the line-up lookup.
    TofIntroMannequinInitializer(std::vector<RezidEdUrereruIntroMannequinData> mannequins,
                                 LineUpPositions lineUpPositions);

    // The plain intro's figures keep the layout's look.
    void InitializeMannequins() {}
    void InitializeMannequinsForHatEvent(const std::string& hatSetId);

private:
    std::vector<RezidEdUrereruIntroMannequinData> m_introMannequinData;
    LineUpPositions m_lineUpPositions;
};

class JackpotEggRewardsLayoutWidget : public KXBehaviour {
public:
    static constexpr int32_t MIN_AMOUNT_OF_REWARDS_ON_JACKPOT_TO_SHOW_TEXTS = 4;

    struct Layout {
        std::vector<Engine::Ref<Engine::Transform>> positions;

        template <class V, class Self>
        static void SceneFields(V& v, Self& s) {
            v("positions", s.positions);
        }
    };

    // The art maker and locale; the service locator's when none is set.
    void SetArtServices(std::shared_ptr<Rewards::UI::IRewardArtFactory> artFactory,
                        std::shared_ptr<Frameworks::Localization::ILocale> locale);

    // The layout of the reward count (the last one for more rewards than layouts), its positions
    // filled in order. No rewards or no layouts: the texts are hidden and nothing is placed.
    void SetJackpotEggContent(const std::vector<Rewards::RewardPtr>& currentJackpotEggRewards);
    // Every text shows exactly when the layout index is below 4.
    void SetJackpotEggRewardTexts(int32_t jackpotRewardIndex);
    void CreateRewardArt(const std::vector<Rewards::RewardPtr>& rewards, int32_t i, const Layout& layout);

    std::vector<Engine::Ref<Engine::Widgets::Label>> jackpotRewardLayoutTexts;
    std::vector<Layout> jackpotRewardLayouts;
    Engine::Color jackpotRewardTextColor = Engine::Color::White();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("jackpotRewardLayoutTexts", s.jackpotRewardLayoutTexts);
        v("jackpotRewardLayouts", s.jackpotRewardLayouts);
        v("jackpotRewardTextColor", s.jackpotRewardTextColor);
    }

private:
    std::shared_ptr<Rewards::UI::IRewardArtFactory> m_artFactory;
    std::shared_ptr<Frameworks::Localization::ILocale> m_locale;
};

}  // namespace Brask::Tezra::RezidEdUrereru
