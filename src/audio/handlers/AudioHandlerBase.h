#pragma once
// The domain-handler interface the audio hub steps, and the key list every handler keeps of the
// bus handlers it registered, so that removing them takes away exactly those.
//
// Main thread only.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"

namespace Brask::Tezra::Audio {
class AudioManager;
}

namespace Brask::Tezra::Audio::Handlers {

// The installed audio manager, or the silent one while none is installed.
AudioManager& Manager();

class IAudioEventHandler {
public:
    virtual ~IAudioEventHandler() = default;
    virtual void RegisterEventHandlers(GameStates::IEventManager& eventManager) = 0;
    virtual void RemoveEventHandlers(GameStates::IEventManager& eventManager) = 0;
};

// The bus handlers of one domain handler, removed together.
class BusRegistrations {
public:
    template <class T, class F>
    void Add(GameStates::IEventManager& bus, F&& handler) {
        const GameStates::EventHandlerKey key =
            bus.RegisterHandler<T>(std::function<void(const T&)>(std::forward<F>(handler)));
        m_removals.push_back([key](GameStates::IEventManager& target) { target.RemoveHandler<T>(key); });
    }
    void RemoveAll(GameStates::IEventManager& bus) {
        for (auto& remove : m_removals) remove(bus);
        m_removals.clear();
    }
    bool Empty() const noexcept { return m_removals.empty(); }
    size_t Count() const noexcept { return m_removals.size(); }

private:
    std::vector<std::function<void(GameStates::IEventManager&)>> m_removals;
};

// A domain handler with nothing to register yet; the per-frame ones step with the hub.
class QuietAudioHandler : public IAudioEventHandler {
public:
    void RegisterEventHandlers(GameStates::IEventManager&) override {}
    void RemoveEventHandlers(GameStates::IEventManager&) override {}
    virtual void Update(float deltaTime) { (void)deltaTime; }
};

}  // namespace Brask::Tezra::Audio::Handlers
