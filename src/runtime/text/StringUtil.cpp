/*
 * Changes case, classifies, trims, compares, searches, splits and joins UTF-8 text passed as
 * string views. Work on code points goes through DecodeUtf8, so ill-formed bytes take part as
 * U+FFFD. Two casing functions hold the dotted and dotless i rules that both the public casing
 * calls and the ordinal ignore-case comparisons rely on. Calls that take a StringComparison check
 * its value first, then go to an ordinal path, an upper-casing path or an ICU collator. Collators
 * come from a mutex-guarded cache, the only state this code keeps between calls. Trimming returns
 * views into the caller's text, while casing, splitting and joining build new strings.
 */
#include "runtime/text/StringUtil.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/usearch.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "runtime/Exception.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/text/Utf.h"

namespace Runtime {

namespace {

constexpr char32_t kCapitalDottedI = 0x0130;  // İ
constexpr char32_t kSmallDotlessI = 0x0131;   // ı

bool StringUtilIsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Only 'i' needs a special case under Turkish rules: ICU's simple mapping already turns ı into I.
char32_t UpperCase(char32_t c, CasingRules rules) {
    if (rules == CasingRules::Turkish) {
        if (c == U'i') return kCapitalDottedI;
        return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
    }
    // The dotless i keeps its form outside Turkish casing.
    if (c == kSmallDotlessI) return c;
    return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
}

// Mirror of UpperCase. Under Turkish rules İ reaches ICU, whose simple mapping gives i.
char32_t LowerCase(char32_t c, CasingRules rules) {
    if (rules == CasingRules::Turkish) {
        if (c == U'I') return kSmallDotlessI;
        return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
    }
    // ICU would lower İ to i; outside Turkish casing it has to stay as it is.
    if (c == kCapitalDottedI) return c;
    return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
}

// The case direction is a template argument, so each instantiation holds one mapping. The output
// can be longer in bytes than the input: under Turkish rules "i" is one byte and İ is two, and a
// stray byte becomes the three bytes of U+FFFD. The reserve is therefore only a starting size.
template <bool Upper>
std::string ChangeCase(std::string_view text, CasingRules rules) {
    std::string out;
    out.reserve(text.size());
    if (rules == CasingRules::Default && StringUtilIsAscii(text)) {
        for (char c : text) {
            if constexpr (Upper) {
                out.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
            } else {
                out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
            }
        }
        return out;
    }
    size_t i = 0;
    while (i < text.size()) {
        // DecodeUtf8 moves i past the sequence it read, at least one byte, so the loop ends on
        // ill-formed input too.
        const char32_t c = DecodeUtf8(text, i);
        AppendUtf8(out, Upper ? UpperCase(c, rules) : LowerCase(c, rules));
    }
    return out;
}

// The first UTF-16 code unit of a code point, which decides ordinal order.
uint32_t FirstUnit(char32_t c) { return c < 0x10000 ? c : 0xD800 + ((c - 0x10000) >> 10); }

// Orders two code points as their UTF-16 forms would sort. U+1F600 starts with unit 0xD83D, so it
// comes before U+E000 although its number is larger. If the first units match, both lie in the
// same block of 1024 supplementary code points or are identical, and the plain difference gives
// the order of the second units. Callers may use only the sign of the result.
int32_t CompareCodePoints(char32_t a, char32_t b) {
    const uint32_t ua = FirstUnit(a);
    const uint32_t ub = FirstUnit(b);
    if (ua != ub) return static_cast<int32_t>(ua) - static_cast<int32_t>(ub);
    return static_cast<int32_t>(a) - static_cast<int32_t>(b);
}

// Decodes both texts in step and lets the first pair that differs after mapping decide. The two
// positions advance separately because code points that map alike can have different byte lengths.
// If one text runs out first, it sorts first. Ill-formed sequences all read as U+FFFD and so
// compare equal to one another here.
template <class Map>
int32_t CompareMapped(std::string_view a, std::string_view b, Map map) {
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t ca = map(DecodeUtf8(a, i));
        const char32_t cb = map(DecodeUtf8(b, j));
        if (ca != cb) return CompareCodePoints(ca, cb);
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

char ToUpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Requires non-empty text, since size() - 1 would wrap around on an empty view. It steps back over
// at most three continuation bytes, the most a UTF-8 sequence can have, and the caller must still
// check that the bytes from there form one code point.
size_t StartOfLastCodePoint(std::string_view text) {
    size_t start = text.size() - 1;
    for (int k = 0; k < 3 && start > 0 && (static_cast<uint8_t>(text[start]) & 0xC0) == 0x80; ++k) --start;
    return start;
}

// Collators per culture and strength, opened once and shared: ICU allows
// concurrent comparisons on one collator as long as nobody changes it.
class CollatorCache {
public:
    // The cache is created on first use and not destroyed, so the returned collators stay valid
    // even while static objects are torn down at exit. The cache keeps ownership; callers must not
    // close the pointer.
    static const UCollator* Get(const CultureInfo& culture, bool ignoreCase) {
        static CollatorCache* cache = new CollatorCache();
        return cache->Find(culture.CollationLocale(), ignoreCase);
    }

private:
    struct Close {
        void operator()(UCollator* collator) const { ucol_close(collator); }
    };

    // The lock covers lookup, opening and setup together, so two threads asking for the same key
    // cannot both open a collator or see one whose strength is not set yet.
    const UCollator* Find(const std::string& locale, bool ignoreCase) {
        std::lock_guard lock(m_mutex);
        auto& slot = m_collators[{locale, ignoreCase}];
        // The map lookup has already inserted an empty slot. If opening throws, that slot stays
        // null and the next request for the key tries again.
        if (!slot) {
            UErrorCode status = U_ZERO_ERROR;
            UCollator* collator = ucol_open(locale == "root" ? "" : locale.c_str(), &status);
            if (U_FAILURE(status)) {
                throw InvalidOperationException(std::string("Collation is not available for culture '") + locale +
                                                "': " + u_errorName(status));
            }
            // Secondary strength ignores case but still separates accents: "a" equals "A" but not
            // "á". This is the last change made to the collator before it is shared.
            ucol_setStrength(collator, ignoreCase ? UCOL_SECONDARY : UCOL_TERTIARY);
            slot.reset(collator);
        }
        return slot.get();
    }

    std::mutex m_mutex;
    std::map<std::pair<std::string, bool>, std::unique_ptr<UCollator, Close>> m_collators;
};

// Ordinal values would fall through to the current culture, so callers deal with them before
// asking.
const CultureInfo& CultureOf(StringComparison comparison) {
    return comparison == StringComparison::InvariantCulture ||
                   comparison == StringComparison::InvariantCultureIgnoreCase
               ? CultureInfo::InvariantCulture()
               : CultureInfo::CurrentCulture();
}

bool IgnoresCase(StringComparison comparison) {
    return comparison == StringComparison::CurrentCultureIgnoreCase ||
           comparison == StringComparison::InvariantCultureIgnoreCase ||
           comparison == StringComparison::OrdinalIgnoreCase;
}

// An enum with a fixed underlying type can hold any int32_t through a cast. The bounds 0 and 5 are
// the first and last StringComparison values and must follow the enum if it grows.
void CheckComparison(StringComparison comparison) {
    if (static_cast<int32_t>(comparison) < 0 || static_cast<int32_t>(comparison) > 5) {
        throw ArgumentException("The string comparison type passed in is currently not supported.", "comparisonType");
    }
}

enum class Anchor { Start, End, Anywhere };

// Collation-aware search of `value` in `text`.
bool CultureFind(std::string_view text, std::string_view value, StringComparison comparison, Anchor anchor) {
    // ICU refuses to open a search on an empty pattern or text, so both cases are answered here.
    // The order matters: an empty value is found even in empty text.
    if (value.empty()) return true;
    if (text.empty()) return false;
    // The ICU search object refers to these buffers without copying them, so they must outlive it.
    const std::u16string text16 = Utf8ToUtf16(text);
    const std::u16string value16 = Utf8ToUtf16(value);
    const UCollator* collator = CollatorCache::Get(CultureOf(comparison), IgnoresCase(comparison));
    // ICU functions return at once when the status already holds a failure, so it has to start as
    // success.
    UErrorCode status = U_ZERO_ERROR;
    // The search reads the collator and never changes it.
    UStringSearch* search =
        usearch_openFromCollator(reinterpret_cast<const UChar*>(value16.data()), static_cast<int32_t>(value16.size()),
                                 reinterpret_cast<const UChar*>(text16.data()), static_cast<int32_t>(text16.size()),
                                 const_cast<UCollator*>(collator), nullptr, &status);
    if (U_FAILURE(status)) {
        throw InvalidOperationException(std::string("String search failed: ") + u_errorName(status));
    }
    bool found = false;
    const int32_t length = static_cast<int32_t>(text16.size());
    for (int32_t index = usearch_first(search, &status); U_SUCCESS(status) && index != USEARCH_DONE;
         index = usearch_next(search, &status)) {
        // Index and length count UTF-16 units, as does the text length they are compared with. The
        // matched length is taken from ICU because a collation match need not be as long as the
        // value.
        const int32_t end = index + usearch_getMatchedLength(search);
        if (anchor == Anchor::Anywhere || (anchor == Anchor::Start && index == 0) ||
            (anchor == Anchor::End && end == length)) {
            found = true;
            break;
        }
        // Matches arrive in ascending order, so if the first is not at 0, no later one can be.
        if (anchor == Anchor::Start) break;
    }
    usearch_close(search);
    return found;
}

// Tests whether value matches at byte offset `at`, comparing upper-cased code points. On success
// `end` is the offset just past the match; on failure it is left unchanged. It cannot be worked
// out from value.size(): "s" matches "ſ", which takes two bytes, because both upper-case to S. An
// empty value matches at once with end equal to at.
bool OrdinalIgnoreCaseStartsAt(std::string_view text, size_t at, std::string_view value, size_t& end) {
    size_t i = at;
    size_t j = 0;
    while (j < value.size()) {
        if (i >= text.size()) return false;
        if (ToUpperInvariant(DecodeUtf8(text, i)) != ToUpperInvariant(DecodeUtf8(value, j))) return false;
    }
    end = i;
    return true;
}

}  // namespace

std::string ToLower(std::string_view text) { return ToLower(text, CultureInfo::CurrentCulture()); }
std::string ToLower(std::string_view text, const CultureInfo& culture) {
    return ChangeCase<false>(text, culture.Casing());
}
std::string ToUpper(std::string_view text) { return ToUpper(text, CultureInfo::CurrentCulture()); }
std::string ToUpper(std::string_view text, const CultureInfo& culture) {
    return ChangeCase<true>(text, culture.Casing());
}
std::string ToLowerInvariant(std::string_view text) { return ChangeCase<false>(text, CasingRules::Default); }
std::string ToUpperInvariant(std::string_view text) { return ChangeCase<true>(text, CasingRules::Default); }
char32_t ToLowerInvariant(char32_t c) { return LowerCase(c, CasingRules::Default); }
char32_t ToUpperInvariant(char32_t c) { return UpperCase(c, CasingRules::Default); }

// This tests the general category alone, so a titlecase letter such as ǅ counts as neither upper
// nor lower case.
bool IsUpper(char32_t c) { return u_charType(static_cast<UChar32>(c)) == U_UPPERCASE_LETTER; }
bool IsLower(char32_t c) { return u_charType(static_cast<UChar32>(c)) == U_LOWERCASE_LETTER; }
bool IsLetter(char32_t c) {
    switch (u_charType(static_cast<UChar32>(c))) {
        case U_UPPERCASE_LETTER:
        case U_LOWERCASE_LETTER:
        case U_TITLECASE_LETTER:
        case U_MODIFIER_LETTER:
        case U_OTHER_LETTER:
            return true;
        default:
            return false;
    }
}
bool IsDigit(char32_t c) { return u_charType(static_cast<UChar32>(c)) == U_DECIMAL_DIGIT_NUMBER; }
bool IsLetterOrDigit(char32_t c) { return IsLetter(c) || IsDigit(c); }

// The set is listed by hand because a category test would miss part of it: tab to carriage return
// and U+0085 are control characters. The zero-width space U+200B is not included.
bool IsWhiteSpace(char32_t c) {
    if (c < 0x80) return c == ' ' || (c >= '\t' && c <= '\r');
    switch (c) {
        case 0x0085:
        case 0x00A0:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x3000:
            return true;
        default:
            return c >= 0x2000 && c <= 0x200A;
    }
}

std::string_view TrimStart(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        // Decoding moves a copy of the position, so i stays in front of the first code point that
        // is not white space.
        size_t next = i;
        if (!IsWhiteSpace(DecodeUtf8(text, next))) break;
        i = next;
    }
    return text.substr(i);
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty()) {
        const size_t start = StartOfLastCodePoint(text);
        size_t next = start;
        const char32_t c = DecodeUtf8(text, next);
        // If decoding stops before the end, the tail is not one whole code point. For a space
        // followed by a stray 0x80, the step back lands on the space, and without this check both
        // bytes would be cut off.
        if (next != text.size() || !IsWhiteSpace(c)) break;
        text.remove_suffix(text.size() - start);
    }
    return text;
}

