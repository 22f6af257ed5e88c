#pragma once
// Messages of the pick-your-flock runs: the flock picker sends them, the
// competitive modes and the analytics hear them.

#include <string>
#include <vector>

namespace Brask::Tezra::Competitive {

// The player picked the birds of a pick-your-flock run.
struct FlockPickedEventArgs {
    std::vector<std::string> PickedFlock;
    std::vector<std::string> AvailableFlock;
    std::string EventRunAnalyticsName;
};

}  // namespace Brask::Tezra::Competitive
