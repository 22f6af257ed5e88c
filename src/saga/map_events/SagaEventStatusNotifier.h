#pragma once
// The listeners through which a saga map event announces that its active state changed. One list
// for the application: listeners and notifying events share it. A listener is identified by the
// token its registration returned; the same callable registered twice holds two tokens and is
// called twice.
//
// A listener's exception ends the notification (the listeners after it are not called) and reaches
// the notifying event. Registering or unregistering from inside a listener ends the notification
// with an InvalidOperationException once that listener returns.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <tuple>
#include <vector>

namespace Brask::Tezra::Saga {

class ISagaMapEvent;

using SagaEventStatusListener = std::function<void(ISagaMapEvent& sagaEvent, bool isActive)>;

struct SagaEventStatusListenerToken {
    uint64_t Value = 0;
    bool operator==(const SagaEventStatusListenerToken&) const = default;
};

class ISagaEventStatusListener {
public:
    virtual ~ISagaEventStatusListener() = default;
    // Appends the listener; no duplicate check.
    virtual SagaEventStatusListenerToken RegisterToSagaEventStatusChange(SagaEventStatusListener listener) = 0;
    // Removes the token's listener; nothing when it is not registered.
    virtual void UnRegisterToSagaEventStatusChange(SagaEventStatusListenerToken token) = 0;
};

class ISagaEventStatusNotifier {
public:
    virtual ~ISagaEventStatusNotifier() = default;
    // Calls every listener in registration order.
    virtual void NotifySagaEventStatusChanged(ISagaMapEvent& sagaEvent, bool isActive) = 0;
};

class SagaEventStatusNotifier final : public ISagaEventStatusListener, public ISagaEventStatusNotifier {
public:
    using Interfaces = std::tuple<ISagaEventStatusListener, ISagaEventStatusNotifier>;

    SagaEventStatusListenerToken RegisterToSagaEventStatusChange(SagaEventStatusListener listener) override;
    void UnRegisterToSagaEventStatusChange(SagaEventStatusListenerToken token) override;
    void NotifySagaEventStatusChanged(ISagaMapEvent& sagaEvent, bool isActive) override;

private:
    struct Entry {
        SagaEventStatusListenerToken Token;
        SagaEventStatusListener Listener;
    };

    std::vector<Entry> m_eventStatusListeners;
    uint64_t m_nextToken = 1;
    // Bumped by every change of the list, so that a notification sees a change made under it.
    uint64_t m_version = 0;
};

}  // namespace Brask::Tezra::Saga