std::string_view Trim(std::string_view text) { return TrimEnd(TrimStart(text)); }

// Stops at the first code point that is not white space. Empty text counts as blank.
bool IsNullOrWhiteSpace(std::string_view text) { return TrimStart(text).empty(); }

int32_t CompareOrdinal(std::string_view a, std::string_view b) {
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    size_t i = static_cast<size_t>(ia - a.begin());
    if (ia == a.end() || ib == b.end()) {
        // One text is a prefix of the other or both are equal, so lengths decide and nothing needs
        // decoding.
        return ia == a.end() ? (ib == b.end() ? 0 : -1) : 1;
    }
    // Byte order and UTF-16 order differ only between supplementary code points
    // and U+E000..U+FFFF, so decide on the whole code points that differ.
    for (int k = 0; k < 3 && i > 0 && (static_cast<uint8_t>(a[i]) & 0xC0) == 0x80; ++k) --i;
    size_t j = i;
    while (i < a.size() && j < b.size()) {
        const size_t startA = i;
        const size_t startB = j;
        const char32_t ca = DecodeUtf8(a, i);
        const char32_t cb = DecodeUtf8(b, j);
        if (ca != cb) return CompareCodePoints(ca, cb);
        // Two different ill-formed sequences both read as U+FFFD: their bytes decide.
        const std::string_view sa = a.substr(startA, i - startA);
        const std::string_view sb = b.substr(startB, j - startB);
        // Equal code points with different bytes can only be ill-formed sequences, as the decoder
        // rejects overlong forms. string_view compares bytes as unsigned values.
        if (sa != sb) return sa < sb ? -1 : 1;
    }
    return i < a.size() ? 1 : (j < b.size() ? -1 : 0);
}

