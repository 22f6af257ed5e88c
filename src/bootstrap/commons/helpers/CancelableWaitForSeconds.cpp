/*
 * Adds up unscaled frame time, one check at a time, until the wait is over or cancelled.
 */
#include "bootstrap/commons/helpers/CancelableWaitForSeconds.h"

#include "engine/Time.h"

namespace Brask::Tezra::Commons::YieldInstruction {

CancelableWaitForSeconds::CancelableWaitForSeconds(float secondsToWait, bool isCanceled)
    : m_secondsToWait(secondsToWait), m_isCanceled(isCanceled) {}

bool CancelableWaitForSeconds::KeepWaiting() {
    // Tested before this frame's time is added: a wait of 0 ends at the first check, and the check
    // that reaches the total still returns true.
    if (m_isCanceled || m_elapsedSeconds >= m_secondsToWait) return false;
    m_elapsedSeconds += Engine::Time::UnscaledDeltaTime();
    return true;
}

}  // namespace Brask::Tezra::Commons::YieldInstruction
