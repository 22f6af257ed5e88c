/*
 * Obtains the AES key for downloaded blueprints, decrypts them, keeps sealed copies on disk and
 * retires the key that seals those copies. For a download, BlueprintDecryptor sends the RSA public
 * key through AesEncryptionClient, opens the returned key document and decrypts the blueprint with
 * it. The disk copies use a different key, held in the key store under AesKeyAlias, which
 * EncryptedJsonRepositoryFileHandler and ApiGatewaySecurityKeyRevoker share. Once that key is
 * revoked, a copy that no longer opens is read as missing, so it can be downloaded again.
 */
#include "server/client/blueprints/ApiGatewaySecurity.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/persistence/IObjectStore.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "commons/crypto/AesExtensions.h"
#include "commons/crypto/IAesKeyStore.h"
#include "commons/crypto/IRsaEncryption.h"
#include "commons/net/RequestBuilder.h"
#include "engine/Debug.h"
#include "runtime/File.h"
#include "runtime/crypto/Aes.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/text/Base64.h"
#include "server/client/gateway/RewardRepositories.h"

namespace Brask::Tezra::Online {

namespace Http = Brask::Commons::System::Net::Http;
namespace Crypto = ::Brask::Frameworks::Security::Cryptography;
using GameServer::Common::Blueprints::AesKeyDetails;

namespace {

// Used in the constructors' initializer lists, so an object with a missing collaborator is never
// constructed. The name ends up in the exception and should match the parameter.
template <class T>
std::shared_ptr<T> Required(std::shared_ptr<T> service, const char* name) {
    if (!service) throw Runtime::ArgumentNullException(name);
    return service;
}

// Overwrites key material before its memory is given back.
void Wipe(std::vector<uint8_t>& bytes) {
    // The zeros go in first because clear() only sets the size to zero and need not touch the
    // bytes in the buffer.
    std::fill(bytes.begin(), bytes.end(), uint8_t{0});
    bytes.clear();
}

// Wipes on every way out of the scope, exceptions included. It holds references, so it must be
// declared after the objects it wipes: locals are destroyed in reverse order, and the wiper then
// runs while they still exist.
struct KeyDocumentWiper {
    AesKeyDetails& Details;
    std::vector<uint8_t>& Document;
    ~KeyDocumentWiper() {
        Wipe(Details.Key);
        Wipe(Details.Iv);
        Wipe(Document);
    }
};

}  // namespace

AesEncryptionClient::AesEncryptionClient(std::shared_ptr<Http::IHttpClientAsync> httpClient)
    : m_httpClient(Required(std::move(httpClient), "httpClient")) {}

Runtime::Task<std::vector<uint8_t>> AesEncryptionClient::GetAesKeyAsync(std::vector<uint8_t> publicKey,
                                                                        Runtime::CancellationToken cancellationToken) {
    // Both bodies are JSON strings holding Base64: sent and read as text.
    std::string body = Runtime::ToBase64(publicKey);
    // The key bytes 01 02 03, for example, travel as the text AQID. The answer takes the same form
    // and is decoded below into bytes that are still sealed for the RSA key.
    Runtime::Task<std::string> asking = m_httpClient->SendAsync<std::string>(
        Http::RequestBuilder::Post(KeyUri, Http::RequestContent(std::move(body)), std::move(cancellationToken)));
    const std::string answer = co_await asking;
    co_return Runtime::FromBase64(answer);
}

BlueprintDecryptor::BlueprintDecryptor(
    std::shared_ptr<IApiGatewayClientProvider<IAesEncryptionClient>> aesEncryptionClientProvider,
    std::shared_ptr<Crypto::IRsaEncryption> rsaEncryption, std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_aesEncryptionClientProvider(Required(std::move(aesEncryptionClientProvider), "aesEncryptionClientProvider")),
      m_rsaEncryption(Required(std::move(rsaEncryption), "rsaEncryption")),
      m_logger(Required(std::move(logger), "logger")) {}

// Wraps DecryptUncheckedAsync so that callers meet one exception type, whether the key exchange,
// the key document or the blueprint itself failed.
Runtime::Task<std::string> BlueprintDecryptor::DecryptJsonAsync(std::vector<uint8_t> encrypted) {
    std::exception_ptr failure;
    try {
        Runtime::Task<std::string> decrypting = DecryptUncheckedAsync(std::move(encrypted));
        // The task is awaited inside the try block; returning it unawaited would let later
        // failures pass by the handler.
        co_return co_await decrypting;
    } catch (...) {
        failure = std::current_exception();
    }
    // Only the step's own error text reaches the log, never key material.
    try {
        // Rethrown just to sort it by type: a std::exception has a message to log, and anything
        // else gets the fixed text.
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        m_logger->LogError(std::string("[BlueprintDecryptor] decryption failed: ") + error.what());
    } catch (...) {
        m_logger->LogError("[BlueprintDecryptor] decryption failed.");
    }
    // The original exception travels inside, so a caller can still find the cause.
    throw BlueprintDecryptionException(failure);
}

Runtime::Task<std::string> BlueprintDecryptor::DecryptUncheckedAsync(std::vector<uint8_t> encrypted) {
    std::vector<uint8_t> publicKey = m_rsaEncryption->GetPublicKey();
    // The client is asked for at each decryption and not kept, so the decryptor can be built
    // before the gateway has a client. A null client becomes an exception that DecryptJsonAsync
    // logs and wraps.
    std::shared_ptr<IAesEncryptionClient> client = m_aesEncryptionClientProvider->GetClient();
    if (!client) throw Runtime::InvalidOperationException("No AES encryption client is available.");
    // DecryptJsonAsync takes no cancellation token, so the exchange runs without one.
    Runtime::Task<std::vector<uint8_t>> exchanging =
        client->GetAesKeyAsync(std::move(publicKey), Runtime::CancellationToken::None());
    const std::vector<uint8_t> sealedDocument = co_await exchanging;

    std::vector<uint8_t> document = m_rsaEncryption->Decrypt(sealedDocument);
    AesKeyDetails details;
    // Set up before the document is parsed, so a document that fails to parse is wiped as well.
    KeyDocumentWiper wiper{details, document};
    // Optional so that the cipher can be built inside the try block, where a rejected key or
    // vector gets the neutral message, and still be used after it.
    std::optional<Runtime::Crypto::Aes> aes;
    try {
        details = Runtime::Json::Deserialize<AesKeyDetails>(
            std::string_view(reinterpret_cast<const char*>(document.data()), document.size()));
        aes.emplace(details.Key, details.Iv);
    } catch (...) {
        // The reader's messages quote the text they failed on, and this text
        // is the key: none of it may reach an error.
        throw Runtime::FormatException("The AES key document does not read as a key and an initialisation vector.");
    }
    const std::vector<uint8_t> plain = Crypto::AesExtensions::Decrypt(*aes, encrypted);
    co_return std::string(plain.begin(), plain.end());
}

EncryptedJsonRepositoryFileHandler::EncryptedJsonRepositoryFileHandler(
    std::shared_ptr<Crypto::IAesKeyStore> aesKeyStore, std::shared_ptr<IBlueprintRepositoryPathProvider> pathProvider)
    : m_aesKeyStore(Required(std::move(aesKeyStore), "aesKeyStore")),
      m_pathProvider(Required(std::move(pathProvider), "pathProvider")) {}

// With the folder /data/bp, the name units gives /data/bp/units.json. Despite the extension the
// content is sealed bytes. Write, read and delete all build the path here, so they meet on the
// same file when given the same name.
std::string EncryptedJsonRepositoryFileHandler::PathOf(const std::string& name) {
    return m_pathProvider->GetPath() + "/" + name + ".json";
}

// An ordinary function and not a coroutine: the work is done before it returns, and errors are
// thrown from the call itself instead of through the task. The token is checked once, at the
// start.
Runtime::Task<void> EncryptedJsonRepositoryFileHandler::WriteAsync(std::string name, std::string json,
                                                                   Runtime::CancellationToken cancellationToken) {
    cancellationToken.ThrowIfCancellationRequested();
    // Sealing comes before the file is touched, so a failing key store leaves the earlier copy as
    // it was.
    const std::vector<uint8_t> sealed = m_aesKeyStore->Encrypt(ApiGatewaySecurityConstants::AesKeyAlias,
                                                               std::vector<uint8_t>(json.begin(), json.end()));
    Runtime::File::WriteAllBytes(PathOf(name), sealed);
    return Runtime::CompletedTask();
}

void EncryptedJsonRepositoryFileHandler::Delete(const std::string& name) {
    const std::string path = PathOf(name);
    // A missing file is not an error, so deleting the same name twice is harmless.
    if (Runtime::File::Exists(path)) Runtime::File::Delete(path);
}

Runtime::Task<std::optional<std::string>> EncryptedJsonRepositoryFileHandler::ReadAsync(
    std::string name, Runtime::CancellationToken cancellationToken) {
    cancellationToken.ThrowIfCancellationRequested();
    const std::string path = PathOf(name);
    if (!Runtime::File::Exists(path)) return Runtime::FromResult(std::optional<std::string>());
    // Reading the file stays outside the try block: a disk error reaches the caller, and a failed
    // decryption counts as no copy.
    const std::vector<uint8_t> sealedCopy = Runtime::File::ReadAllBytes(path);
    std::vector<uint8_t> plain;
    try {
        plain = m_aesKeyStore->Decrypt(ApiGatewaySecurityConstants::AesKeyAlias, sealedCopy);
    } catch (const std::exception& error) {
        // A copy cut short by a crash, or sealed with a key the store no
        // longer has, would otherwise fail every read of its family and keep
        // the family from ever being downloaded again. The copy is only the
        // server's records: it counts as none, and the next save replaces it.
        Engine::Debug::LogWarning("[EncryptedJsonRepositoryFileHandler] the copy \"" + name +
                                  "\" does not open; it is read as none and downloaded again: " + error.what());
        return Runtime::FromResult(std::optional<std::string>());
    }
    return Runtime::FromResult(std::optional<std::string>(std::string(plain.begin(), plain.end())));
}

ApiGatewaySecurityKeyRevoker::ApiGatewaySecurityKeyRevoker(
    std::shared_ptr<ConfigurationProvider> configurationProvider, std::shared_ptr<Crypto::IAesKeyStore> aesKeyStore,
    std::shared_ptr<::IObjectStore> objectStore,
    std::shared_ptr<IApiGatewayClientProvider<IBlueprintClients>> blueprintClientsProvider,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
    std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_configurationProvider(Required(std::move(configurationProvider), "configurationProvider")),
      m_aesKeyStore(Required(std::move(aesKeyStore), "aesKeyStore")),
      m_objectStore(Required(std::move(objectStore), "objectStore")),
      m_blueprintClientsProvider(Required(std::move(blueprintClientsProvider), "blueprintClientsProvider")),
      m_serverTime(Required(std::move(serverTime), "serverTime")),
      m_logger(Required(std::move(logger), "logger")) {}

// The default date stands for no revocation so far, both when nothing is stored and when the
// stored text does not parse. HandleRevoke then treats the key as not yet revoked.
Runtime::DateTime ApiGatewaySecurityKeyRevoker::LastRevokedDate() {
    const std::string text = m_objectStore->GetString(ApiGatewaySecurityConstants::LastRevokedDateKey);
    if (text.empty()) return Runtime::DateTime();
    Runtime::DateTime date;
    if (Runtime::DateTime::TryParseExact(text, ApiGatewaySecurityConstants::RevokedDateFormat, date)) return date;
    m_logger->LogError(std::string("[ApiGatewaySecurityKeyRevoker] the stored revocation date \"") + text +
                       "\" does not read; counting it as no revocation.");
    return Runtime::DateTime();
}

// Revokes the key once for each configured date. Say that date is day 10, the last revocation was
// day 3 and today is day 12: the key is revoked and day 12 is stored. A call on day 13 finds 12
// past 10 and returns. A zero date in the configuration switches revocation off.
void ApiGatewaySecurityKeyRevoker::HandleRevoke() {
    const Runtime::DateTime revokeAfter = m_configurationProvider->GetConfiguration().RevokeAesKeyAfterDate;
    if (revokeAfter.Ticks() == 0) return;
    const Runtime::DateTime now = m_serverTime->Now();
    if (now.Ticks() < revokeAfter.Ticks()) return;
    if (LastRevokedDate().Ticks() >= revokeAfter.Ticks()) return;

    // The erase runs on its own; its failure does not stop the revocation.
    try {
        // With no blueprint client the erase is skipped and the key is still revoked.
        if (std::shared_ptr<IBlueprintClients> clients = m_blueprintClientsProvider->GetClient()) {
            Runtime::Task<void> erasing = clients->EraseAllAsync();
            (void)erasing;
        }
    } catch (const std::exception& error) {
        m_logger->LogError(std::string("[ApiGatewaySecurityKeyRevoker] erasing the blueprint copies failed: ") +
                           error.what());
    }
    // The key goes before the date is stored. If revoking throws, no date is written, and the next
    // call tries again.
    m_aesKeyStore->RevokeKey(ApiGatewaySecurityConstants::AesKeyAlias);
    // The current time is stored, not the configured date, so moving the configuration to a later
    // date makes a new revocation due when that date arrives.
    m_objectStore->SetString(ApiGatewaySecurityConstants::LastRevokedDateKey,
                             now.ToString(ApiGatewaySecurityConstants::RevokedDateFormat));
    m_objectStore->Persist();
}

}  // namespace Brask::Tezra::Online
