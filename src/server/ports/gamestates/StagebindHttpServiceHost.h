#pragma once
// Where the engine HTTP service lives: the game root gives the service component on the
// application's root object, adding it when there is none. The game states implement it (the
// composition root adapts the game root). Main thread only.

namespace Brask::Tezra::Online {
class StagebindHttpService;
}

namespace Brask::Tezra::GameStates {

class IStagebindHttpServiceHost {
public:
    virtual ~IStagebindHttpServiceHost() = default;
    virtual Online::StagebindHttpService* GetStagebindHttpService() = 0;
};

}  // namespace Brask::Tezra::GameStates
