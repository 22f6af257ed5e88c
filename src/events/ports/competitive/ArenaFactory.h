#pragma once
// What the arena event run keeps of the competitive modes' arena: its factory, held by the run's
// provider and logic. The least declaration until the arena brings its own.

namespace Brask::Tezra::Events::Competitive {

class IArenaFactory {
public:
    virtual ~IArenaFactory() = default;
};

}  // namespace Brask::Tezra::Events::Competitive
