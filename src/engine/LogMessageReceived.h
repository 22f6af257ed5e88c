#pragma once
// The engine log's message event: every message logged through Engine::Debug, heard on the logging
// thread right after the sink in force has taken it, outside every lock of the log. Handlers must be
// safe to call from several threads at once; a handler that throws loses its exception.
//
// Threads: subscribe and unsubscribe from any thread. A message being raised on another thread when
// Unsubscribe returns may still reach the handler once, so a handler holds what it touches by
// shared ownership.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/Debug.h"

namespace Engine {

class LogMessageReceived {
public:
    using Handler = std::function<void(std::string_view message, std::string_view stackTrace, LogType type)>;

    // Removes its handler when destroyed.
    class [[nodiscard]] Subscription {
    public:
        Subscription() = default;
        explicit Subscription(uint64_t id) : m_id(id) {}
        ~Subscription() { Unsubscribe(); }
        Subscription(Subscription&& other) noexcept : m_id(other.m_id) { other.m_id = 0; }
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        void Unsubscribe();
        bool Subscribed() const noexcept { return m_id != 0; }

    private:
        uint64_t m_id = 0;
    };

    static Subscription Subscribe(Handler handler);

    // Called by the log for each message.
    static void Raise(LogType type, std::string_view message, std::string_view stackTrace) noexcept;
};

}  // namespace Engine
