#pragma once
// The global event bus as its users see it: typed, synchronous, one per
// application. Send calls every handler registered for the event's static
// type, in registration order, before it returns; for an event of a class
// derived from GameBaseEventArgs the handlers of GameBaseEventArgs follow.
// Each Send walks a snapshot of the list, so a handler registered during a
// Send first hears the next one, and one removed during a Send may still be
// called by it. A handler that throws ends the Send; the error reaches the
// sender.
//
// Handlers come in two kinds:
// - a callable, whose RegisterHandler answers the key that RemoveHandler
//   takes back;
// - an owner's member function, made with MakeHandler<&Owner::Method>(owner):
//   two such handlers for the same owner and member are equal, so
//   RemoveHandler with a freshly made one removes the first equal
//   registration.
// Removing what is not registered does nothing. The same handler may be
// registered more than once and is then called once per registration.
//
// Main thread only. The real bus is the game states' EventManager.

#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "runtime/Exception.h"
#include "runtime/TypeRegistry.h"

namespace Brask::Tezra::GameStates {

using EventHandlerKey = uint64_t;

// What makes two member handlers equal: the owner object and the member.
struct HandlerIdentity {
    const void* owner = nullptr;
    const void* member = nullptr;
    // The owner's type and the member's name, for the bus's debug texts.
    const Runtime::TypeInfo* ownerType = nullptr;
    std::string_view memberName;

    bool operator==(const HandlerIdentity& other) const noexcept {
        return owner == other.owner && member == other.member;
    }
};

namespace Detail {

template <auto Member>
inline constexpr char kMemberTag = 0;

// "Ns::Owner::Method" of the template argument, read from the compiler's
// name of this function; its last segment names the member.
template <auto Member>
constexpr std::string_view MemberName() {
    std::string_view pretty = __PRETTY_FUNCTION__;
    const auto start = pretty.find("Member = ");
    if (start == std::string_view::npos) return {};
    pretty.remove_prefix(start + 9);
    const auto end = pretty.find_first_of(";]");
    if (end != std::string_view::npos) pretty = pretty.substr(0, end);
    const auto last = pretty.rfind("::");
    return last == std::string_view::npos ? pretty : pretty.substr(last + 2);
}

template <class M>
struct MemberTraits;
template <class O, class E>
struct MemberTraits<void (O::*)(const E&)> {
    using Owner = O;
    using Event = E;
};
template <class O, class E>
struct MemberTraits<void (O::*)(const E&) const> {
    using Owner = const O;
    using Event = E;
};

}  // namespace Detail

// A handler of events of type T that knows its owner and member.
template <class T>
class EventHandler {
public:
    EventHandler(HandlerIdentity identity, std::function<void(const T&)> call)
        : m_identity(identity), m_call(std::move(call)) {}

    const HandlerIdentity& Identity() const noexcept { return m_identity; }
    void operator()(const T& event) const { m_call(event); }
    bool operator==(const EventHandler& other) const noexcept { return m_identity == other.m_identity; }

private:
    HandlerIdentity m_identity;
    std::function<void(const T&)> m_call;
};

// The handler that calls `owner->*Member`. The owner must outlive its
// registrations.
template <auto Member>
auto MakeHandler(typename Detail::MemberTraits<decltype(Member)>::Owner* owner) {
    using Traits = Detail::MemberTraits<decltype(Member)>;
    using Event = typename Traits::Event;
    using Owner = std::remove_const_t<typename Traits::Owner>;
    HandlerIdentity identity{owner, &Detail::kMemberTag<Member>, &Runtime::TypeOf<Owner>(),
                             Detail::MemberName<Member>()};
    return EventHandler<Event>(identity, [owner](const Event& event) { (owner->*Member)(event); });
}

class IEventManager {
public:
    virtual ~IEventManager() = default;

