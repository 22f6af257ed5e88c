/*
 * Turns certain analytics events into lines of text and hands them to one replaceable sink.
 * LogEvent has TryBuild look the event name up in a table of builder functions; the builder found
 * composes the text from the event's parameters, and Log passes it on if a sink is set. The table
 * and the sink are static locals shared by all callers and created on first use, so neither
 * depends on the order in which source files are initialized.
 */
#include "analytics_hub/hub/Automation.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace Brask::Tezra::Analytics::Hub {

namespace {

using Builder = std::function<std::string(const AnalyticsFields&)>;

// A present key's value; a null value reads as "".
const std::string* Present(const AnalyticsFields& parameters, const std::string& key, std::string& scratch) {
    // The result points into `scratch`, not into `parameters`: it holds only until the caller
    // reuses or destroys that string.
    const auto* value = parameters.Find(key);
    if (!value) return nullptr;
    scratch = value->value_or(std::string());
    return &scratch;
}

// For each listed key present, in order: "<text so far><infix>(<value>)".
std::string Append(std::string text, const AnalyticsFields& parameters,
                   const std::vector<std::pair<const char*, const char*>>& keys) {
    // One buffer serves all keys, because each value is appended before the next Present call
    // overwrites it.
    std::string scratch;
    for (const auto& [key, infix] : keys) {
        // With level_stars "3", level_id null and no episode, "automation_level_finished" grows to
        // "automation_level_finished stars: (3) level: ()".
        if (const auto* value = Present(parameters, key, scratch)) text += std::string(infix) + "(" + *value + ")";
    }
    return text;
}

std::string ValueOr(const AnalyticsFields& parameters, const char* key, const char* fallback) {
    std::string scratch;
    // The fallback covers a missing key only. A room_finished_index that is present but null gives
    // "room: ()", not "room: (0)".
    const auto* value = Present(parameters, key, scratch);
    return value ? *value : std::string(fallback);
}

const std::unordered_map<std::string, Builder>& Table() {
    static const std::unordered_map<std::string, Builder> table{
        {"level_finished",
         [](const AnalyticsFields& p) {
             std::string scratch;
             // Only the exact text "victory" counts as finished; a missing, null or differently
             // spelled outcome is reported as failed.
             const auto* outcome = Present(p, "level_outcome", scratch);
             std::string base =
                 outcome && *outcome == "victory" ? "automation_level_finished" : "automation_level_failed";
             // The order of this list, not that of the parameters, sets the order in the message.
             return Append(std::move(base), p,
                           {{"level_stars", " stars: "},
                            {"episode", " chapter: "},
                            {"level_id", " level: "},
                            {"level_type", " type: "}});
         }},
        {"level_started",
         [](const AnalyticsFields& p) {
             return Append("automation_level_started", p,
                           {{"episode", " chapter: "}, {"level_id", " level: "}, {"level_type", " type: "}});
         }},
        {"room_finished",
         [](const AnalyticsFields& p) {
             return "automation_room_finished room: (" + ValueOr(p, "room_finished_index", "0") + ")";
         }},
        {"sling_fired",
         [](const AnalyticsFields& p) {
             return "automation_sling_fired type: (" + ValueOr(p, "sling_fired_type", "bird") + ")";
         }},
        {"debug_menu",
         [](const AnalyticsFields& p) {
             return "automation_debug_menu activated: (" + ValueOr(p, "debug_menu_activated", "N/A") + ")";
         }},
        {"screen_entered",
         [](const AnalyticsFields& p) {
             return "automation_screen_entered: (" + ValueOr(p, "screen_entered_name", "N/A") + ")";
         }},
        {"card_received", [](const AnalyticsFields&) { return std::string("automation_card_received"); }},
    };
    return table;
}

Automation::Sink& CurrentSink() {
    static Automation::Sink sink;
    return sink;
}

}  // namespace

bool Automation::TryBuild(const std::string& eventName, const AnalyticsFields& parameters, std::string& message) {
    const auto& table = Table();
    auto found = table.find(eventName);
    // `message` is left untouched for an unlisted event, so callers must look at the result before
    // using it.
    if (found == table.end()) return false;
    message = found->second(parameters);
    return true;
}

void Automation::LogEvent(const std::string& eventName, const AnalyticsFields& parameters) {
    std::string message;
    if (TryBuild(eventName, parameters, message)) Log(message);
}

void Automation::Log(const std::string& message) {
    // An empty std::function throws when called, hence the test first.
    if (auto& sink = CurrentSink()) sink(message);
}

// Replaces the sink before it; passing an empty one turns the output off again.
void Automation::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

}  // namespace Brask::Tezra::Analytics::Hub
