/*
 * Builds the sorted member list of one enumeration and converts between raw 64-bit values and text
 * in both directions. The constructor sorts the members once by unsigned value, and Find's binary
 * search and the flag walk in TryGetName both rely on that order. ToString tries names first and
 * falls back to the number. Parse wraps TryParse and turns its status into an exception, while the
 * InRange pair checks numeric text against the width and sign of the underlying type.
 */
#include "runtime/Enum.h"

#include <algorithm>

#include "runtime/Exception.h"
#include "runtime/text/StringUtil.h"

namespace Runtime {

namespace {

const char* OverflowMessage(size_t size, bool isSigned) {
    switch (size) {
        case 1:
            return isSigned ? "Value was either too large or too small for a signed byte."
                            : "Value was either too large or too small for an unsigned byte.";
        case 2:
            return isSigned ? "Value was either too large or too small for an Int16."
                            : "Value was either too large or too small for a UInt16.";
        case 4:
            return isSigned ? "Value was either too large or too small for an Int32."
                            : "Value was either too large or too small for a UInt32.";
        default:
            return isSigned ? "Value was either too large or too small for an Int64."
                            : "Value was either too large or too small for a UInt64.";
    }
}

bool StartsNumber(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+'; }

// Invalid lets TryParse go on to look the text up as a name; Overflow ends the parse at once.
enum class NumberStatus { Ok, Invalid, Overflow };

// Sign and decimal digits only; the caller has trimmed the text.
NumberStatus ParseDecimal(std::string_view text, bool& negative, uint64_t& magnitude) {
    size_t i = 0;
    negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i == text.size()) return NumberStatus::Invalid;
    magnitude = 0;
    // The flag does not stop the scan, since a later non-digit must still give Invalid: twenty
    // nines followed by "x" is not a number, rather than one too large.
    bool overflow = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return NumberStatus::Invalid;
        uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tests before multiplying, so the arithmetic cannot wrap. With magnitude
        // 1844674407370955161, a digit 5 gives exactly UINT64_MAX and passes, while for a digit 6
        // the quotient drops to ...160 and the test reports overflow.
        if (magnitude > (UINT64_MAX - digit) / 10) overflow = true;
        else magnitude = magnitude * 10 + digit;
    }
    return overflow ? NumberStatus::Overflow : NumberStatus::Ok;
}

}  // namespace

EnumTable::EnumTable(std::string_view typeName, std::string_view names, const uint64_t* values, size_t count,
                     size_t valueSize, bool isSigned, EnumOptions options)
    : m_typeName(typeName), m_valueSize(valueSize), m_signed(isSigned), m_options(options) {
    m_members.reserve(count);
    size_t start = 0;
    for (size_t i = 0; i < count; ++i) {
        size_t comma = names.find(',', start);
        size_t length = comma == std::string_view::npos ? std::string_view::npos : comma - start;
        std::string_view name = names.substr(start, length);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        m_members.push_back({values[i], name});
        // After the last name, start rests at the end of the list, so a further substr would yield
        // an empty name instead of throwing.
        start = comma == std::string_view::npos ? names.size() : comma + 1;
    }
    // Stability matters: members of one value stay in declaration order, which is what lets Find
    // return the first declared.
    std::stable_sort(m_members.begin(), m_members.end(),
                     [](const Member& a, const Member& b) { return a.Value < b.Value; });
}

const EnumTable::Member* EnumTable::Find(uint64_t raw) const {
    // lower_bound lands on the first of several equal values.
    auto found = std::lower_bound(m_members.begin(), m_members.end(), raw,
                                  [](const Member& member, uint64_t value) { return member.Value < value; });
    return found != m_members.end() && found->Value == raw ? &*found : nullptr;
}

std::string EnumTable::NumberText(uint64_t raw) const {
    // Raw values of signed types are sign-extended, so the cast restores the number: all 64 bits
    // set prints as "-1".
    return m_signed ? std::to_string(static_cast<int64_t>(raw)) : std::to_string(raw);
}

bool EnumTable::TryGetName(uint64_t raw, std::string& name) const {
    if (!IsFlags()) {
        const Member* member = Find(raw);
        if (member == nullptr) return false;
        name.assign(member->Name);
        return true;
    }
    // Zero has no bits for the walk below to collect, so it is settled here. A zero member, if
    // there is one, sorts to the front.
    if (raw == 0) {
        if (m_members.empty() || m_members.front().Value != 0) return false;
        name.assign(m_members.front().Name);
        return true;
    }
    if (const Member* exact = Find(raw)) {
        name.assign(exact->Name);
        return true;
    }
    // Largest members first, so that a member naming several bits is preferred
    // to its parts; each bit is named once.
    std::vector<const Member*> found;
    // Holds the bits not yet named. With members 1, 2, 3 and 4 and raw 7, the walk takes 4 (3
    // remain), then 3 (0 remain); 2 and 1 no longer fit, and the text lists 3's name before 4's.
    uint64_t remaining = raw;
    for (size_t i = m_members.size(); i-- > 0;) {
        const Member& member = m_members[i];
        if (member.Value == 0) break;
        // A value above raw, read as unsigned, must have a bit that raw lacks.
        if (member.Value > raw) continue;
        // Members of one value sit together, the first declared last in this
        // walk: it takes the place of the one already taken.
        if (!found.empty() && found.back()->Value == member.Value) {
            found.back() = &member;
            continue;
        }
        if ((remaining & member.Value) == member.Value) {
            remaining -= member.Value;
            found.push_back(&member);
        }
    }
    // Bits without a member make the whole value print as a number; name is still untouched at
    // this point.
    if (remaining != 0) return false;
    name.clear();
    // found was filled in descending order, so reading it backwards gives ascending values.
    for (size_t i = found.size(); i-- > 0;) {
        if (!name.empty()) name += ", ";
        name += found[i]->Name;
    }
    return true;
}

