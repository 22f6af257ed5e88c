/*
 * Keeps the fetched app configuration text in the device store and reads it back, falling back to
 * the copy shipped with the build. Callbacks run inside the call, and an empty one is skipped.
 */
#include "player/storage/AppConfigLocalStore.h"

#include <optional>
#include <utility>

#include "engine/Resources.h"
#include "player/storage/LocalClientStorageProvider.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Player::Storage {

AppConfigLocalStore::AppConfigLocalStore(std::shared_ptr<LocalClientStorageProvider> store)
    : m_store(std::move(store)) {
    if (!m_store) throw Runtime::ArgumentNullException("store");
}

void AppConfigLocalStore::Save(const std::string& key, const std::string& value, std::function<void()> onSuccess,
                               std::function<void()> onError) {
    const bool saved = m_store->SaveSync(key, value, true);
    // Exactly one of the two callbacks is picked, by the result of the write.
    const auto& callback = saved ? onSuccess : onError;
    if (callback) callback();
}

void AppConfigLocalStore::Load(const std::string& key, std::function<void(const std::string&)> onSuccess,
                               std::function<void()> onError) {
    std::string value;
    // An empty stored text counts as no copy and leads on to the shipped one. The flag true has to
    // match the one in Save, as it selects the enciphered form.
    if (m_store->LoadSync(key, value, true) && !value.empty()) {
        if (onSuccess) onSuccess(value);
        return;
    }
    // The shipped text is handed out without being stored, so the next Load looks at the device
    // first again.
    if (std::optional<std::string> shipped = Engine::Resources::LoadText(ShippedCopyPath);
        shipped && !shipped->empty()) {
        if (onSuccess) onSuccess(*shipped);
        return;
    }
    if (onError) onError();
}

}  // namespace Brask::Tezra::Player::Storage
