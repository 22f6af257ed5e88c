/*
 * Forwards the store's operations to the engine's static preferences and keeps no state, so every
 * instance works on the same values. The Set and Delete calls request no save here; a caller that
 * needs its change on the device follows them with Persist.
 */
#include "bootstrap/commons/persistence/PlayerPrefsObjectStore.h"

#include "engine/PlayerPrefs.h"

namespace Brask::Tezra::Commons::Persistence {

void PlayerPrefsObjectStore::SetString(const std::string& key, const std::string& data) {
    Engine::PlayerPrefs::SetString(key, data);
}

std::string PlayerPrefsObjectStore::GetString(const std::string& key) { return Engine::PlayerPrefs::GetString(key); }

std::string PlayerPrefsObjectStore::GetString(const std::string& key, const std::string& defaultValue) {
    return Engine::PlayerPrefs::GetString(key, defaultValue);
}

// The caller's default goes through unchanged, so a caller that must tell a missing key from a
// stored value equal to the default asks HasKey.
int32_t PlayerPrefsObjectStore::GetInt(const std::string& key, int32_t defaultValue) {
    return Engine::PlayerPrefs::GetInt(key, defaultValue);
}

void PlayerPrefsObjectStore::SetInt(const std::string& key, int32_t value) { Engine::PlayerPrefs::SetInt(key, value); }

bool PlayerPrefsObjectStore::HasKey(const std::string& key) { return Engine::PlayerPrefs::HasKey(key); }

void PlayerPrefsObjectStore::Persist() { Engine::PlayerPrefs::Save(); }

// Completes a save that an earlier Persist asked for; it is no substitute for calling Persist.
void PlayerPrefsObjectStore::PersistWaiting() { Engine::PlayerPrefs::WriteRequestedSave(); }

void PlayerPrefsObjectStore::DeleteKey(const std::string& key) { Engine::PlayerPrefs::DeleteKey(key); }

bool PlayerPrefsObjectStore::LostToDamage() { return Engine::PlayerPrefs::LostToDamage(); }

}  // namespace Brask::Tezra::Commons::Persistence
