#pragma once
// The two flock power change animations with an opening of their own before the flock row plays:
// the pet bird flying in with its old and new multiplier (hatched, levelled up or dead), and the
// slingshot level gained by completing or upgrading a hat set, with its banner and level label.
// Each run builds a fresh row and ends with the row inactive and the darkening faded out; the pet
// bird's visuals are hidden again.
//
// Main thread only; the routines advance on game time.

#include <cstdint>
#include <string>

#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "flock/power/FlockPowerChange.h"
#include "ui/widgets/GUIFlairBanner.h"
#include "ui/widgets/SmallWidgetComponents.h"

namespace Brask::Tezra::BuildYourDeck {

enum class SlingshotUpgradeType : int32_t {
    SetCompleted = 0,
    SetUpgraded = 1,
};

class GUIHatchlingPowerChangeAnimator : public GUIFlockpowerChangeAnimator {
public:
    static constexpr float m_hatchlingTravelDistance = 700.0f;
    static constexpr float kFlyInSeconds = 0.5f;
    static constexpr float kFlyOutSeconds = 0.33f;
    static constexpr float kNumberPunch = 1.5f;
    static constexpr float kNumberPunchSeconds = 0.4f;

    // The pet bird's multiplier changed by `deltaScoreMultiplier` (hatched: the new multiplier;
    // levelled up: the gain; died: minus the fever times the last multiplier) at pet level `level`.
    Engine::Routine PlayHatchlingChangeSequence(int32_t deltaScoreMultiplier, int32_t level);

    // Set in the editor: the pet bird's visuals object (with its visuals handler), the power icon and
    // the celebration.
    Engine::Ref<Engine::GameObject> m_hatchlingVisuals;
    Engine::Ref<Engine::Widgets::Sprite> m_powerSprite;
    Engine::Ref<UI::CelebrateEffect> m_celebrateEffect;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIFlockpowerChangeAnimator::SceneFields(v, s);
        v("m_hatchlingVisuals", s.m_hatchlingVisuals);
        v("m_powerSprite", s.m_powerSprite);
        v("m_celebrateEffect", s.m_celebrateEffect);
    }

    Engine::Vector3 HatchlingStartPosition() const noexcept { return m_hatchlingStartPos; }

protected:
    void Awake() override;

private:
    void PrepareHatchling(int32_t level, int32_t change, bool increase);
    int32_t CurrentMultiplier();
    bool HatchlingGetsFever();

    Engine::Vector3 m_hatchlingStartPos;
};

class GUISlingshotLevelupAnimator : public GUIFlockpowerChangeAnimator {
public:
    static constexpr float SLINGSHOT_ANIM_DURATION = 5.0f;
    static constexpr float SLINGSHOT_PUNCH_TIMING = 2.4f;
    static constexpr int32_t LEVELUP_CHANGE = 1;
    static constexpr const char* SET_COMPLETED_KEY = "Set-Completed-Title";
    static constexpr const char* SET_UPGRADED_KEY = "Hat-Upgrade-Set-Upgraded";
    static constexpr const char* kLevelUpKey = "Slingshot-Level-Up";

    Engine::Routine PlayUpgradeSequence(SlingshotUpgradeType slingshotUpgradeType);
    Engine::Routine HatsetCompleteFlair(SlingshotUpgradeType slingshotUpgradeType);

    // Set in the editor.
    Engine::Ref<Run::GUIFlairBanner> m_flairBanner;
    Engine::Ref<Engine::Widgets::Label> m_levelUpLabel;
    Engine::Ref<Engine::Tweener> m_levelUpLabelTween;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIFlockpowerChangeAnimator::SceneFields(v, s);
        v("m_flairBanner", s.m_flairBanner);
        v("m_levelUpLabel", s.m_levelUpLabel);
        v("m_levelUpLabelTween", s.m_levelUpLabelTween);
    }

private:
    void PrepareSlingshot();
    int32_t SlingshotLevel();
    std::string Localized(const std::string& key);
    void SendSetCompletedAudio(const std::string& eventName);
};

}  // namespace Brask::Tezra::BuildYourDeck
