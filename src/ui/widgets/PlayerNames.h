#pragma once
// Class-wide helpers of the game's own: the two-word nicknames of players who have not chosen a
// name, the game's random object over the Mersenne twister, and the JSON reader and writer with the
// game's settings.
//
// Names are pure functions (any thread). KXRandom belongs to one thread at a time.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "runtime/File.h"
#include "runtime/json/JsonFwd.h"
#include "bootstrap/commons/system/MersenneTwister.h"

namespace Brask::Tezra::UI::Widgets {

class PlayerNameHelper {
public:
    PlayerNameHelper() = delete;

    static const std::array<std::string_view, 65>& FirstNames();
    static const std::array<std::string_view, 55>& SurNames();

    // "{first} {surname}" drawn by the platform's seeded subtractive generator: a first-name index
    // below (count - 1), then a surname index below (count - 1), so the last word of a list is never
    // drawn. Peers derive the same names from the same seeds.
    static std::string GetRandomName(int32_t seed);
    static std::string GetPlayerNickName(int32_t playerFirstNameIndex, int32_t playerSurNameIndex);
    // The word at the index clamped into the list.
    static std::string GetFirstName(int32_t firstNameIndex);
    static std::string GetSurName(int32_t surNameIndex);
    // While longer than maxLength (in UTF-16 units): drops everything from the last space on; a name
    // without a space is cut to maxLength units, never inside a code point.
    // ArgumentOutOfRangeException for a negative maxLength.
    static std::string GetTrimmedName(std::string name, int32_t maxLength);
};

// The game's random object: the draws of Commons::System::MersenneTwister unchanged. Seeded, it is
// what the run seeds and the jetpack course draw from, so equal seeds give equal sequences. Without
// a seed it seeds itself from the clock.
class KXRandom {
public:
    KXRandom() = default;
    explicit KXRandom(int32_t seed) : m_impl(seed) {}

    int32_t Next() { return m_impl.Next(); }
    int32_t Next(int32_t maxValue) { return m_impl.Next(maxValue); }
    int32_t Next(int32_t minValue, int32_t maxValue) { return m_impl.Next(minValue, maxValue); }
    void NextBytes(std::span<uint8_t> buffer) { m_impl.NextBytes(buffer); }
    double NextDouble() { return m_impl.NextDouble(); }
    // NextDouble in single precision; rounding can give exactly 1.
    float NextFloat() { return static_cast<float>(m_impl.NextDouble()); }

private:
    Commons::System::MersenneTwister m_impl;
};

// The game's JSON settings: pretty output with "\r\n" line breaks. Engine vectors and rotations take
// their form from their own mapping (bootstrap/ports/level/LevelJson.h), wherever the record that
// holds them is mapped.
class KXJSON {
public:
    static const Runtime::Json::JsonSettings& WriterSettings();
    static const Runtime::Json::JsonSettings& ReaderSettings();

    template <class T>
    static std::string SerializePretty(const T& data) {
        return Runtime::Json::Serialize(data, WriterSettings());
    }
    // JsonException for text that does not read as a T.
    template <class T>
    static T Deserialize(std::string_view json) {
        return Runtime::Json::Deserialize<T>(json, ReaderSettings());
    }
    template <class T>
    static T DeserializeStagebind(std::string_view json) {
        return Runtime::Json::Deserialize<T>(json, Runtime::Json::JsonSettings{});
    }
    // Replaces the file atomically: a failed write leaves the old content. The text stays in Output().
    template <class T>
    static void WriteFile(const std::string& filePath, const T& dataObject) {
        std::string& output = Output();
        output = SerializePretty(dataObject);
        Runtime::File::WriteAllText(filePath, output);
    }
    // The text of the last WriteFile (on this thread).
    static std::string& Output();
};

}  // namespace Brask::Tezra::UI::Widgets
