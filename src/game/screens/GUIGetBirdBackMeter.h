#pragma once
// The get-bird-back meter of the run HUD and the card it gives back. A
// stand-in until the in-run screens build the meter's art: it keeps the
// calls the score panels make.

#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"

namespace Brask::Tezra::Run {

class GUIGetBirdBackCard : public KXBehaviour {};

class GUIGetBirdBackMeter : public KXBehaviour {
public:
    virtual void Init(GUIGetBirdBackCard* card, const std::string& birdId) {
        m_card = card;
        m_birdId = birdId;
        m_initialized = true;
    }
    virtual void UpdateProgress(float fraction, bool runStarting) {
        m_fraction = fraction;
        m_runStarting = runStarting;
    }
    virtual void End() { m_initialized = false; }

    bool IsInitialized() const noexcept { return m_initialized; }
    GUIGetBirdBackCard* Card() const noexcept { return m_card; }
    const std::string& BirdId() const noexcept { return m_birdId; }
    float Fraction() const noexcept { return m_fraction; }
    bool RunStarting() const noexcept { return m_runStarting; }

private:
    GUIGetBirdBackCard* m_card = nullptr;
    std::string m_birdId;
    float m_fraction = 0.0f;
    bool m_runStarting = false;
    bool m_initialized = false;
};

}  // namespace Brask::Tezra::Run
