/*
 * Turns a lift dial one floor at a time and writes the numbers on it. A step rotates the centre
 * and scrolls the background, then raises the active floor, redraws the labels and resets the
 * rotation. Redraws depend on the active floor and the configuration given to Init. While the
 * jackpot disco is on, Update moves the same background at random moments. Sound requests go out
 * through an event manager that is looked up when first needed.
 */
#include "tower_of_fortune/widgets/ElevatorFloorIndicator.h"

#include <algorithm>
#include <string>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/Texture.h"
#include "tower_of_fortune/widgets/TowerAudioMessages.h"

namespace Brask::Tezra::RezidEdUrereru {

void ElevatorFloorIndicator::Awake() {
    // Also sends a "JackpotDisco" sound request with `false`, so waking the dial already uses the
    // event manager.
    SetJackpotDiscoActive(false);
    SetGlow(false);
}

void ElevatorFloorIndicator::Update() {
    if (!m_isJackpotFloor) return;
    m_jackpotTimer += Engine::Time::DeltaTime();
    // Waits out a random interval of up to MAX_FLICKER_SECONDS, then jumps to a random horizontal
    // offset and draws the next interval.
    if (m_jackpotTimer < m_jackpotTimerChange) return;
    m_scrollRect = Engine::Rect(Engine::Random::Range(0.0f, 1.0f), 0.0f, 1.0f, 1.0f);
    if (auto* background = m_scrollingBackgroundTexture.Get()) background->SetUvRect(m_scrollRect);
    m_jackpotTimer = 0.0f;
    m_jackpotTimerChange = Engine::Random::Range(0.0f, MAX_FLICKER_SECONDS);
}

void ElevatorFloorIndicator::Init(const RezidEdUrereruConfiguration& config) {
    m_config = config;
    RefreshLabels(0, false);
}

void ElevatorFloorIndicator::SetFloor(int32_t floorNumber) {
    m_activeFloor = floorNumber;
    RefreshLabels(0, false);
}

// Speed lines pair with floors by index. Nothing is redrawn here; the new labels are filled by the
// next Init, SetFloor or step.
void ElevatorFloorIndicator::SetParts(std::vector<Engine::Ref<Engine::GameObject>> floorList,
                                      std::vector<Engine::Ref<Engine::GameObject>> speedLines,
                                      Engine::Ref<Engine::Transform> rotCenter,
                                      Engine::Ref<Engine::Widgets::Texture> scrollingBackground,
                                      Engine::Ref<Engine::GameObject> jackpotPanel,
                                      Engine::Ref<Engine::GameObject> floorButtonGlow) {
    m_floorList = std::move(floorList);
    m_speedLines = std::move(speedLines);
    m_rotCenter = std::move(rotCenter);
    m_scrollingBackgroundTexture = std::move(scrollingBackground);
    m_jackpotPanel = std::move(jackpotPanel);
    m_floorButtonGlow = std::move(floorButtonGlow);
}

// Label i shows the active floor plus i: with active floor 4, the first three read 4, 5 and 6.
void ElevatorFloorIndicator::RefreshLabels(int32_t targetFloor, bool isExtraFloor) {
    for (size_t i = 0; i < m_floorList.size(); ++i) {
        Engine::GameObject* floor = m_floorList[i].Get();
        if (!floor) continue;
        Engine::GameObject* speedLine = i < m_speedLines.size() ? m_speedLines[i].Get() : nullptr;
        auto* label = floor->GetComponent<Engine::Widgets::Label>();
        auto* background = floor->GetComponentInChildren<Engine::Widgets::Sprite>(true);
        auto show = [&](std::string text, bool speedLineShown) {
            if (label) label->SetText(std::move(text));
            if (speedLine) speedLine->SetActive(speedLineShown);
        };
        const int32_t n = m_activeFloor + static_cast<int32_t>(i);
        // The colour is reset first because the floors move along the labels, and this one may
        // have held a jackpot floor at the last redraw.
        if (background) background->SetColor(m_defaultBackgroundColor);
        // An AmountOfFloors of 0 means no upper limit. With 30 floors and active floor 29, the
        // labels read 29 and 30 and the rest stay empty.
        if (!isExtraFloor && m_config.AmountOfFloors != 0 && n > m_config.AmountOfFloors) {
            show("", false);
            continue;
        }
        if (n == 0) {
            show("B", false);
            continue;
        }
        // With the defaults 9 and 5 and target 20, floors 9 to 15 are blanked while 8 and below
        // and 16 to 20 keep their numbers. An ordinary redraw passes target 0, which blanks none
        // of them.
        const bool blank =
            (n >= m_expressEffectFloorsShownAtStart && targetFloor - n >= m_expressEffectFloorsShownAtEnd) ||
            isExtraFloor;
        show(blank ? std::string() : std::to_string(n), blank);
        if (!background) continue;
        // The super jackpot is tested first, so it wins if a floor counts as both. Blanked labels
        // are coloured too.
        if (m_config.IsSuperJackpotFloor(n)) {
            background->SetColor(m_superJackpotBackgroundColor);
        } else if (m_config.IsRegularJackpotFloor(n)) {
            background->SetColor(m_regularJackpotBackgroundColor);
        }
    }
}

void ElevatorFloorIndicator::NextFloor() { StartCoroutine(TransitionToNextFloor(1.0f)); }

Engine::Routine ElevatorFloorIndicator::TransitionToNextFloor(float duration) {
    return Step(duration, std::nullopt, false);
}

Engine::Routine ElevatorFloorIndicator::TransitionToNextFloor(float duration, int32_t targetFloor, bool isExtraFloor) {
    return Step(duration, targetFloor, isExtraFloor);
}

Engine::Routine ElevatorFloorIndicator::Step(float duration, std::optional<int32_t> targetFloor, bool isExtraFloor) {
    SetGlow(true);
    float timer = 0.0f;
    while (timer < duration) {
        // With a linear curve, 0.25 s into a 1 s step gives 6.875 degrees and a scroll of 0.75. A
        // duration of zero or less skips the loop and changes floor at once.
        const float t = std::clamp(duration > 0.0f ? timer / duration : 1.0f, 0.0f, 1.0f);
        const float eased = m_transitionCurve.Evaluate(t);
        if (auto* center = m_rotCenter.Get()) {
            center->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, eased * DEGREES_PER_FLOOR));
        }
        m_scrollRect = Engine::Rect(0.0f, eased * BACKGROUND_SCROLL_PER_FLOOR, 1.0f, 1.0f);
        if (auto* background = m_scrollingBackgroundTexture.Get()) background->SetUvRect(m_scrollRect);
        timer += Engine::Time::DeltaTime();
        co_yield nullptr;
    }
    // Raised before the message and the redraw, so both use the floor just reached.
    ++m_activeFloor;
    Send(RezidEdUrereruABTestAudioActionsEventArgs{m_activeFloor});
    if (targetFloor) {
        RefreshLabels(*targetFloor, isExtraFloor);
    } else {
        RefreshLabels(0, false);
    }
    // The redraw has moved each number on by one label, so the turn is undone in the same frame,
    // with no yield between, to avoid a visible jump.
    if (auto* center = m_rotCenter.Get()) center->SetLocalRotation(Engine::Quaternion::Identity());
    SetGlow(false);
}

void ElevatorFloorIndicator::SetJackpotDiscoActive(bool enable) {
    if (auto* panel = m_jackpotPanel.Get()) panel->SetActive(enable);
    m_isJackpotFloor = enable;
    // The first flicker comes on the first frame after the disco goes on.
    m_jackpotTimer = 0.0f;
    m_jackpotTimerChange = 0.0f;
    // Sent on every call, even when the state does not change.
    Send(RezidEdUrereruAudioActionsEventArgs{"JackpotDisco", enable, 0.0f});
}

void ElevatorFloorIndicator::SetGlow(bool shown) {
    if (auto* glow = m_floorButtonGlow.Get()) glow->SetActive(shown);
}

// If no manager is found the message is dropped, and the next send looks again.
void ElevatorFloorIndicator::Send(const auto& message) {
    if (!m_events) m_events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (m_events) m_events->Send(message);
}

}  // namespace Brask::Tezra::RezidEdUrereru
