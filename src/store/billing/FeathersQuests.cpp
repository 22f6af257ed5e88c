/*
 * Judges a reported amount by parsing its text strictly: malformed text throws, while a valid zero
 * or negative number just answers false.
 */
#include "store/billing/FeathersQuests.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "runtime/Exception.h"

namespace Brask::Tezra::Feathers::SeasonPass {

bool FeathersCollectQuestEvaluator::CanComplete(const std::optional<std::string>&,
                                                const std::optional<std::string>& amount) {
    if (!amount) throw Runtime::ArgumentException("Invalid argument type");
    std::string_view text = *amount;
    constexpr std::string_view blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    // "  +12\n" is cut to "+12"; text of blanks alone becomes empty and is rejected below.
    text = first == std::string_view::npos ? std::string_view()
                                           : text.substr(first, text.find_last_not_of(blanks) - first + 1);
    // std::from_chars accepts no leading plus, so it is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects leftovers such as "12x"; 2147483648 fails as out of range.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw Runtime::ArgumentException("Invalid argument type");
    }
    return value > 0;
}

}  // namespace Brask::Tezra::Feathers::SeasonPass
