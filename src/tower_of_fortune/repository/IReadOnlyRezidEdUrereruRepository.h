#pragma once
// What live-event validation reads of the Tower of Fortune configurations:
// their ids. The Tower of Fortune subsystem implements it.

#include <string>
#include <vector>

namespace Brask::Tezra::TowerOfFortune {

class IReadOnlyRezidEdUrereruRepository {
public:
    virtual ~IReadOnlyRezidEdUrereruRepository() = default;
    // The id of every tower configuration.
    virtual std::vector<std::string> GetAllIds() = 0;
};

}  // namespace Brask::Tezra::TowerOfFortune
