#pragma once
// Internal: messages and invokes by method name (SendMessage, BroadcastMessage,
// SendMessageUpwards, Behaviour::Invoke and InvokeRepeating). Owned by the
// World; only engine sources include it.
//
// Contract:
// - A message is offered, in order, to each behaviour of each active target
//   object that is still alive when its turn comes (the targets are taken when
//   the message is sent, an object's components when its turn comes); a
//   receiver may destroy anything. RequireReceiver logs an error when no
//   behaviour took it.
// - Invokes are due on scaled time and run by RunInvokes once per frame,
//   after Update, in the order they were made; an invoke made while they run
//   is first due in a later frame pass, a repeating one runs at most once a
//   frame. An invoke dies with its behaviour.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Engine {
class Behaviour;
}

namespace Engine::Detail {

enum class MessageScope { Self, Upwards, Broadcast };

class MessageRouter {
public:
    MessageRouter() = default;
    MessageRouter(const MessageRouter&) = delete;
    MessageRouter& operator=(const MessageRouter&) = delete;

    void SendMessage(const GameObject* gameObject, const std::string& methodName, const std::any* argument,
                     SendMessageOptions options, MessageScope scope);
    void Invoke(Behaviour* behaviour, const std::string& methodName, float time, float repeatRate, bool repeating);
    void CancelInvoke(const Behaviour* behaviour, const std::string* methodName);
    bool IsInvoking(const Behaviour* behaviour, const std::string* methodName) const;
    void RunInvokes();
    // Forgets every invoke (the world is torn down).
    void Clear() noexcept { m_invokes.clear(); }

private:
    struct InvokeEntry {
        Behaviour* owner = nullptr;
        std::shared_ptr<ObjectLife> life;
        std::string name;
        double due = 0.0;
        double rate = 0.0;
        bool repeating = false;
        bool cancelled = false;
        int32_t lastFrame = -1;
    };

    std::vector<InvokeEntry> m_invokes;
    bool m_invoking = false;
};

}  // namespace Engine::Detail
