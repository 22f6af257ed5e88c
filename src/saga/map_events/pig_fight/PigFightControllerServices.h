#pragma once
// What the map and the pig fight's info popup use of the pig fight event's controller, and what the
// quest controller and the popup report to the event's analytics. The event implements them.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "runtime/time/DateTime.h"

namespace Engine {
class GameObject;
}
namespace Engine::Widgets {
class Sprite;
}

namespace Brask::Tezra::Saga {

namespace PigFight {
struct EventGoalEntryStats;
}

class IPigFightController {
public:
    virtual ~IPigFightController() = default;
    // True while the event is active and the level is below the last unlocked one (completed);
    // `restrictionMessage` is then the advisor's text. Level numbers are total level numbers.
    virtual bool LevelRestrictedByEvent(int32_t levelNumber, int32_t lastUnlockedLevel,
                                        std::string& restrictionMessage) = 0;
};

// What the info popup's countdown reads of the controller.
class IPigFightEventTimer {
public:
    virtual ~IPigFightEventTimer() = default;
    // The event's activation time plus the active template's duration (server time).
    virtual Runtime::DateTime EventEndTime() = 0;
};

namespace PigFight {

class IPigFightAnalytics {
public:
    virtual ~IPigFightAnalytics() = default;
    // "map_event_goal_progress"; `goalEntry` is none when the quest had been completed already.
    virtual void LogEventGoalProgress(int32_t eventId, int32_t currentPlayerLevel,
                                      const std::optional<EventGoalEntryStats>& goalEntry) = 0;
    // "popup_shown" with context "PigFight" and entry point "Saga".
    virtual void LogInfoPopupShown() = 0;
    // "popup_closed" with the same and the status ("Closed", "Success").
    virtual void LogInfoPopupClosed(const std::string& popupStatus) = 0;
};

// One reward row of the info popup's strip: its reward container under the reward parent, its
// number, and its completed look (the background at half brightness, the diamond fill and the
// check mark shown).
class EventPopupRewardItem : public KXBehaviour {
public:
    // Destroys the container held before and takes this one (null: none).
    void Initialize(Engine::GameObject* rewardContainer, const std::string& numberText, bool isCompleted);
    void SetCompletion(bool isCompleted);
    bool IsCompleted() const noexcept { return m_isCompleted; }
    Engine::GameObject* Reward() const { return m_reward.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_rewardBG", s.m_rewardBG);
        v("m_rewardParent", s.m_rewardParent);
        v("m_questNumber", s.m_questNumber);
        v("m_diamondFill", s.m_diamondFill);
        v("m_checkMark", s.m_checkMark);
    }

    Engine::Ref<Engine::Widgets::Sprite> m_rewardBG;
    Engine::Ref<Engine::Transform> m_rewardParent;
    Engine::Ref<Engine::Widgets::Label> m_questNumber;
    Engine::Ref<Engine::GameObject> m_diamondFill;
    Engine::Ref<Engine::GameObject> m_checkMark;

private:
    Engine::Ref<Engine::GameObject> m_reward;
    bool m_isCompleted = false;
};

}  // namespace PigFight

}  // namespace Brask::Tezra::Saga
