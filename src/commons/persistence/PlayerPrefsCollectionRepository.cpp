/*
 * Carries the repository template's text reads, writes and error reports to the engine, so that
 * the template's header needs no engine include.
 */
#include "commons/persistence/PlayerPrefsCollectionRepository.h"

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Commons::Repositories::Collections {

std::string PlayerPrefsCollectionStore::ReadText(const std::string& key) { return Engine::PlayerPrefs::GetString(key); }

void PlayerPrefsCollectionStore::WriteText(const std::string& key, const std::string& text) {
    Engine::PlayerPrefs::SetString(key, text);
}

void PlayerPrefsCollectionStore::LogError(const ErrorLog& log, const std::string& message) {
    // Calling an empty std::function would throw std::bad_function_call, out of the catch blocks
    // that report through here.
    if (log) {
        log(message);
    } else {
        Engine::Debug::LogError(message);
    }
}

std::string PlayerPrefsCollectionStore::MessageOf(const std::exception& error) { return Runtime::MessageOf(error); }

}  // namespace Brask::Tezra::Commons::Repositories::Collections
