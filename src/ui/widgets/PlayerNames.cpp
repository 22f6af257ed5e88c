/*
 * Builds two-word player names from two fixed word lists, by seed or by index, trims names to a
 * length in UTF-16 units, and holds the settings and text buffer behind the header's JSON
 * templates. The name functions keep no state between calls. The JSON settings are built once for
 * the process, while the output buffer exists once per thread.
 */
#include "ui/widgets/PlayerNames.h"

#include <algorithm>

#include "bootstrap/commons/system/SystemRandom.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "runtime/text/Utf.h"

namespace Brask::Tezra::UI::Widgets {

namespace {

// A word's position is its index, so reordering, inserting or removing words changes the names
// that existing seeds and indices give.
constexpr std::array<std::string_view, 65> kFirstNames = {
    "Oink",   "Squeek", "Porky",  "Snouty", "Birdy",  "Beaky",  "Boom",    "Blast",  "Crash",  "Swoosh", "Tweet",
    "Smash",  "Eggy",   "Nestor", "Owlie",  "Fury",   "Cross",  "Sulky",   "Fowl",   "Turkey", "Soar",   "Zoom",
    "Misty",  "Jet",    "Dash",   "Rush",   "Lola",   "Buster", "Phoenix", "Raven",  "Boar",   "Dooky",  "Flight",
    "Blinky", "Bolo",   "Snappy", "Flappy", "Buck",   "Bonnie", "Krissy",  "Falcon", "Tori",   "Monty",  "Speedy",
    "Max",    "Ibis",   "Ave",    "Iggy",   "Buzz",   "Hamlet", "Terry",   "Token",  "Peppy",  "Slippy", "Shiggy",
    "Jinx",   "Wobbly", "Loopy",  "Bossy",  "Tricky", "Nifty",  "Dodgy",   "Floppy", "Shaggy", "Vaunty"};

constexpr std::array<std::string_view, 55> kSurNames = {
    "BaconBuster", "McPork",    "McFly",    "von Squeek", "Eggington",  "EagleBeak", "of Prey", "Wingman",
    "Screamer",    "Goosebump", "Fearsome", "Fierce",     "Swanson",    "Birdson",   "McOwl",   "Turkey",
    "Birdface",    "Boink",     "Flocker",  "Krash",      "Boom",       "Phoenix",   "Bonkers", "McSwine",
    "Thrush",      "Sparrow",   "Faster",   "Smaxx",      "Feathers",   "Aquila",    "Irwing",  "Thunders",
    "Topple",      "Zevad",     "Starling", "Biggles",    "Oink",       "Quilla",    "Strike",  "Takedown",
    "Falcon",      "Einswine",  "Porkster", "Piggums",    "Schnitzel",  "Booster",   "Rooster", "Star",
    "McCloud",     "Glider",    "Loops",    "Wings",      "Barrelroll", "Goose",     "Maverick"};

template <size_t N>
std::string Clamped(const std::array<std::string_view, N>& words, int32_t index) {
    // The clamp runs on signed values before the cast, so a negative index gives the first word
    // instead of wrapping: in kFirstNames, -5 gives "Oink" and 65 gives "Vaunty".
    return std::string(words[static_cast<size_t>(std::clamp<int32_t>(index, 0, static_cast<int32_t>(N) - 1))]);
}

// The UTF-8 prefix of at most `units` UTF-16 units, ending between code points.
std::string Utf16Prefix(const std::string& text, size_t units) {
    size_t position = 0;
    size_t counted = 0;
    while (position < text.size()) {
        size_t next = position;
        const char32_t codePoint = Runtime::DecodeUtf8(text, next);
        const size_t width = codePoint > 0xFFFF ? 2 : 1;
        // Position moves on only after the whole code point is known to fit. With units at 2, "a"
        // followed by an emoji of width 2 returns just "a", as 1 + 2 > 2.
        if (counted + width > units) break;
        counted += width;
        position = next;
    }
    return text.substr(0, position);
}

}  // namespace

const std::array<std::string_view, 65>& PlayerNameHelper::FirstNames() { return kFirstNames; }
const std::array<std::string_view, 55>& PlayerNameHelper::SurNames() { return kSurNames; }

std::string PlayerNameHelper::GetRandomName(int32_t seed) {
    Commons::System::SystemRandom random(seed);
    // The first name must be drawn before the surname, as both come from one sequence. Draws of
    // 0.5 and 0.5 give indices 0.5 * 64 = 32 and 0.5 * 54 = 27, hence "Flight Smaxx".
    const auto first = static_cast<int32_t>(random.NextDouble() * static_cast<double>(kFirstNames.size() - 1));
    const auto sur = static_cast<int32_t>(random.NextDouble() * static_cast<double>(kSurNames.size() - 1));
    return Runtime::Format("{0} {1}", kFirstNames[static_cast<size_t>(first)], kSurNames[static_cast<size_t>(sur)]);
}

std::string PlayerNameHelper::GetPlayerNickName(int32_t playerFirstNameIndex, int32_t playerSurNameIndex) {
    return Runtime::Format("{0} {1}", GetFirstName(playerFirstNameIndex), GetSurName(playerSurNameIndex));
}

std::string PlayerNameHelper::GetFirstName(int32_t firstNameIndex) { return Clamped(kFirstNames, firstNameIndex); }

std::string PlayerNameHelper::GetSurName(int32_t surNameIndex) { return Clamped(kSurNames, surNameIndex); }

std::string PlayerNameHelper::GetTrimmedName(std::string name, int32_t maxLength) {
    // Checked before the cast, since a negative value would become a huge size_t and nothing would
    // be trimmed.
    if (maxLength < 0) throw Runtime::ArgumentOutOfRangeException("maxLength", "maxLength can not be negative");
    const auto limit = static_cast<size_t>(maxLength);
    // Each pass drops one word and measures again: with a limit of 10, "Buck von Squeek" (15
    // units) becomes "Buck von" (8) and fits.
    while (Runtime::Utf16Length(name) > limit) {
        const size_t space = name.rfind(' ');
        if (space == std::string::npos) return Utf16Prefix(name, limit);
        name.erase(space);
    }
    return name;
}

const Runtime::Json::JsonSettings& KXJSON::WriterSettings() {
    static const Runtime::Json::JsonSettings settings = [] {
        Runtime::Json::JsonSettings s;
        s.Indented = true;
        s.NewLine = "\r\n";
        return s;
    }();
    return settings;
}

const Runtime::Json::JsonSettings& KXJSON::ReaderSettings() {
    static const Runtime::Json::JsonSettings settings;
    return settings;
}

std::string& KXJSON::Output() {
    // One string per thread, so writers on different threads do not overwrite each other's text.
    thread_local std::string output;
    return output;
}

}  // namespace Brask::Tezra::UI::Widgets
