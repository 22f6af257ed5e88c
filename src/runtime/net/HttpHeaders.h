#pragma once
// The header fields of an HTTP message or of its body, in the order their
// names were first added. Names compare ignoring ASCII case and keep the
// spelling they were first added with; one name holds a list of values,
// written on the wire joined by ", ".
//
// Names must be RFC 7230 tokens and values may hold no CR, LF or NUL
// (FormatException otherwise), so nothing added here can split a header
// line or inject another one. Not thread-safe: one owner changes it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Runtime::Net {

class HttpHeaders {
public:
    struct Entry {
        std::string Name;
        std::vector<std::string> Values;
    };

    // Appends a value (or values) to the header, creating it at the end.
    void Add(std::string_view name, std::string_view value);
    void Add(std::string_view name, const std::vector<std::string>& values);
    // True when the header was there.
    bool Remove(std::string_view name);
    bool Contains(std::string_view name) const;
    // False (and `values` untouched) when the header is absent.
    bool TryGetValues(std::string_view name, std::vector<std::string>& values) const;
    // The values joined by ", ", or nothing when the header is absent.
    std::optional<std::string> GetValue(std::string_view name) const;
    void Clear() noexcept { m_entries.clear(); }

    const std::vector<Entry>& Entries() const noexcept { return m_entries; }
    std::vector<Entry>::const_iterator begin() const noexcept { return m_entries.begin(); }
    std::vector<Entry>::const_iterator end() const noexcept { return m_entries.end(); }
    bool Empty() const noexcept { return m_entries.empty(); }
    size_t Count() const noexcept { return m_entries.size(); }

    // Throws FormatException when `name` is not a token / `value` holds CR, LF or NUL.
    static void CheckName(std::string_view name);
    static void CheckValue(std::string_view value);

private:
    Entry* Find(std::string_view name);
    const Entry* Find(std::string_view name) const;

    std::vector<Entry> m_entries;
};

}  // namespace Runtime::Net
