#pragma once
// The gamepad key vocabulary of the app shell and the process-wide register of the popups that own
// the keys. The platform's gamepad input sends an OnOutInputEvent on the event bus for each press;
// listeners (IOutInput) ask OutInput whether a popup owns the keys before they act. Declared here,
// below every screen that takes keys; the app shell's listeners (shell/app/GamepadInput.h) and
// the UI's popups use it.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::StartScreen {

// Button b (X 0, Y 1, A 2, B 3, Up 4, Down 5, Left 6, Right 7, Start 8, Select 9, Power 10) and
// kind k (short, long, hold press, release) give 1 + 4b + k; the four plain direction presses follow.
enum class OutInputType : int32_t {
    None = 0,
    InputShortPressX = 1,
    InputLongPressX = 2,
    InputHoldPressX = 3,
    InputPressXUp = 4,
    InputShortPressY = 5,
    InputLongPressY = 6,
    InputHoldPressY = 7,
    InputPressYUp = 8,
    InputShortPressA = 9,
    InputLongPressA = 10,
    InputHoldPressA = 11,
    InputPressAUp = 12,
    InputShortPressB = 13,
    InputLongPressB = 14,
    InputHoldPressB = 15,
    InputPressBUp = 16,
    InputShortPressUp = 17,
    InputLongPressUp = 18,
    InputHoldPressUp = 19,
    InputPressUpUp = 20,
    InputShortPressDown = 21,
    InputLongPressDown = 22,
    InputHoldPressDown = 23,
    InputPressDownUp = 24,
    InputShortPressLeft = 25,
    InputLongPressLeft = 26,
    InputHoldPressLeft = 27,
    InputPressLeftUp = 28,
    InputShortPressRight = 29,
    InputLongPressRight = 30,
    InputHoldPressRight = 31,
    InputPressRightUp = 32,
    InputShortPressStart = 33,
    InputLongPressStart = 34,
    InputHoldPressStart = 35,
    InputPressStartUp = 36,
    InputShortPressSelect = 37,
    InputLongPressSelect = 38,
    InputHoldPressSelect = 39,
    InputPressSelectUp = 40,
    InputShortPressPower = 41,
    InputLongPressPower = 42,
    InputHoldPressPower = 43,
    InputPressPowerUp = 44,
    InputPressUp = 45,
    InputPressDown = 46,
    InputPressLeft = 47,
    InputPressRight = 48,
};
TEZRA_ENUM(OutInputType, None, InputShortPressX, InputLongPressX, InputHoldPressX, InputPressXUp, InputShortPressY,
           InputLongPressY, InputHoldPressY, InputPressYUp, InputShortPressA, InputLongPressA, InputHoldPressA,
           InputPressAUp, InputShortPressB, InputLongPressB, InputHoldPressB, InputPressBUp, InputShortPressUp,
           InputLongPressUp, InputHoldPressUp, InputPressUpUp, InputShortPressDown, InputLongPressDown,
           InputHoldPressDown, InputPressDownUp, InputShortPressLeft, InputLongPressLeft, InputHoldPressLeft,
           InputPressLeftUp, InputShortPressRight, InputLongPressRight, InputHoldPressRight, InputPressRightUp,
           InputShortPressStart, InputLongPressStart, InputHoldPressStart, InputPressStartUp, InputShortPressSelect,
           InputLongPressSelect, InputHoldPressSelect, InputPressSelectUp, InputShortPressPower, InputLongPressPower,
           InputHoldPressPower, InputPressPowerUp, InputPressUp, InputPressDown, InputPressLeft, InputPressRight)

struct OnOutInputEvent {
    OutInputType inputType = OutInputType::None;

    // One shared event per type, made on first use; every call for a type answers the same object.
    static const OnOutInputEvent& CreatePressEvent(OutInputType type);
};

class IOutInput {
public:
    virtual ~IOutInput() = default;
    virtual void OnInputEvent(const OnOutInputEvent& input) = 0;
};

class OutInputState {};

// The register itself is static; the component is made once at start and kept across scenes. It
// leaves the game's language alone: the localisation's start-up shows Simplified Chinese on every
// device.
class OutInput final : public Engine::Behaviour {
public:
    static constexpr const char* ExitPopupName = "ExitApplicationPopup(Clone)";

    // The objects of the popups and screens that own the keys; the newest last. They push their
    // own object when they open and pop the last entry when they close.
    static inline std::vector<Engine::Ref<Engine::GameObject>> PopUpStack;
    // True while the exit popup is open.
    static inline bool isExit = false;

    // False while the exit popup is open or nothing is stacked; else whether the newest entry is
    // alive and is `sceneObject`.
    static bool GetIsPop(const Engine::GameObject* sceneObject);
    // While the exit popup is open: true with no panel. Else drops destroyed entries from the top
    // and answers the live one on top; an emptied stack answers false.
    static bool TryGetOpenedPanel(Engine::GameObject*& panel);
    static bool GetHasOpenedPanel();
    // Some stacked entry is the exit popup.
    static bool isExitShow();
    // Empties the stack except the exit popup's entries, which keep their order.
    static void KeepOnlySelfInStack();
    static void Vibrate(const std::vector<int64_t>& pattern, const std::vector<int32_t>& amplitudes, int32_t repeat);
    // For tests: an empty stack and no exit popup.
    static void ResetForTests();

protected:
    void Start() override;
};

}  // namespace Brask::Tezra::StartScreen
