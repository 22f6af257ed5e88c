#pragma once
// CsvReader: reads comma-separated rows from UTF-8 text, as localisation
// tables are written: cells separated by commas, a cell in double quotes may
// hold commas, line breaks and doubled quotes (""), rows end at a line break
// outside quotes ("\n" or "\r\n"). A byte-order mark at the start is skipped.
// Empty lines are skipped.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Widgets {

class CsvReader {
public:
    explicit CsvReader(std::string_view text);

    // The next row, or nullopt at the end.
    std::optional<std::vector<std::string>> ReadRow();
    bool AtEnd() const noexcept { return m_position >= m_text.size(); }

private:
    std::string_view m_text;
    size_t m_position = 0;
};

}  // namespace Engine::Widgets
