/*
 * Keeps two lists in step: the formatted lines, for reading, and the text of each third argument,
 * for the hash. Enabling and disabling act on both at once, and Log appends to them.
 */
#include "analytics/telemetry/KXBreadcrumbs.h"

#include <cstdint>
#include <utility>

#include "engine/Debug.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Analytics {

namespace {

// Both live from program start: the breadcrumbs are enabled from the first moment.
struct Lists {
    // An empty optional means disabled, while an empty list means enabled with nothing logged yet.
    std::optional<std::vector<std::string>> s_breadcrumbs = std::vector<std::string>();
    std::optional<std::vector<std::string>> s_nonFormattedBreadcrumbs = std::vector<std::string>();
};

// Built on first use, so calls made during static initialisation also find the lists ready.
Lists& State() {
    static Lists lists;
    return lists;
}

// 32-bit FNV-1a.
uint32_t Fnv1a(std::string_view text) {
    uint32_t hash = 2166136261u;
    // Bytes are taken as unsigned, so those above 127 are not sign-extended before the
    // exclusive-or.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace

void KXBreadcrumbs::CleanupAndEnable() {
    State().s_breadcrumbs = std::vector<std::string>();
    State().s_nonFormattedBreadcrumbs = std::vector<std::string>();
}

void KXBreadcrumbs::CleanupAndDisable() {
    State().s_breadcrumbs.reset();
    State().s_nonFormattedBreadcrumbs.reset();
}

bool KXBreadcrumbs::IsEnabled() { return State().s_breadcrumbs.has_value(); }

void KXBreadcrumbs::Log(std::string_view format, const std::vector<Runtime::FormatArg>& args) {
    auto& state = State();
    if (!state.s_breadcrumbs || !state.s_nonFormattedBreadcrumbs) return;
    std::string line;
    try {
        line = Runtime::FormatList(format, args);
    } catch (const Runtime::FormatException&) {
        line = std::string(format);
    }
    Engine::Debug::Log(line);
    state.s_breadcrumbs->push_back(std::move(line));
    if (args.size() >= 3) state.s_nonFormattedBreadcrumbs->push_back(Runtime::FormatList("{0}", {args[2]}));
}

std::string KXBreadcrumbs::GetHash() {
    const auto& state = State();
    if (!state.s_nonFormattedBreadcrumbs) return "";
    uint32_t hash = 0;
    // Exclusive-or ignores order, and equal entries cancel in pairs: "a", "b", "a" hash like "b"
    // alone.
    for (const auto& entry : *state.s_nonFormattedBreadcrumbs) hash ^= Fnv1a(entry);
    // A hash with its top bit set prints as negative: 0xFFFFFFFF gives "-1".
    return std::to_string(static_cast<int32_t>(hash));
}

std::string KXBreadcrumbs::GetCombinedLogString() {
    const auto& state = State();
    if (!state.s_breadcrumbs) return "";
    std::string combined;
    // Walks backwards, so lines logged as "one", "two" give "two", a line break, then "one".
    for (auto it = state.s_breadcrumbs->rbegin(); it != state.s_breadcrumbs->rend(); ++it) {
        if (it != state.s_breadcrumbs->rbegin()) combined += "\r\n";
        combined += *it;
    }
    return combined;
}

std::optional<std::vector<std::string>> KXBreadcrumbs::Breadcrumbs() { return State().s_breadcrumbs; }

}  // namespace Brask::Tezra::Analytics