    template <class T>
    void Send(const T& event) {
        if constexpr (std::is_base_of_v<GameBaseEventArgs, T>) {
            DispatchEvent(Runtime::TypeOf<T>(), &event, &event, !std::is_same_v<T, GameBaseEventArgs>);
        } else {
            DispatchEvent(Runtime::TypeOf<T>(), &event, nullptr, false);
        }
    }

    template <class T>
    EventHandlerKey RegisterHandler(std::function<void(const T&)> handler) {
        return AddHandler(Runtime::TypeOf<T>(), [handler = std::move(handler)](const void* event) {
            handler(*static_cast<const T*>(event));
        });
    }
    template <class T>
    void RemoveHandler(EventHandlerKey key) {
        RemoveHandlerOf(Runtime::TypeOf<T>(), key);
    }

    template <class T>
    void RegisterHandler(EventHandler<T> handler) {
        AddIdentifiedHandler(
            Runtime::TypeOf<T>(), handler.Identity(),
            [handler = std::move(handler)](const void* event) { handler(*static_cast<const T*>(event)); });
    }
    template <class T>
    void RemoveHandler(const EventHandler<T>& handler) {
        RemoveIdentifiedHandler(Runtime::TypeOf<T>(), handler.Identity());
    }

protected:
    using ErasedHandler = std::function<void(const void*)>;

    virtual void SendEvent(const Runtime::TypeInfo& type, const void* event) = 0;
    virtual EventHandlerKey AddHandler(const Runtime::TypeInfo& type, ErasedHandler handler) = 0;
    virtual void RemoveHandlerOf(const Runtime::TypeInfo& type, EventHandlerKey key) = 0;

    // `asBase` is the event seen as GameBaseEventArgs (null when it is none);
    // `derivedFromBase` says its static type is a proper subclass of it. A
    // bus that knows nothing of the base hands the event to SendEvent.
    virtual void DispatchEvent(const Runtime::TypeInfo& type, const void* event, const GameBaseEventArgs* asBase,
                               bool derivedFromBase) {
        (void)asBase;
        (void)derivedFromBase;
        SendEvent(type, event);
    }
    // A bus that files handlers only by key keeps a member handler like a
    // callable and cannot remove it by its identity.
    virtual void AddIdentifiedHandler(const Runtime::TypeInfo& type, const HandlerIdentity& identity,
                                      ErasedHandler handler) {
        (void)identity;
        AddHandler(type, std::move(handler));
    }
    virtual void RemoveIdentifiedHandler(const Runtime::TypeInfo& type, const HandlerIdentity& identity) {
        (void)type;
        (void)identity;
        throw Runtime::NotSupportedException("This event bus removes handlers only by their key.");
    }

    // For a bus that passes every call on to another one: the other bus's own
    // entries, so its dispatch of the base type and its member handlers stay its own.
    static void ForwardDispatch(IEventManager& target, const Runtime::TypeInfo& type, const void* event,
                                const GameBaseEventArgs* asBase, bool derivedFromBase) {
        target.DispatchEvent(type, event, asBase, derivedFromBase);
    }
    static EventHandlerKey ForwardAddHandler(IEventManager& target, const Runtime::TypeInfo& type,
                                             ErasedHandler handler) {
        return target.AddHandler(type, std::move(handler));
    }
    static void ForwardRemoveHandler(IEventManager& target, const Runtime::TypeInfo& type, EventHandlerKey key) {
        target.RemoveHandlerOf(type, key);
    }
    static void ForwardAddIdentifiedHandler(IEventManager& target, const Runtime::TypeInfo& type,
                                            const HandlerIdentity& identity, ErasedHandler handler) {
        target.AddIdentifiedHandler(type, identity, std::move(handler));
    }
    static void ForwardRemoveIdentifiedHandler(IEventManager& target, const Runtime::TypeInfo& type,
                                               const HandlerIdentity& identity) {
        target.RemoveIdentifiedHandler(type, identity);
    }
};

}  // namespace Brask::Tezra::GameStates
