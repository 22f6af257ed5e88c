#pragma once
// The device's key-value preferences, as feature code receives them.

#include <cstdint>
#include <string>

namespace Brask::Tezra::Commons::Stagebind {

class IPlayerPrefs {
public:
    virtual ~IPlayerPrefs() = default;
    virtual std::string GetString(const std::string& key) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void Save() = 0;
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
};

}  // namespace Brask::Tezra::Commons::Stagebind
