#pragma once
// The bird picture on the single card of the out-of-birds popup. A stand-in
// until the in-run screens build the popup's art; it keeps the bird shown.

#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"

namespace Brask::Tezra::RunScreens {

class OutOfBirdsCardBirdView : public KXBehaviour {
public:
    virtual void SetSprite(const std::string& birdId) { m_birdId = birdId; }
    const std::string& BirdId() const noexcept { return m_birdId; }

private:
    std::string m_birdId;
};

}  // namespace Brask::Tezra::RunScreens
