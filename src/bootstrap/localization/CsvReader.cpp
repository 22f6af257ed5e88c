/*
 * Walks the text once, byte by byte, carrying m_position from one ReadRow call to the next.
 * Splitting on single bytes works for UTF-8 because no byte of a multi-byte character equals a
 * comma, quote or line break.
 */
#include "bootstrap/localization/CsvReader.h"

namespace Brask::Tezra::Frameworks::Localization {

CsvReader::CsvReader(std::string_view text) : m_text(text) {
    if (m_text.substr(0, 3) == "\xEF\xBB\xBF") m_position = 3;
}

bool CsvReader::ReadRow(std::vector<std::string>& cells) {
    cells.clear();
    const size_t length = m_text.size();
    if (m_position >= length) return false;

    std::string cell;
    bool quoted = false;
    // True only before a cell's first character, so a quote further in is plain text: ab"c is kept
    // as it stands.
    bool cellStart = true;
    while (m_position < length) {
        const char c = m_text[m_position++];
        if (quoted) {
            if (c != '"') {
                cell += c;
            } else if (m_position < length && m_text[m_position] == '"') {
                cell += '"';
                ++m_position;
            } else {
                quoted = false;
            }
            continue;
        }
        if (c == '"' && cellStart) {
            quoted = true;
            cellStart = false;
        } else if (c == ',') {
            cells.push_back(std::move(cell));
            // A moved-from string has unspecified content, so it is emptied before the next cell.
            cell.clear();
            cellStart = true;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && m_position < length && m_text[m_position] == '\n') ++m_position;
            break;
        } else {
            cell += c;
            cellStart = false;
        }
    }
    // Also reached at the end of the text, so a last row without a line break still counts; "a,b,"
    // gives three cells, the last one empty.
    cells.push_back(std::move(cell));
    return true;
}

}  // namespace Brask::Tezra::Frameworks::Localization
