/*
 * Splits text into rows one call at a time: ReadRow scans byte by byte from m_position and leaves
 * it just past the row's line break, so calls must go in order and cannot step back. The text is
 * held as a view, so the caller must keep it alive while reading. UTF-8 passes through untouched,
 * since the bytes tested for are all ASCII.
 */
#include "engine/ui/widgets/CsvReader.h"

namespace Engine::Widgets {

CsvReader::CsvReader(std::string_view text) : m_text(text) {
    if (m_text.starts_with("\xEF\xBB\xBF")) m_position = 3;
}

std::optional<std::vector<std::string>> CsvReader::ReadRow() {
    while (m_position < m_text.size()) {
        std::vector<std::string> cells;
        std::string cell;
        bool quoted = false;
        bool rowEnded = false;
        bool anything = false;
        // A quoted cell left open runs to the end of the text and is still returned as the row's
        // last cell.
        while (m_position < m_text.size() && !rowEnded) {
            char c = m_text[m_position++];
            if (quoted) {
                // For "a""b",c the doubled quote adds one quote to the cell and the next single
                // one closes it, giving a"b and then c.
                if (c == '"') {
                    if (m_position < m_text.size() && m_text[m_position] == '"') {
                        cell.push_back('"');
                        ++m_position;
                    } else {
                        quoted = false;
                    }
                } else {
                    cell.push_back(c);
                }
                continue;
            }
            switch (c) {
                case '"':
                    quoted = true;
                    anything = true;
                    break;
                case ',':
                    // A comma closes a cell even when it is empty, so "a," yields two cells, the
                    // second empty.
                    cells.push_back(std::move(cell));
                    cell.clear();
                    anything = true;
                    break;
                case '\r':
                    if (m_position < m_text.size() && m_text[m_position] == '\n') ++m_position;
                    rowEnded = true;
                    break;
                case '\n':
                    rowEnded = true;
                    break;
                default:
                    cell.push_back(c);
                    anything = true;
                    break;
            }
        }
        // A row of just "" has set the flag and yields one empty cell; a bare line break has not,
        // and the scan goes on.
        if (!anything) continue;
        cells.push_back(std::move(cell));
        return cells;
    }
    return std::nullopt;
}

}  // namespace Engine::Widgets
