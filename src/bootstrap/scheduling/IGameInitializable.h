#pragma once
// The game's own synchronous set-up, run in its start-up group through
// GameSingletonInitializableAdapter. The composition root answers it with the
// game's scene singleton.

namespace Brask::Tezra::Bootstrap {

class IGameInitializable {
public:
    virtual ~IGameInitializable() = default;
    virtual void Initialize() = 0;
};

}  // namespace Brask::Tezra::Bootstrap
