#pragma once
// The HUD's bird-power score entry: the bird of a card and its flock-power
// multiplier. A stand-in until the in-run screens build the entry's art; it
// keeps what it was last shown.

#include <cstdint>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"

namespace Brask::Tezra::Run {

class HUDScoreVisualEntryBirdpower : public KXBehaviour {
public:
    virtual void Init(const std::string& identifier, int32_t multiplier) {
        m_identifier = identifier;
        m_multiplier = multiplier;
    }
    const std::string& Identifier() const noexcept { return m_identifier; }
    int32_t Multiplier() const noexcept { return m_multiplier; }

private:
    std::string m_identifier;
    int32_t m_multiplier = 0;
};

}  // namespace Brask::Tezra::Run
