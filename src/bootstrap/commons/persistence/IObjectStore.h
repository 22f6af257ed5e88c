#pragma once
// The device-local key-value store of small settings. Texts and integers share
// one key space; nothing stored here leaves the device. A missing key (or one
// holding a value of the other kind) answers the operation's default.
//
// Threads: main thread only.

#include <cstdint>
#include <string>

class IObjectStore {
public:
    virtual ~IObjectStore() = default;

    virtual void SetString(const std::string& key, const std::string& data) = 0;
    // The empty text when the key is absent.
    virtual std::string GetString(const std::string& key) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual int32_t GetInt(const std::string& key, int32_t defaultValue) = 0;
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    // Writes pending changes to the device; until then they live in memory. A store may
    // gather the persists asked for in one frame into one write at its end.
    virtual void Persist() = 0;
    // Writes at once a persist asked for that is still waiting; nothing when none is.
    virtual void PersistWaiting() {}
    virtual void DeleteKey(const std::string& key) = 0;
    // Whether the values stored on the device were there at this start but could not be read
    // (damaged, not merely absent), so they are lost.
    virtual bool LostToDamage() { return false; }
};
