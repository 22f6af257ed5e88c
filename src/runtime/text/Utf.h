#pragma once
// UTF-8 and UTF-16 conversions with the platform's replacement rules: each
// maximal ill-formed UTF-8 subsequence decodes to one U+FFFD, and a lone
// UTF-16 surrogate encodes as U+FFFD. Thread-safe, no state.

#include <cstddef>
#include <string>
#include <string_view>

namespace Runtime {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
// Length of the text in UTF-16 code units, as the platform's string length.
size_t Utf16Length(std::string_view utf8);
// True when the text is well-formed UTF-8.
bool IsValidUtf8(std::string_view utf8);

// Decodes the code point that starts at `position` and moves `position` past
// it; an ill-formed subsequence gives U+FFFD. Requires position < text.size().
char32_t DecodeUtf8(std::string_view text, size_t& position);
// Appends the UTF-8 form of a code point (surrogates and values past U+10FFFF
// as U+FFFD).
void AppendUtf8(std::string& out, char32_t codePoint);
// Appends the UTF-16 form of a code point (as above).
void AppendUtf16(std::u16string& out, char32_t codePoint);

// The code points of a UTF-8 text: `for (char32_t c : CodePoints(text))`.
class CodePoints {
public:
    explicit CodePoints(std::string_view text) : m_text(text) {}

    class Iterator {
    public:
        using value_type = char32_t;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        Iterator(std::string_view text, size_t position) : m_text(text), m_position(position) { Load(); }
        char32_t operator*() const { return m_current; }
        Iterator& operator++() {
            m_position = m_next;
            Load();
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const Iterator& other) const { return m_position == other.m_position; }
        // Byte offset of the current code point.
        size_t Position() const { return m_position; }

    private:
        void Load() {
            m_next = m_position;
            if (m_position < m_text.size()) m_current = DecodeUtf8(m_text, m_next);
        }
        std::string_view m_text;
        size_t m_position = 0;
        size_t m_next = 0;
        char32_t m_current = 0;
    };

    Iterator begin() const { return Iterator(m_text, 0); }
    Iterator end() const { return Iterator(m_text, m_text.size()); }

private:
    std::string_view m_text;
};

}  // namespace Runtime
