/*
 * Writes an amount and its maximum as one text on a label and switches the owning object on or
 * off. A missing label is logged, and the object is activated all the same.
 */
#include "bootstrap/commons/helpers/CappedCounterLabel.h"

#include "bootstrap/commons/logging/KXDebug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Commons::UI {

void CappedCounterLabel::SetLabel(Engine::Widgets::Label* label) { m_label = label; }

void CappedCounterLabel::Show(int32_t currentAmount, int32_t maxAmount) {
    // Only a strictly larger amount is reported: 5 of 5 is quiet, 6 of 5 logs an error and still
    // reads "6/5".
    if (currentAmount > maxAmount) {
        Logging::KXDebug::LogError(
            Runtime::Format("Show called with current amount = {0} and max amount = {1}", currentAmount, maxAmount));
    }
    if (Engine::Widgets::Label* label = m_label.Get()) {
        label->SetText(Runtime::Format("{0}/{1}", currentAmount, maxAmount));
    } else {
        Logging::KXDebug::LogError("[CappedCounterLabel] has no label to show " +
                                   Runtime::Format("{0}/{1}", currentAmount, maxAmount));
    }
    GameObject()->SetActive(true);
}

void CappedCounterLabel::Hide() { GameObject()->SetActive(false); }

}  // namespace Brask::Tezra::Commons::UI
