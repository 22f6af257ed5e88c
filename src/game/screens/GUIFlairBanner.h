#pragma once
// The HUD's flair banner, which shows a short message for a few seconds. A stand-in until the
// in-run screens build the banner's art: it keeps the message shown and waits as the banner does.
//
// Main thread only.

#include <string>
#include <utility>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/routines/Routine.h"
#include "engine/routines/YieldInstruction.h"

namespace Brask::Tezra::Run {

class GUIFlairBanner : public KXBehaviour {
public:
    // Shows the message, then waits `waitForSeconds` of game time and ends; callers wait on it.
    virtual Engine::Routine Show(std::string message, float waitForSeconds) {
        m_message = std::move(message);
        const Engine::WaitForSeconds wait{waitForSeconds};
        co_yield wait;
    }

    const std::string& Message() const noexcept { return m_message; }

private:
    std::string m_message;
};

}  // namespace Brask::Tezra::Run
