#pragma once
// A source of named animation signals: the names of clip events, or of
// animator states entered or left. Registering gives a registration;
// dropping or disconnecting it unregisters the callback. A provider keeps a
// callback only in the signal sources it listens to, so the callback goes
// when they go (its component or animator destroyed).

#include <functional>
#include <string>
#include <vector>

#include "runtime/Event.h"

namespace Brask::Tezra::Commons::Animations {

// The subscriptions of one registered callback. Move-only.
class AnimationEventRegistration {
public:
    AnimationEventRegistration() = default;
    explicit AnimationEventRegistration(std::vector<Runtime::Connection> connections)
        : m_connections(std::move(connections)) {}

    void Disconnect() { m_connections.clear(); }

private:
    std::vector<Runtime::Connection> m_connections;
};

class IAnimationEventProvider {
public:
    using Callback = std::function<void(const std::string& name)>;

    virtual ~IAnimationEventProvider() = default;
    virtual AnimationEventRegistration Register(Callback callback) = 0;
};

}  // namespace Brask::Tezra::Commons::Animations
