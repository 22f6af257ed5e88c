/*
 * Keeps event fields in insertion order over an ordered dictionary. Adding never overwrites and
 * setting always does, while both lookups report absence as a null pointer.
 */
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"

#include <algorithm>
#include <stdexcept>

namespace Brask::Tezra::Analytics {

AnalyticsFields::AnalyticsFields(std::initializer_list<Entry> entries) {
    // Goes through Add, so {"a","1"},{"a","2"} leaves "a" at "1".
    for (const auto& [key, value] : entries) Add(key, value);
}

bool AnalyticsFields::Add(const std::string& key, Value value) {
    return m_entries.try_emplace(key, std::move(value)).second;
}

void AnalyticsFields::Set(const std::string& key, Value value) { m_entries.insert_or_assign(key, std::move(value)); }

bool AnalyticsFields::Remove(const std::string& key) { return m_entries.erase(key) > 0; }

const AnalyticsFields::Value* AnalyticsFields::Find(const std::string& key) const {
    const auto found = m_entries.find(key);
    // A key stored with a null value still gives a non-null pointer, to an empty optional; only a
    // missing key gives nullptr.
    return found == m_entries.end() ? nullptr : &found->second;
}

AnalyticsFields::Value* AnalyticsFields::Find(const std::string& key) {
    const auto found = m_entries.find(key);
    return found == m_entries.end() ? nullptr : &found->second;
}

const AnalyticsFields::Value& AnalyticsFields::at(const std::string& key) const {
    if (const auto* value = Find(key)) return *value;
    throw std::out_of_range("no analytics field " + key);
}

bool operator==(const AnalyticsFields& a, const AnalyticsFields& b) {
    // Order counts: a,b differs from b,a. Passing both ends makes unequal lengths compare as
    // different.
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace Brask::Tezra::Analytics
