#pragma once
// A small static log of breadcrumb lines, live only during the launch and during the map's
// initialisation: its lines go into the crash metadata and into the stuck-at-start-up report.
// Enabled from program start; while disabled every operation answers nothing and logs nothing.
//
// Main thread only.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/text/Format.h"

namespace Brask::Tezra::Analytics {

class KXBreadcrumbs {
public:
    // Both lists start anew, empty.
    static void CleanupAndEnable();
    // Both lists are dropped.
    static void CleanupAndDisable();
    // Formats the line (a malformed format keeps the raw text), writes it to the debug log and
    // keeps it; with three arguments or more the third one's text is kept apart for the hash.
    static void Log(std::string_view format, const std::vector<Runtime::FormatArg>& args = {});
    // "" while disabled; else the exclusive-or of the FNV-1a hashes of the kept third
    // arguments (0 for none), as signed decimal text.
    static std::string GetHash();
    // "" while disabled; else the lines newest first, joined with "\r\n".
    static std::string GetCombinedLogString();
    // The lines, oldest first; none while disabled.
    static std::optional<std::vector<std::string>> Breadcrumbs();
    static bool IsEnabled();

    KXBreadcrumbs() = delete;
};

}  // namespace Brask::Tezra::Analytics
