#pragma once
// A section of the master configuration (key "CardsRefillTimerConfiguration"): the countdown of the
// out-of-birds continue offer.

#include <cstdint>

namespace Brask::Tezra::Cards {

struct CardsRefillTimerConfiguration {
    bool UseCardsRefillTimer = false;
    int32_t TimeoutInSeconds = 10;
    // Remaining seconds from which the countdown shows its warning colour.
    int32_t RedTimerFromSecond = 5;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("UseCardsRefillTimer", s.UseCardsRefillTimer);
        v("TimeoutInSeconds", s.TimeoutInSeconds);
        v("RedTimerFromSecond", s.RedTimerFromSecond);
    }
};

}  // namespace Brask::Tezra::Cards
