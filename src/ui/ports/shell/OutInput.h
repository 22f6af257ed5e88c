#pragma once
// What the UI uses of the remote-control input of the app shell: the stack of
// open panels' objects that routes the remote's buttons, the flag of an open
// exit popup, and the button events. Stand-ins until the start screen and app
// shell subsystem (19) brings its input handler.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/GameObject.h"

namespace Brask::Tezra::StartScreen {

enum class OutInputType : int32_t {
    InputShortPressA = 9,
    InputShortPressB = 13,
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
};

}  // namespace Brask::Tezra::StartScreen