std::string EnumTable::ToString(uint64_t raw) const {
    std::string name;
    return TryGetName(raw, name) ? name : NumberText(raw);
}

bool EnumTable::InRange(int64_t value) const {
    if (!m_signed) return value >= 0 && InRangeUnsigned(static_cast<uint64_t>(value));
    // Every int64_t fits an 8-byte type. Narrower sizes use the limit below: one byte gives 128,
    // hence -128 to 127.
    if (m_valueSize >= 8) return true;
    int64_t limit = int64_t{1} << (m_valueSize * 8 - 1);
    return value >= -limit && value < limit;
}

bool EnumTable::InRangeUnsigned(uint64_t value) const {
    // Values above INT64_MAX are rejected before the cast, which would turn them negative. InRange
    // handles the signed case itself, so the two functions never call each other in a loop.
    if (m_signed) return value <= static_cast<uint64_t>(INT64_MAX) && InRange(static_cast<int64_t>(value));
    // The size test comes first because shifting a 64-bit value by 64 is undefined.
    return m_valueSize >= 8 || value < (uint64_t{1} << (m_valueSize * 8));
}

EnumTable::ParseStatus EnumTable::TryParse(std::string_view text, bool ignoreCase, uint64_t& raw) const {
    raw = 0;
    std::string_view value = Runtime::Trim(text);
    if (value.empty()) return ParseStatus::Empty;

    if (StartsNumber(value.front())) {
        bool negative = false;
        uint64_t magnitude = 0;
        NumberStatus status = ParseDecimal(value, negative, magnitude);
        if (status == NumberStatus::Overflow) return ParseStatus::Overflow;
        if (status == NumberStatus::Ok) {
            if (negative) {
                // "-0" is accepted for unsigned types too, with raw left at 0.
                if (magnitude == 0) return ParseStatus::Ok;
                if (!m_signed || magnitude > uint64_t{1} << 63) return ParseStatus::Overflow;
                // 2^63 has no positive int64_t counterpart to negate, so INT64_MIN is given
                // directly.
                int64_t signedValue = magnitude == uint64_t{1} << 63 ? INT64_MIN : -static_cast<int64_t>(magnitude);
                if (!InRange(signedValue)) return ParseStatus::Overflow;
                raw = static_cast<uint64_t>(signedValue);
            } else {
                if (!InRangeUnsigned(magnitude)) return ParseStatus::Overflow;
                raw = magnitude;
            }
            return ParseStatus::Ok;
        }
        // Not a number after all: try it as a name.
    }

    // Names are combined here and raw is written only at the end, so a failure on a later name
    // leaves raw at 0. Each part is matched as a name only: a number inside a comma list is not
    // read as one.
    uint64_t result = 0;
    while (!value.empty()) {
        size_t comma = value.find(',');
        std::string_view part;
        if (comma == std::string_view::npos) {
            part = Runtime::Trim(value);
            // A trailing comma such as "Read," is rejected; without this branch the loop would end
            // after the last name and accept it.
            value = {};
        } else if (comma == value.size() - 1) {
            return ParseStatus::NotFound;
        } else {
            part = Runtime::Trim(value.substr(0, comma));
            value.remove_prefix(comma + 1);
        }
        const Member* match = nullptr;
        // Members are scanned in ascending unsigned value, so if ignoring case makes two names
        // equal, the lower value wins.
        for (const Member& member : m_members) {
            if (ignoreCase ? EqualsOrdinalIgnoreCase(member.Name, part) : member.Name == part) {
                match = &member;
                break;
            }
        }
        if (match == nullptr) return ParseStatus::NotFound;
        result |= match->Value;
    }
    raw = result;
    return ParseStatus::Ok;
}

uint64_t EnumTable::Parse(std::string_view text, bool ignoreCase) const {
    uint64_t raw = 0;
    switch (TryParse(text, ignoreCase, raw)) {
        case ParseStatus::Ok:
            return raw;
        case ParseStatus::Empty:
            throw ArgumentException("Must specify valid information for parsing in the string.", "value");
        case ParseStatus::Overflow:
            throw OverflowException(OverflowMessage(m_valueSize, m_signed));
        case ParseStatus::NotFound:
            break;
    }
    throw ArgumentException("Requested value '" + std::string(text) + "' was not found.");
}

}  // namespace Runtime
