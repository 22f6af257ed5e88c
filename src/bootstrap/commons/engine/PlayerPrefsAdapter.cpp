#include "bootstrap/commons/engine/PlayerPrefsAdapter.h"

#include "engine/PlayerPrefs.h"

namespace Brask::Tezra::Commons::Stagebind {

std::string PlayerPrefsAdapter::GetString(const std::string& key) { return Engine::PlayerPrefs::GetString(key); }

bool PlayerPrefsAdapter::HasKey(const std::string& key) { return Engine::PlayerPrefs::HasKey(key); }

// The engine logs a failed write and keeps the changes for the next Save.
void PlayerPrefsAdapter::Save() { Engine::PlayerPrefs::Save(); }

void PlayerPrefsAdapter::SetInt(const std::string& key, int32_t value) { Engine::PlayerPrefs::SetInt(key, value); }

void PlayerPrefsAdapter::SetString(const std::string& key, const std::string& value) {
    Engine::PlayerPrefs::SetString(key, value);
}

}  // namespace Brask::Tezra::Commons::Stagebind
