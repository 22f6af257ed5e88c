#pragma once
// A row of stars of which the first few are filled. A stand-in until the
// platform services subsystem brings its star row widget.
//
// Main thread only.

#include <cstdint>

#include "engine/scene/Behaviour.h"

namespace Brask::Tezra::Platform {

class StarRow : public Engine::Behaviour {
public:
    void Fill(int32_t filledStars) { m_filledStars = filledStars; }
    int32_t FilledStars() const { return m_filledStars; }

private:
    int32_t m_filledStars = 0;
};

}  // namespace Brask::Tezra::Platform
