/*
 * Delivers calls by method name, either at once to a set of objects or later on scaled time; both
 * ways end in Behaviour::ReceiveMessage. A receiver may destroy objects, so raw pointers are
 * stored beside their ObjectLife and used only while it is alive. Messages work on lists taken
 * just before delivery. Invokes wait in m_invokes, where m_invoking tells CancelInvoke that
 * RunInvokes is in the middle of its loop.
 */
#include "engine/detail/MessageRouter.h"

#include "engine/Debug.h"
#include "engine/detail/ComponentLifecycle.h"
#include "engine/detail/TimeState.h"
#include "engine/scene/Behaviour.h"

namespace Engine::Detail {

void MessageRouter::SendMessage(const GameObject* gameObject, const std::string& methodName, const std::any* argument,
                                SendMessageOptions options, MessageScope scope) {
    std::vector<ObjectEntry> targets;
    auto* start = const_cast<GameObject*>(gameObject);
    if (scope == MessageScope::Upwards) {
        for (GameObject* current = start; current != nullptr; current = current->m_parent) {
            targets.emplace_back(current, current->Life());
        }
    } else if (scope == MessageScope::Broadcast) {
        std::vector<GameObject*> pending{start};
        while (!pending.empty()) {
            GameObject* current = pending.back();
            pending.pop_back();
            targets.emplace_back(current, current->Life());
            // Pushed last to first, so the stack pops the first child first: children A, B go in
            // as B, A, and A's whole subtree is listed before B.
            for (auto it = current->m_children.rbegin(); it != current->m_children.rend(); ++it) {
                pending.push_back(it->get());
            }
        }
    } else {
        targets.emplace_back(start, start->Life());
    }
    bool received = false;
    for (auto& [target, life] : targets) {
        // Life is tested first because the target may already be freed. Activity is read now, so
        // an earlier receiver can still switch a later target off.
        if (!life->alive || !target->ActiveInHierarchy()) continue;
        // A copy is walked because a receiver may add or remove components, which would invalidate
        // iterators into m_components.
        std::vector<ComponentEntry> components;
        for (auto& component : target->m_components) components.emplace_back(component.get(), component->Life());
        for (auto& [component, componentLife] : components) {
            if (!componentLife->alive) continue;
            auto* behaviour = dynamic_cast<Behaviour*>(component);
            if (behaviour != nullptr && behaviour->ReceiveMessage(methodName, argument)) received = true;
        }
    }
    if (!received && options == SendMessageOptions::RequireReceiver) {
        const char* kind = scope == MessageScope::Broadcast ? "BroadcastMessage " : "SendMessage ";
        Debug::LogError(kind + methodName + " has no receiver!");
    }
}

void MessageRouter::Invoke(Behaviour* behaviour, const std::string& methodName, float time, float repeatRate,
                           bool repeating) {
    auto found = behaviour->m_invokables.find(methodName);
    // RunInvokes passes a null argument, so methods that take one are refused here.
    if (found == behaviour->m_invokables.end() || found->second.takesArgument) {
        Debug::LogError("Trying to Invoke method: " + behaviour->Type().Name() + "." + methodName +
                        " couldn't be called.");
        return;
    }
    InvokeEntry entry;
    entry.owner = behaviour;
    entry.life = behaviour->Life();
    entry.name = methodName;
    entry.due = Clock().scaledTime + time;
    entry.rate = repeatRate;
    // A rate of zero or less makes the entry run once.
    entry.repeating = repeating && repeatRate > 0.0f;
    m_invokes.push_back(std::move(entry));
}

void MessageRouter::RunInvokes() {
    if (m_invokes.empty()) return;
    const TimeState& clock = Clock();
    double now = clock.scaledTime;
    int32_t frame = clock.frameCount;
    m_invoking = true;
    // Entries added by the methods lie beyond this count: with 3 entries at the start, a new one
    // at index 3 waits for a later call.
    size_t count = m_invokes.size();
    for (size_t i = 0; i < count; ++i) {
        InvokeEntry& entry = m_invokes[i];
        if (entry.cancelled || !entry.life->alive) continue;
        if (entry.due > now + kDueTolerance || entry.lastFrame == frame) continue;
        if (entry.repeating) {
            // Counted from the due time, not from now, so lateness does not add up: due 1.0 at
            // rate 0.5, run at 1.2, is next due at 1.5.
            entry.due += entry.rate;
            entry.lastFrame = frame;
        } else {
            // Marked before the call, so IsInvoking no longer counts this entry inside the method.
            entry.cancelled = true;
        }
        // The entry may move while the method runs (it can schedule more).
        Behaviour* owner = entry.owner;
        std::string name = entry.name;
        owner->ReceiveMessage(name, nullptr);
    }
    m_invoking = false;
    std::erase_if(m_invokes, [](const InvokeEntry& entry) { return entry.cancelled || !entry.life->alive; });
}

void MessageRouter::CancelInvoke(const Behaviour* behaviour, const std::string* methodName) {
    for (InvokeEntry& entry : m_invokes) {
        if (entry.owner == behaviour && entry.life->alive && (methodName == nullptr || entry.name == *methodName)) {
            entry.cancelled = true;
        }
    }
    // Erasing during RunInvokes would shift the entries under its index; the mark is enough, and
    // its closing sweep removes them.
    if (!m_invoking) {
        std::erase_if(m_invokes, [](const InvokeEntry& entry) { return entry.cancelled || !entry.life->alive; });
    }
}

bool MessageRouter::IsInvoking(const Behaviour* behaviour, const std::string* methodName) const {
    for (const InvokeEntry& entry : m_invokes) {
        if (entry.owner == behaviour && entry.life->alive && !entry.cancelled &&
            (methodName == nullptr || entry.name == *methodName)) {
            return true;
        }
    }
    return false;
}

}  // namespace Engine::Detail
