#include "runtime/text/CultureInfo.h"

#include <atomic>
#include <deque>
#include <mutex>

namespace Runtime {

namespace {

// One row of the culture table: the values that differ between cultures.
struct CultureRow {
    const char* name;
    const char* collationLocale;
    bool neutral;
    CasingRules casing;
    const char* decimalSeparator;
    const char* groupSeparator;
    int32_t percentPositivePattern;
    int32_t percentNegativePattern;
    const char* currencySymbol;
    int32_t currencyDecimalDigits;
    int32_t currencyPositivePattern;
    int32_t currencyNegativePattern;
    const char* nanSymbol;
};

#define NNBSP "\u202F"
#define NBSP "\u00A0"

// Values as the platform reads them from ICU.
constexpr CultureRow kRows[] = {
    {"en", "en", true, CasingRules::Default, ".", ",", 1, 1, "\u00A4", 2, 0, 1, "NaN"},
    {"en-US", "en_US", false, CasingRules::Default, ".", ",", 1, 1, "$", 2, 0, 1, "NaN"},
    {"fr", "fr", true, CasingRules::Default, ",", NNBSP, 0, 0, "\u00A4", 2, 3, 8, "NaN"},
    {"fr-FR", "fr_FR", false, CasingRules::Default, ",", NNBSP, 0, 0, "\u20AC", 2, 3, 8, "NaN"},
    {"de", "de", true, CasingRules::Default, ",", ".", 0, 0, "\u00A4", 2, 3, 8, "NaN"},
    {"de-DE", "de_DE", false, CasingRules::Default, ",", ".", 0, 0, "\u20AC", 2, 3, 8, "NaN"},
    {"es", "es", true, CasingRules::Default, ",", ".", 0, 0, "\u00A4", 2, 3, 8, "NaN"},
    {"es-ES", "es_ES", false, CasingRules::Default, ",", ".", 0, 0, "\u20AC", 2, 3, 8, "NaN"},
    {"it", "it", true, CasingRules::Default, ",", ".", 1, 1, "\u00A4", 2, 3, 8, "NaN"},
    {"it-IT", "it_IT", false, CasingRules::Default, ",", ".", 1, 1, "\u20AC", 2, 3, 8, "NaN"},
    {"pt", "pt", true, CasingRules::Default, ",", ".", 1, 1, "\u00A4", 2, 2, 9, "NaN"},
    {"pt-BR", "pt_BR", false, CasingRules::Default, ",", ".", 1, 1, "R$", 2, 2, 9, "NaN"},
    {"ja", "ja", true, CasingRules::Default, ".", ",", 1, 1, "\u00A4", 2, 0, 1, "NaN"},
    {"ja-JP", "ja_JP", false, CasingRules::Default, ".", ",", 1, 1, "\uFFE5", 0, 0, 1, "NaN"},
    {"ko", "ko", true, CasingRules::Default, ".", ",", 1, 1, "\u00A4", 2, 0, 1, "NaN"},
    {"ko-KR", "ko_KR", false, CasingRules::Default, ".", ",", 1, 1, "\u20A9", 0, 0, 1, "NaN"},
    {"ru", "ru", true, CasingRules::Default, ",", NBSP, 0, 0, "\u00A4", 2, 3, 8,
     "\u043D\u0435\u00A0\u0447\u0438\u0441\u043B\u043E"},
    {"ru-RU", "ru_RU", false, CasingRules::Default, ",", NBSP, 0, 0, "\u20BD", 2, 3, 8,
     "\u043D\u0435\u00A0\u0447\u0438\u0441\u043B\u043E"},
    {"tr", "tr", true, CasingRules::Turkish, ",", ".", 2, 2, "\u00A4", 2, 0, 1, "NaN"},
    {"tr-TR", "tr_TR", false, CasingRules::Turkish, ",", ".", 2, 2, "\u20BA", 2, 0, 1, "NaN"},
    {"zh", "zh", true, CasingRules::Default, ".", ",", 1, 1, "\u00A4", 2, 0, 1, "NaN"},
    {"zh-Hans", "zh_Hans", true, CasingRules::Default, ".", ",", 1, 1, "\u00A4", 2, 0, 1, "NaN"},
    {"zh-Hant", "zh_Hant", true, CasingRules::Default, ".", ",", 1, 1, "\u00A4", 2, 0, 1, "\u975E\u6578\u503C"},
    {"zh-CN", "zh_CN", false, CasingRules::Default, ".", ",", 1, 1, "\u00A5", 2, 0, 1, "NaN"},
    {"zh-TW", "zh_TW", false, CasingRules::Default, ".", ",", 1, 1, "$", 2, 0, 1, "\u975E\u6578\u503C"},
};

#undef NNBSP
#undef NBSP

bool NameMatches(std::string_view tableName, std::string_view name) {
    if (tableName.size() != name.size()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        char a = tableName[i];
        char b = name[i] == '_' ? '-' : name[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
        if (a != b) return false;
    }
    return true;
}

}  // namespace

struct CultureTable {
    static CultureInfo MakeInvariant() {
        CultureInfo culture;
        culture.m_collationLocale = "root";
        return culture;
    }

