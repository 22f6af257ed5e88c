#pragma once
// The player's slingshot and the score multiplier it gives. Stand-in of the
// player state subsystem (7), which fills in its members; registered by the
// run's slingshot installer.

#include <tuple>

namespace Brask::Tezra::Player {

class ISlingshotController {
public:
    virtual ~ISlingshotController() = default;
};

class ISlingshotScoreMultiplier {
public:
    virtual ~ISlingshotScoreMultiplier() = default;
};

class SlingshotController final : public ISlingshotController, public ISlingshotScoreMultiplier {
public:
    using Interfaces = std::tuple<ISlingshotController, ISlingshotScoreMultiplier>;
};

}  // namespace Brask::Tezra::Player
