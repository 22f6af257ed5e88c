#pragma once
// The device's key-value preferences: small texts, integers and floats that
// survive restarts of the game.
//
// Threads: main thread only.
//
// Storage is typed and keys share one space: a key holds one value of one
// type, and setting it with another type replaces it. Reading a key with a
// type other than the one it holds answers the default, as reading a missing
// key does.
//
// The preferences are read from PlayerPrefs.json in the persistent-data
// directory on first use and stay in memory. Changes reach the disk only
// through Save, which replaces the file atomically (a temporary file in the
// same folder, renamed over it), so a crash leaves either the old file or the
// new one. The file used is the one of the persistent-data directory at the
// moment of loading.
//
// Each save first writes the same text to PlayerPrefs.json.last-good, so the
// copy is never older than the file. The copy, which carries no check of its
// own and wins wherever it differs, is flushed to the device before it
// replaces the old one; the file is not (after a power cut a torn file differs
// from the whole copy and gives way to it). A file that does not read while its copy
// does is kept aside as PlayerPrefs.json.unreadable-<n> (one error) and the
// copy's values are used; a file that reads but differs from its copy, or is
// missing beside it (a save cut short between the two), gives way to the copy
// with a plain log line. Either way the next Save writes the file again.

#include <cstdint>
#include <string>

namespace Engine {

class PlayerPrefs {
public:
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = std::string());
    static void SetInt(const std::string& key, int32_t value);
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes the preferences when they changed since they were loaded or last
    // saved. Answers false, after logging why, when the file could not be
    // written; the changes then stay pending for the next Save. Inside the
    // running engine loop (in a frame, or before the first) the saves asked
    // for are one write at the end of the frame, which answers true at once;
    // the loop's quit writes the last.
    static bool Save();
    // Writes the changes at once, also inside the running engine loop: for what must be on the
    // disk before something that cannot be undone (a purchase started, a request sent). Answers
    // as Save does.
    static bool SaveNow();
    // The engine loop's end of frame: writes a save asked for since the last.
    static void WriteRequestedSave();

    // Forgets the in-memory copy, unsaved changes included; the next use reads
    // the file again, from the persistent-data directory in force then. This is
    // what a restart of the application does to the preferences.
    static void Unload();

    // The file that Save writes (and that the next load reads).
    static std::string FilePath();

    // Whether the load found the file or its copy but could read neither (damage, as against
    // preferences never saved or deleted): the values they held are lost. Loads when not loaded.
    static bool LostToDamage();
};

}  // namespace Engine