    static CultureInfo Make(const CultureRow& row) {
        CultureInfo culture;
        culture.m_name = row.name;
        culture.m_collationLocale = row.collationLocale;
        culture.m_neutral = row.neutral;
        culture.m_casing = row.casing;
        NumberFormatInfo& info = culture.m_numberFormat;
        info.NumberDecimalSeparator = row.decimalSeparator;
        info.NumberGroupSeparator = row.groupSeparator;
        info.PercentDecimalSeparator = row.decimalSeparator;
        info.PercentGroupSeparator = row.groupSeparator;
        info.CurrencyDecimalSeparator = row.decimalSeparator;
        info.CurrencyGroupSeparator = row.groupSeparator;
        info.PercentPositivePattern = row.percentPositivePattern;
        info.PercentNegativePattern = row.percentNegativePattern;
        info.CurrencySymbol = row.currencySymbol;
        info.CurrencyDecimalDigits = row.currencyDecimalDigits;
        info.CurrencyPositivePattern = row.currencyPositivePattern;
        info.CurrencyNegativePattern = row.currencyNegativePattern;
        info.NaNSymbol = row.nanSymbol;
        // ICU's decimal pattern allows three fraction digits ("#,##0.###"), and
        // the percent format takes the number's digit count.
        info.NumberDecimalDigits = 3;
        info.PercentDecimalDigits = 3;
        info.PositiveInfinitySymbol = "\u221E";
        info.NegativeInfinitySymbol = "-\u221E";
        return culture;
    }

    // Built once; never freed, so references handed out stay valid.
    static const std::deque<CultureInfo>& All() {
        static const std::deque<CultureInfo>* all = [] {
            auto* cultures = new std::deque<CultureInfo>();
            cultures->push_back(MakeInvariant());
            for (const CultureRow& row : kRows) cultures->push_back(Make(row));
            return cultures;
        }();
        return *all;
    }

    // Cultures that were set as current and are not in the table as they are
    // (changed copies). Kept for the life of the process: a reference to a
    // former current culture must not dangle.
    static const CultureInfo& Keep(const CultureInfo& culture) {
        for (const CultureInfo& known : All()) {
            if (known == culture) return known;
        }
        static std::mutex mutex;
        static auto* kept = new std::deque<CultureInfo>();
        std::lock_guard lock(mutex);
        for (const CultureInfo& known : *kept) {
            if (known == culture) return known;
        }
        kept->push_back(culture);
        return kept->back();
    }

    static std::atomic<const CultureInfo*>& Current() {
        static std::atomic<const CultureInfo*> current{&All().front()};
        return current;
    }
    static std::atomic<const CultureInfo*>& CurrentUI() {
        static std::atomic<const CultureInfo*> current{&All().front()};
        return current;
    }
};

CultureInfo::CultureInfo(std::string_view name) : CultureInfo(GetCultureInfo(name)) {}

const CultureInfo& CultureInfo::InvariantCulture() { return CultureTable::All().front(); }

const CultureInfo& CultureInfo::GetCultureInfo(std::string_view name) {
    for (const CultureInfo& culture : CultureTable::All()) {
        if (NameMatches(culture.m_name, name)) return culture;
    }
    throw CultureNotFoundException(std::string(name));
}

const CultureInfo& CultureInfo::CurrentCulture() { return *CultureTable::Current().load(std::memory_order_acquire); }

void CultureInfo::SetCurrentCulture(const CultureInfo& culture) {
    CultureTable::Current().store(&CultureTable::Keep(culture), std::memory_order_release);
}

const CultureInfo& CultureInfo::CurrentUICulture() {
    return *CultureTable::CurrentUI().load(std::memory_order_acquire);
}

void CultureInfo::SetCurrentUICulture(const CultureInfo& culture) {
    CultureTable::CurrentUI().store(&CultureTable::Keep(culture), std::memory_order_release);
}

bool CultureInfo::operator==(const CultureInfo& other) const {
    return m_name == other.m_name && m_numberFormat == other.m_numberFormat && m_casing == other.m_casing &&
           m_neutral == other.m_neutral && m_collationLocale == other.m_collationLocale;
}

const NumberFormatInfo& NumberFormatInfo::InvariantInfo() { return CultureInfo::InvariantCulture().NumberFormat(); }

const NumberFormatInfo& NumberFormatInfo::CurrentInfo() { return CultureInfo::CurrentCulture().NumberFormat(); }

CultureNotFoundException::CultureNotFoundException(std::string invalidCultureName)
    : ArgumentException("Culture is not supported.", "name"), m_invalidCultureName(std::move(invalidCultureName)) {}

}  // namespace Runtime
