#pragma once
// Sent by the out-of-birds confirmation popup when the player buys the continue.

#include <string>

namespace Brask::Tezra::RunScreens {

struct PurchasedContinueEvent {
    std::string Details;
};

}  // namespace Brask::Tezra::RunScreens
