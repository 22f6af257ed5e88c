#pragma once
// The loyalty points popup's counting: after a purchase (or a grant) it fills the bar tier by tier
// from the points before the gain to the points now, plays a level-up for every further tier it
// reaches and closes itself.
//
// The start tier is the first whose requirement is above the points before the gain (the last one
// when every requirement is reached); each tier fills towards its requirement, or towards the
// points now when they fall short of it or when the last tier is passed. The counter reads
// "{value}/{requirement}", or the value alone once it runs past the requirement. The view is driven
// one frame at a time by Tick: the real-time waits (1 s before the fill, 0.3 s after a level-up,
// 1 s before closing) are counted in unscaled seconds. With taps enabled the first wait ends on a
// tap, a tap speeds everything up by the speed-up factor, and after a tap the closing wait is
// 0.2 s. Skip jumps to the end of the current fill, level-up or return and sends "Stop".
//
// Without tiers nothing is filled (start and end points stay 0) and the popup closes after its
// waits, never dividing by a zero requirement.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Enum.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::LoyaltyProgram {
class LoyaltyProgramController;
}

namespace Brask::Tezra::LoyaltyProgram::UI {

enum class LoyaltyUIStates : int32_t { None = 0, Progressing = 1, LevelUp = 2, LevelUpReturn = 3 };
TEZRA_ENUM(LoyaltyUIStates, None, Progressing, LevelUp, LevelUpReturn)

class ILoyaltyInfoView {
public:
    static constexpr const char* HeaderKey = "Shop-Bonus-System-BonusPoints";
    static constexpr const char* EarnedKey = "Shop-Bonus-System-Earned";
    static constexpr const char* UnlockTierKey = "Shop-Bonus-System-Unlock-Tier";

    virtual ~ILoyaltyInfoView() = default;
    // The header and the message of the points earned (HeaderKey, EarnedKey).
    virtual void SetPointsGained(int32_t pointsGained) = 0;
    virtual void InitEmblem(int32_t tierIndex, int32_t renderQueue) = 0;
    virtual void SetProgress(float fill) = 0;
    virtual void SetCounter(const std::string& text) = 0;
    virtual void SetAnimatorSpeed(float speed) = 0;
    virtual void SetAnimatorTrigger(const std::string& trigger) = 0;
    virtual void PlayAnimatorState(const std::string& state, float normalizedTime) = 0;
    // The tier-unlocked line (UnlockTierKey with the tier's number), then its look.
    virtual void SetPunchLine(int32_t tierNumber) = 0;
    virtual void SetPunchLineStyle(int32_t letterSpacing, float alpha) = 0;
    virtual void RestartLevelUpParticles() = 0;
    // The popup's closing tween; the popup is gone afterwards.
    virtual void BackAfterTween() = 0;
};

struct LoyaltyInfoSettings {
    // Seconds to fill one tier, of the level-up and of its return.
    float AnimationTime = 1.0f;
    float LevelUpAnimationTime = 1.0f;
    float LevelUpReturnAnimationTime = 0.5f;
    float SpeedUpFactor = 1.5f;
    int32_t RenderQueue = 0;
    // Over normalised time; identity, constant 0 and constant 1 when unset.
    std::function<float(float)> AnimationCurve;
    std::function<float(float)> PunchSpacingCurve;
    std::function<float(float)> PunchAlphaCurve;
};

class LoyaltyInfoPresenter {
public:
    static constexpr float StartWaitSeconds = 1.0f;
    static constexpr float SwitchWaitSeconds = 0.3f;
    static constexpr float EndWaitSeconds = 1.0f;
    static constexpr float EndWaitAfterTapSeconds = 0.2f;
    static constexpr float PunchLineAt = 0.125f;

    // ArgumentNullException for a missing view or controller; the event manager may be null.
    LoyaltyInfoPresenter(std::shared_ptr<ILoyaltyInfoView> view, std::shared_ptr<LoyaltyProgramController> controller,
                         std::shared_ptr<GameStates::IEventManager> eventManager, LoyaltyInfoSettings settings,
                         int32_t pointsGained);

    // One frame of `unscaledDeltaTime` seconds; `tapped`: the player pressed the primary pointer
    // (or tapped the UI) during it. Nothing happens once closed.
    void Tick(float unscaledDeltaTime, bool tapped);
    void Skip();

    LoyaltyUIStates State() const noexcept { return m_state; }
    bool Closed() const noexcept { return m_phase == Phase::Closed; }
    int32_t StartTier() const noexcept { return m_startIndex; }
    int32_t EndTier() const noexcept { return m_endIndex; }
    int32_t EmblemLevel() const noexcept { return m_emblemLevel; }
    float TimeScale() const noexcept { return m_timeScale; }

    // "{value}/{end}", or the value alone when `end` is below `target`.
    static std::string CounterText(int32_t value, int32_t end, int32_t target);

private:
    enum class Phase {
        StartWait,
        Loop,
        LevelUpStart,
        LevelUpAnimation,
        ReturnStart,
        ReturnAnimation,
        SwitchWait,
        EndWait,
        Closed
    };

    int32_t Target() const;
    void Fill(float unscaledDeltaTime);
    void LevelUpFrame(float unscaledDeltaTime);
    void ReturnFrame(float unscaledDeltaTime);
    void Tap();
    void SendBar(bool moving);
    void SendSound(const std::string& name);

    std::shared_ptr<ILoyaltyInfoView> m_view;
    std::shared_ptr<LoyaltyProgramController> m_controller;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    LoyaltyInfoSettings m_settings;
    std::vector<int32_t> m_requirements;
    int32_t m_points = 0;
    bool m_interactive = false;
    bool m_tapped = false;

    LoyaltyUIStates m_state = LoyaltyUIStates::None;
    Phase m_phase = Phase::StartWait;
    float m_wait = 0.0f;
    float m_timeScale = 1.0f;
    float m_currentAnimTime = 0.0f;
    float m_currentLevelUpAnimTime = 0.0f;
    float m_currentLevelUpReturnTime = 0.0f;
    bool m_punchLineSent = false;
    int32_t m_startIndex = 0;
    int32_t m_endIndex = 0;
    int32_t m_emblemLevel = 0;
    float m_startPoints = 0.0f;
    int32_t m_endPoints = 0;
};

}  // namespace Brask::Tezra::LoyaltyProgram::UI
