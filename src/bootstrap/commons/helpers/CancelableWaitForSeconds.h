#pragma once
// A wait of unscaled (real) seconds that a frame routine yields and that can be cut short: once
// cancelled it ends at its next check. Main thread only.

#include "engine/routines/CustomYieldInstruction.h"

namespace Brask::Tezra::Commons::YieldInstruction {

class CancelableWaitForSeconds final : public Engine::CustomYieldInstruction {
public:
    // A wait made already cancelled ends at its first check.
    CancelableWaitForSeconds(float secondsToWait, bool isCanceled);

    // Asked once a frame: false once cancelled or once the time is up; otherwise counts the frame's
    // unscaled time and keeps waiting.
    bool KeepWaiting() override;
    void Cancel() noexcept { m_isCanceled = true; }

private:
    float m_secondsToWait;
    float m_elapsedSeconds = 0.0f;
    bool m_isCanceled;
};

}  // namespace Brask::Tezra::Commons::YieldInstruction
