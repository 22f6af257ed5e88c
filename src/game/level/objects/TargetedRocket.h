#pragma once
// The targeted rocket's tuning: a minimum, a maximum and a current record, the current one drawn
// between them. The rocket's flight belongs to the level objects of subsystem 11, which fill the
// class in; until then it carries the records.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"

namespace Brask::Tezra::Run {

class TargetedRocket : public KXBehaviour {
public:
    struct Settings {
        float spinOffset = 0.0f;
        float spinAmplX = 5.0f;
        float spinAmplY = 5.0f;
        float spinFreqX = 20.0f;
        float spinFreqY = 20.0f;
        float overshootFactor = 0.0f;
        float distanceFactor = 0.0f;
        float directionLookAhead = 0.02f;
    };

    Settings m_minSettings;
    Settings m_maxSettings;
    Settings m_currentSettings;
};

}  // namespace Brask::Tezra::Run
