/*
 * Keeps header fields in a plain list that is searched linearly, ignoring case, which preserves
 * the order of insertion. Both forms of Add end in the one taking a list, where the name and the
 * values are checked before anything is stored. Lookups go through Find, and a pointer it returns
 * is good only until the list next changes.
 */
#include "runtime/net/HttpHeaders.h"

#include <algorithm>

#include "runtime/Exception.h"
#include "runtime/text/StringUtil.h"

namespace Runtime::Net {

namespace {

// RFC 7230 tchar.
bool IsTokenCharacter(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
        case '!':
        case '#':
        case '$':
        case '%':
        case '&':
        case '\'':
        case '*':
        case '+':
        case '-':
        case '.':
        case '^':
        case '_':
        case '`':
        case '|':
        case '~':
            return true;
        default:
            return false;
    }
}

}  // namespace

void HttpHeaders::CheckName(std::string_view name) {
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsTokenCharacter))
        throw FormatException("The header name '" + std::string(name) + "' format is invalid.");
}

void HttpHeaders::CheckValue(std::string_view value) {
    // The explicit length 3 keeps the NUL in the searched set; a plain literal would end before
    // it.
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        throw FormatException("New-line or NUL characters are not allowed in header values.");
}

HttpHeaders::Entry* HttpHeaders::Find(std::string_view name) {
    for (Entry& entry : m_entries) {
        if (EqualsOrdinalIgnoreCase(entry.Name, name)) return &entry;
    }
    return nullptr;
}

const HttpHeaders::Entry* HttpHeaders::Find(std::string_view name) const {
    // The cast is sound because the other overload changes nothing itself.
    return const_cast<HttpHeaders*>(this)->Find(name);
}

void HttpHeaders::Add(std::string_view name, std::string_view value) {
    Add(name, std::vector<std::string>{std::string(value)});
}

void HttpHeaders::Add(std::string_view name, const std::vector<std::string>& values) {
    CheckName(name);
    // Checking every value before touching the list means a bad one leaves the headers unchanged.
    // An empty list of values still creates the header.
    for (const std::string& value : values) CheckValue(value);
    Entry* entry = Find(name);
    if (entry == nullptr) {
        m_entries.push_back(Entry{std::string(name), {}});
        // Taken after push_back, which may move the entries.
        entry = &m_entries.back();
    }
    // Values are kept without the white space around them, as a parser reads them.
    for (const std::string& value : values) entry->Values.emplace_back(Trim(value));
}

bool HttpHeaders::Remove(std::string_view name) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [name](const Entry& entry) { return EqualsOrdinalIgnoreCase(entry.Name, name); });
    if (it == m_entries.end()) return false;
    m_entries.erase(it);
    return true;
}

bool HttpHeaders::Contains(std::string_view name) const { return Find(name) != nullptr; }

bool HttpHeaders::TryGetValues(std::string_view name, std::vector<std::string>& values) const {
    const Entry* entry = Find(name);
    if (entry == nullptr) return false;
    values = entry->Values;
    return true;
}

std::optional<std::string> HttpHeaders::GetValue(std::string_view name) const {
    const Entry* entry = Find(name);
    if (entry == nullptr) return std::nullopt;
    // A header present with no values gives an empty string, not nullopt.
    return Join(", ", entry->Values);
}

}  // namespace Runtime::Net
