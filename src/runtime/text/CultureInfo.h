#pragma once
// Cultures as the data that text formatting, parsing, casing and comparison
// read. The table holds the platform's (ICU-based) values for the cultures the
// client uses; any other name raises CultureNotFoundException.
//
// Threads: the cultures returned by InvariantCulture(), GetCultureInfo() and
// CurrentCulture() are immutable and live for the whole process, so references
// to them may be kept and read from any thread. SetCurrentCulture() may be
// called from any thread; each culture ever set stays alive, so a reference
// obtained before a change remains valid (it just no longer is the current one).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Exception.h"

namespace Runtime {

// The number formatting data of a culture. Texts are UTF-8. Group sizes work
// as the platform's: each entry is one group counted from the decimal point,
// the last entry repeats, and a final 0 stops grouping. The defaults are the
// invariant culture's; the named cultures carry ICU's values, among them three
// default decimals for "N" and "P" (ICU's "#,##0.###") where the invariant
// culture has two.
struct NumberFormatInfo {
    std::string NumberDecimalSeparator = ".";
    std::string NumberGroupSeparator = ",";
    std::vector<int32_t> NumberGroupSizes{3};
    int32_t NumberDecimalDigits = 2;
    // 0 "(n)", 1 "-n", 2 "- n", 3 "n-", 4 "n -".
    int32_t NumberNegativePattern = 1;

    std::string NegativeSign = "-";
    std::string PositiveSign = "+";
    std::string NaNSymbol = "NaN";
    std::string PositiveInfinitySymbol = "Infinity";
    std::string NegativeInfinitySymbol = "-Infinity";

    std::string PercentSymbol = "%";
    std::string PerMilleSymbol = "\u2030";
    std::string PercentDecimalSeparator = ".";
    std::string PercentGroupSeparator = ",";
    std::vector<int32_t> PercentGroupSizes{3};
    int32_t PercentDecimalDigits = 2;
    // 0 "n %", 1 "n%", 2 "%n", 3 "% n".
    int32_t PercentPositivePattern = 0;
    // 0 "-n %", 1 "-n%", 2 "-%n", 3 "%-n", 4 "%n-", 5 "n-%", 6 "n%-", 7 "-% n",
    // 8 "n %-", 9 "% n-", 10 "% -n", 11 "n- %".
    int32_t PercentNegativePattern = 0;

    std::string CurrencySymbol = "\u00A4";
    std::string CurrencyDecimalSeparator = ".";
    std::string CurrencyGroupSeparator = ",";
    std::vector<int32_t> CurrencyGroupSizes{3};
    int32_t CurrencyDecimalDigits = 2;
    // 0 "$n", 1 "n$", 2 "$ n", 3 "n $".
    int32_t CurrencyPositivePattern = 0;
    // 0 "($n)", 1 "-$n", 2 "$-n", 3 "$n-", 4 "(n$)", 5 "-n$", 6 "n-$", 7 "n$-",
    // 8 "-n $", 9 "-$ n", 10 "n $-", 11 "$ n-", 12 "$ -n", 13 "n- $", 14 "($ n)",
    // 15 "(n $)", 16 "$- n".
    int32_t CurrencyNegativePattern = 0;

    // The invariant culture's data.
    static const NumberFormatInfo& InvariantInfo();
    // The current culture's data.
    static const NumberFormatInfo& CurrentInfo();

    bool operator==(const NumberFormatInfo&) const = default;
};

// How a culture maps letter case (the platform's simple, length-keeping
// mapping; Turkish and Azeri map i/İ and ı/I).
enum class CasingRules : uint8_t { Default, Turkish };

class CultureInfo {
public:
    // A writable copy of the named culture (what `new CultureInfo(name)` gives):
    // its number data may be changed through SetNumberFormat.
    // CultureNotFoundException for an unknown name.
    explicit CultureInfo(std::string_view name);

    // Canonical name, e.g. "en-US", "zh-Hans"; "" for the invariant culture.
    const std::string& Name() const { return m_name; }
    // True for a culture of a language without a region ("zh-Hans", "fr").
    bool IsNeutralCulture() const { return m_neutral; }
    const NumberFormatInfo& NumberFormat() const { return m_numberFormat; }
    void SetNumberFormat(NumberFormatInfo numberFormat) { m_numberFormat = std::move(numberFormat); }
    CasingRules Casing() const { return m_casing; }
    // ICU locale id used for collation ("root" for the invariant culture).
    const std::string& CollationLocale() const { return m_collationLocale; }

    static const CultureInfo& InvariantCulture();
    // Read-only cached culture; names match ignoring ASCII case, "_" may stand
    // for "-". CultureNotFoundException for an unknown name.
    static const CultureInfo& GetCultureInfo(std::string_view name);

    // Process-wide; the invariant culture until set.
    static const CultureInfo& CurrentCulture();
    static void SetCurrentCulture(const CultureInfo& culture);
    static const CultureInfo& CurrentUICulture();
    static void SetCurrentUICulture(const CultureInfo& culture);

    bool operator==(const CultureInfo& other) const;

private:
    CultureInfo() = default;
    friend struct CultureTable;

    std::string m_name;
    std::string m_collationLocale;
    NumberFormatInfo m_numberFormat;
    CasingRules m_casing = CasingRules::Default;
    bool m_neutral = false;
};

// Raised for a culture name outside the table.
class CultureNotFoundException : public ArgumentException {
public:
    explicit CultureNotFoundException(std::string invalidCultureName);
    const char* TypeName() const noexcept override { return "CultureNotFoundException"; }
    const std::string& InvalidCultureName() const noexcept { return m_invalidCultureName; }
    std::string FullTypeName() const override { return "System.Globalization.CultureNotFoundException"; }

private:
    std::string m_invalidCultureName;
};

}  // namespace Runtime
