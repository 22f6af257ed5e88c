#pragma once
// Cuts one fuzz input into the pieces a target hands its parser: a leading
// byte that picks a variant, lines, or the rest as text or bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Fuzz {

class Input {
public:
    Input(const uint8_t* data, size_t size) : m_rest(reinterpret_cast<const char*>(data), size) {}

    bool Empty() const noexcept { return m_rest.empty(); }
    // The next byte, or 0 once nothing is left.
    uint8_t TakeByte() {
        if (m_rest.empty()) return 0;
        const auto byte = static_cast<uint8_t>(m_rest.front());
        m_rest.remove_prefix(1);
        return byte;
    }
    // Up to the next '\n' (which is dropped), or all that is left.
    std::string_view TakeLine() {
        const size_t end = m_rest.find('\n');
        const std::string_view line = m_rest.substr(0, end);
        m_rest.remove_prefix(end == std::string_view::npos ? m_rest.size() : end + 1);
        return line;
    }
    std::string_view Rest() const noexcept { return m_rest; }
    std::vector<uint8_t> RestBytes() const {
        return std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(m_rest.data()),
                                    reinterpret_cast<const uint8_t*>(m_rest.data()) + m_rest.size());
    }

private:
    std::string_view m_rest;
};

}  // namespace Fuzz
