/*
 * Starts an animator state by its name, hiding the animator behind an interface.
 */
#pragma once

#include <string>

namespace Brask::Tezra::Commons::Animations {

class IAnimationPlayer {
public:
    virtual ~IAnimationPlayer() = default;
    virtual void Play(const std::string& stateName) = 0;
};

}  // namespace Brask::Tezra::Commons::Animations
