// Short texts of the server's configuration that the client parses by hand. The first byte picks
// the parser (others are ignored), the rest is the text:
//   0  a subscription's cooldown time "h:m": parsing throws only the runtime's exceptions; a time
//      accepted as a time of day lies in 0:0 to 23:59 and its text form reads back the same.

#include <cstdint>
#include <string>
#include <string_view>

#include "Fail.h"
#include "runtime/Exception.h"
#include "store/shop/SubscriptionCooldown.h"

namespace {

void ServerTextsCooldownTime(const std::string& text) {
    using Brask::Tezra::Shops::Gems::Subscription::Cooldown::SubscriptionCooldownTime;
    try {
        (void)SubscriptionCooldownTime::Parse(text);
    } catch (const Runtime::Exception&) {
    }
    const auto time = SubscriptionCooldownTime::TryParseTimeOfDay(text);
    if (!time) return;
    if (time->Hour < 0 || time->Hour > 23 || time->Minute < 0 || time->Minute > 59)
        Fuzz::Fail("a time of day lies outside the day", text);
    if (SubscriptionCooldownTime::TryParseTimeOfDay(time->ToString()) != time)
        Fuzz::Fail("a time of day reads back differently", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0]) {
        case 0:
            ServerTextsCooldownTime(text);
            break;
        default:
            break;
    }
    return 0;
}