// Uses upper case rather than lower, and the default rules whatever the current culture is.
int32_t CompareOrdinalIgnoreCase(std::string_view a, std::string_view b) {
    return CompareMapped(a, b, [](char32_t c) { return UpperCase(c, CasingRules::Default); });
}

bool EqualsOrdinalIgnoreCase(std::string_view a, std::string_view b) {
    // The shortcut needs both sides to be ASCII, where casing keeps the byte count and different
    // sizes mean different texts. That fails otherwise: "ſ" and "s" are equal here with sizes 2
    // and 1. The size test also keeps std::equal from reading past b.
    if (StringUtilIsAscii(a) && StringUtilIsAscii(b)) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                                  [](char x, char y) { return ToUpperAscii(x) == ToUpperAscii(y); });
    }
    return CompareOrdinalIgnoreCase(a, b) == 0;
}

// A result of 0 means equal under the collator, not the same bytes: with ignoreCase, "a" and "A"
// give 0. ICU's result is reduced to -1, 0 or 1.
int32_t Compare(std::string_view a, std::string_view b, const CultureInfo& culture, bool ignoreCase) {
    const UCollator* collator = CollatorCache::Get(culture, ignoreCase);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = ucol_strcollUTF8(collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                                     static_cast<int32_t>(b.size()), &status);
    if (U_FAILURE(status)) throw InvalidOperationException(std::string("Comparison failed: ") + u_errorName(status));
    return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

int32_t Compare(std::string_view a, std::string_view b, StringComparison comparison) {
    // Without this check an undefined value would quietly be compared under the current culture,
    // the fallback in CultureOf.
    CheckComparison(comparison);
    if (comparison == StringComparison::Ordinal) return CompareOrdinal(a, b);
    if (comparison == StringComparison::OrdinalIgnoreCase) return CompareOrdinalIgnoreCase(a, b);
    return Compare(a, b, CultureOf(comparison), IgnoresCase(comparison));
}

bool Equals(std::string_view a, std::string_view b, StringComparison comparison) {
    CheckComparison(comparison);
    // Equality needs no ordering, so a byte comparison is enough and nothing is decoded.
    if (comparison == StringComparison::Ordinal) return a == b;
    if (comparison == StringComparison::OrdinalIgnoreCase) return EqualsOrdinalIgnoreCase(a, b);
    return Compare(a, b, comparison) == 0;
}

bool StartsWith(std::string_view text, std::string_view value, StringComparison comparison) {
    CheckComparison(comparison);
    size_t end = 0;
    switch (comparison) {
        case StringComparison::Ordinal:
            // substr shortens the count to what is there, so a text shorter than value just
            // compares unequal.
            return text.substr(0, value.size()) == value;
        case StringComparison::OrdinalIgnoreCase:
            return OrdinalIgnoreCaseStartsAt(text, 0, value, end);
        default:
            return CultureFind(text, value, comparison, Anchor::Start);
    }
}

bool EndsWith(std::string_view text, std::string_view value, StringComparison comparison) {
    CheckComparison(comparison);
    switch (comparison) {
        case StringComparison::Ordinal:
            // The size test must come first, as the subtraction would wrap around for a longer
            // value.
            return text.size() >= value.size() && text.substr(text.size() - value.size()) == value;
        case StringComparison::OrdinalIgnoreCase: {
            // Casing keeps UTF-16 lengths, not UTF-8 ones: try each code point start.
            for (size_t at = 0; at <= text.size(); ++at) {
                // Skipping continuation bytes keeps a match from starting inside a code point. The
                // loop runs up to and including text.size() so that an empty value matches at the
                // very end.
                if (at < text.size() && (static_cast<uint8_t>(text[at]) & 0xC0) == 0x80) continue;
                size_t end = 0;
                // For text "aſ" and value "S", offset 0 fails and offset 1 matches with end 3, the
                // text size. Counting back value.size() bytes would have landed in the middle of
                // ſ.
                if (OrdinalIgnoreCaseStartsAt(text, at, value, end) && end == text.size()) return true;
            }
            return false;
        }
        default:
            return CultureFind(text, value, comparison, Anchor::End);
    }
}

bool Contains(std::string_view text, std::string_view value, StringComparison comparison) {
    CheckComparison(comparison);
    switch (comparison) {
        case StringComparison::Ordinal:
            return text.find(value) != std::string_view::npos;
        case StringComparison::OrdinalIgnoreCase: {
            // The inclusive bound gives empty text one pass, in which an empty value is found.
            for (size_t at = 0; at <= text.size(); ++at) {
                if (at < text.size() && (static_cast<uint8_t>(text[at]) & 0xC0) == 0x80) continue;
                size_t end = 0;
                if (OrdinalIgnoreCaseStartsAt(text, at, value, end)) return true;
            }
            return false;
        }
        default:
            return CultureFind(text, value, comparison, Anchor::Anywhere);
    }
}

namespace {

// Trimming comes before the empty test, so with both options a part of blanks is dropped: "a, ,b"
// gives two parts. The part is copied, so results do not depend on the source text.
void AddPart(std::vector<std::string>& parts, std::string_view part, StringSplitOptions options) {
    const auto bits = static_cast<int32_t>(options);
    if ((bits & static_cast<int32_t>(StringSplitOptions::TrimEntries)) != 0) part = Trim(part);
    if ((bits & static_cast<int32_t>(StringSplitOptions::RemoveEmptyEntries)) != 0 && part.empty()) return;
    parts.emplace_back(part);
}

}  // namespace

std::vector<std::string> Split(std::string_view text, char separator, StringSplitOptions options) {
    // The view points at this function's own parameter, which lives until the inner call returns.
    return Split(text, std::string_view(&separator, 1), options);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, StringSplitOptions options) {
    std::vector<std::string> parts;
    // An empty separator would be found at start every time without moving it, and the loop below
    // would not end. The whole text becomes a single part instead.
    if (separator.empty()) {
        AddPart(parts, text, options);
        return parts;
    }
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        // The rest after the last separator is also a part, possibly empty: "a," gives "a" and "",
        // and empty text gives one empty part unless empty entries are removed.
        if (at == std::string_view::npos) {
            AddPart(parts, text.substr(start), options);
            return parts;
        }
        AddPart(parts, text.substr(start, at - start), options);
        // The search resumes after the separator, so matches do not overlap: "aaa" split by "aa"
        // gives "" and "a".
        start = at + separator.size();
    }
}

// An empty list gives an empty string; empty values still get their separators.
std::string Join(std::string_view separator, const std::vector<std::string>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += separator;
        out += values[i];
    }
    return out;
}

}  // namespace Runtime
