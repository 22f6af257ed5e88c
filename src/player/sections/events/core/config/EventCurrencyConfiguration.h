#pragma once
// A section of the master configuration (key "EventCurrencyConfiguration"). Its members and built-in defaults belong
// to its feature and are added there; keys it does not declare are ignored.

namespace Brask::Tezra::Events {

struct EventCurrencyConfiguration {
    // False: currency events never replace rewards.
    bool AllowCurrencyEvent = true;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("AllowCurrencyEvent", s.AllowCurrencyEvent);
    }
};

}  // namespace Brask::Tezra::Events
