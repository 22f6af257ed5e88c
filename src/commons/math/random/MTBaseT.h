#pragma once
// Common base of the Mersenne Twister cores.

namespace Brask::Commons::System::Math::Random {

class MTBaseT {
public:
    virtual ~MTBaseT() = default;

protected:
    MTBaseT() = default;
};

}  // namespace Brask::Commons::System::Math::Random
