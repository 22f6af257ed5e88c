#pragma once
// What the UI uses of the remote-control input of the app shell: the stack of
// open panels' objects that routes the remote's buttons, the flag of an open
// exit popup, and the button events. Stand-ins until the start screen and app
// shell subsystem brings its input handler.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/GameObject.h"

namespace Brask::Tezra::StartScreen {

enum class OutInputType : int32_t {
    InputShortPressX = 1,
    InputHoldPressX = 3,
    InputPressXUp = 4,
    InputShortPressY = 5,
    InputHoldPressY = 7,
    InputPressYUp = 8,
    InputShortPressA = 9,
    InputShortPressB = 13,
    InputShortPressUp = 17,
    InputHoldPressUp = 19,
    InputPressUpUp = 20,
    InputShortPressDown = 21,
    InputHoldPressDown = 23,
    InputPressDownUp = 24,
    InputShortPressLeft = 25,
    InputHoldPressLeft = 27,
    InputPressLeftUp = 28,
    InputShortPressRight = 29,
    InputHoldPressRight = 31,
    InputPressRightUp = 32,
    InputPressUp = 45,
    InputPressDown = 46,
    InputPressLeft = 47,
    InputPressRight = 48,
    InputShortPressPower = 41,
    InputHoldPressPower = 43,
};

struct OnOutInputEvent {
    OutInputType inputType = OutInputType::InputShortPressA;
};

class IOutInput {
public:
    virtual ~IOutInput() = default;
    virtual void OnInputEvent(const OnOutInputEvent& input) = 0;
};

class OutInput {
public:
    OutInput() = delete;
    // Top last.
    static inline std::vector<Engine::Ref<Engine::GameObject>> PopUpStack;
    static inline bool isExit = false;
    // Some panel is open on the stack.
    static bool GetHasOpenedPanel() {
        for (const auto& panel : PopUpStack) {
            if (panel.Get() != nullptr) return true;
        }
        return false;
    }
};

}  // namespace Brask::Tezra::StartScreen
