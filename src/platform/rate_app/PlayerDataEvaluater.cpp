/*
 * Reads one value named by a dotted identifier, turns it into a 32-bit integer and tests it with
 * an expression. EvaulatePlayerData splits the identifier and takes either the preference branch
 * or the document branch, where GetObjectFromStringPath walks the JSON. Both branches meet in
 * ToTestedInteger. The helpers report a broken identifier by throwing, and EvaulatePlayerData
 * turns that into its failure answer. No state is kept between calls.
 */
#include "platform/rate_app/PlayerDataEvaluater.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/PlayerPrefs.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Platform {

namespace {

// Empty segments are kept: "a..b" gives "a", "" and "b", and an empty text gives one empty
// segment. The result therefore has at least one entry, which lets the caller use front()
// unchecked.
std::vector<std::string> Split(std::string_view text) {
    std::vector<std::string> segments;
    size_t start = 0;
    for (;;) {
        const size_t dot = text.find('.', start);
        segments.emplace_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) return segments;
        start = dot + 1;
    }
}

// Cuts toward zero, so 2.9 gives 2 and -2.9 gives -2. The range is checked before the cast,
// because casting a double outside the int32 range is undefined behaviour. NaN has to go first, as
// it fails each comparison below and would reach the cast.
int32_t Truncate(double number) {
    if (std::isnan(number)) return 0;
    // Must stand before the upper bound check, which would otherwise turn positive infinity into
    // the largest integer.
    if (number == std::numeric_limits<double>::infinity()) return std::numeric_limits<int32_t>::min();
    const double truncated = std::trunc(number);
    if (truncated >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (truncated <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(truncated);
}

// Accepts a number only when it fills the whole trimmed text: " +12.5 " gives 12.5, "12abc" gives
// nothing. A number too large for a double, such as "1e999", gives nothing too.
std::optional<double> ParseNumber(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // from_chars accepts a leading minus but no leading plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double number = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

// The preference form; nothing for a missing preference or another type.
std::optional<nlohmann::ordered_json> ReadPreference(const std::vector<std::string>& segments) {
    // "PlayerPrefs.Int.coins" splits into three segments, with the type at index 1 and the key at
    // index 2. Further segments are ignored, so a key that contains a dot cannot be reached.
    if (segments.size() < 3) throw Runtime::InvalidOperationException("A preference identifier needs a key.");
    const std::string& key = segments[2];
    if (!Engine::PlayerPrefs::HasKey(key)) return std::nullopt;
    const std::string& type = segments[1];
    if (type == "String") return nlohmann::ordered_json(Engine::PlayerPrefs::GetString(key));
    if (type == "Int") return nlohmann::ordered_json(Engine::PlayerPrefs::GetInt(key));
    if (type == "Float") return nlohmann::ordered_json(Engine::PlayerPrefs::GetFloat(key));
    return std::nullopt;
}

}  // namespace

const nlohmann::ordered_json* PlayerDataEvaluater::GetObjectFromStringPath(const nlohmann::ordered_json& parent,
                                                                           const std::vector<std::string>& ids,
                                                                           size_t current) {
    // With ids {"Player", "Stats", "Level"} and current 1, the walk starts in the given section,
    // steps into "Stats" and returns its "Level". The answer points into the caller's document and
    // is valid only as long as that is unchanged.
    const nlohmann::ordered_json* node = &parent;
    for (size_t index = current; index < ids.size(); ++index) {
        const bool last = index + 1 == ids.size();
        const nlohmann::ordered_json* member = nullptr;
        // Only objects have members here; a segment applied to an array or a plain value counts as
        // missing.
        if (node->is_object()) {
            auto found = node->find(ids[index]);
            if (found != node->end()) member = &*found;
        }
        if (member == nullptr) {
            if (last) return nullptr;
            throw Runtime::InvalidOperationException("No member \"" + ids[index] + "\" on the path.");
        }
        // A null at the end reads as nothing, while a null further up breaks the path.
        if (last) return member->is_null() ? nullptr : member;
        if (member->is_null()) throw Runtime::InvalidOperationException("\"" + ids[index] + "\" is null.");
        node = member;
    }
    // Reached only when current is not below the number of ids.
    throw Runtime::InvalidOperationException("The path has no member to read.");
}

int32_t PlayerDataEvaluater::ToTestedInteger(const nlohmann::ordered_json* read) {
    if (read == nullptr || read->is_null()) return 0;
    if (read->is_boolean()) return read->get<bool>() ? 1 : 0;
    // The library counts unsigned numbers as integers too, so they are kept out here and read as
    // uint64_t below.
    if (read->is_number_integer() && !read->is_number_unsigned())
        return Truncate(static_cast<double>(read->get<int64_t>()));
    // Large values saturate: 5000000000 becomes 2147483647.
    if (read->is_number_unsigned()) return Truncate(static_cast<double>(read->get<uint64_t>()));
    if (read->is_number_float()) return Truncate(read->get<double>());
    if (read->is_string()) {
        const std::optional<double> number = ParseNumber(read->get_ref<const std::string&>());
        // Text "7.8" tests as 7, text "yes" as 1.
        return number ? Truncate(*number) : 1;
    }
    return 0;
}

bool PlayerDataEvaluater::EvaulatePlayerData(const nlohmann::ordered_json* playerData, std::string_view identifier,
                                             const SimpleExpressionLanguage::Operation* operation, int32_t& value) {
    // Without an operation the identifier is not even looked at, so a broken one passes too.
    if (operation == nullptr) {
        value = 0;
        return true;
    }
    try {
        const std::vector<std::string> segments = Split(identifier);
        if (segments.front() == "PlayerPrefs") {
            const std::optional<nlohmann::ordered_json> read = ReadPreference(segments);
            // A missing preference is no failure: it tests as 0.
            value = ToTestedInteger(read ? &*read : nullptr);
        } else {
            if (playerData == nullptr || !playerData->is_object()) {
                throw Runtime::InvalidOperationException("There is no player document.");
            }
            auto section = playerData->find(segments.front());
            if (section == playerData->end()) {
                throw Runtime::InvalidOperationException("The player document has no \"" + segments.front() + "\".");
            }
            if (segments.size() < 2) throw Runtime::InvalidOperationException("A document path needs a member.");
            if (section->is_null()) throw Runtime::InvalidOperationException("\"" + segments.front() + "\" is null.");
            value = ToTestedInteger(GetObjectFromStringPath(*section, segments, 1));
        }
        // False can also mean that the expression did not hold; value then keeps the number read
        // and not FailureValue.
        return operation->Evaluate(value);
    } catch (...) {
        // Overwrites a value already read when Evaluate itself throws.
        value = FailureValue;
        return false;
    }
}

bool PlayerDataEvaluater::EvaulatePlayerData(const nlohmann::ordered_json* playerData, std::string_view identifier,
                                             const SimpleExpressionLanguage::Operation* operation) {
    int32_t value = 0;
    return EvaulatePlayerData(playerData, identifier, operation, value);
}

}  // namespace Brask::Tezra::Platform
