#pragma once
// The encrypted blueprint families: the key exchange with the game server,
// the decryption of its answers, the encrypted local copies and the one-time
// revocation of their key.
//
//   POST "/game/1/encryption/key"   JSON string (Base64 of the device's RSA
//                                   public key, DER SubjectPublicKeyInfo)
//                                   -> JSON string (Base64 of one RSA block)
//
// Every decryption makes its own exchange: the public key goes out, the
// answer opens with the private key (RSA PKCS#1 v1.5, the server's choice)
// into the AES key document {"Key":..., "Iv":...}, which decrypts the payload
// (AES-CBC, PKCS#7) and is then dropped; it is never logged and no key
// survives the call. Every failure of the exchange or the payload (request,
// RSA, document, AES, JSON) fails the decryption with one
// BlueprintDecryptionException whose message names no key material; the
// inner error is kept for the caller's log.
//
// The encrypted copies are "<folder><separator><name>.json" sealed by the
// platform key store under "com.brask.quon.aes". A copy never written reads
// as no text; so does one that does not open (cut short, or sealed with a key
// the store no longer has), with a warning, so that its family is downloaded
// again and the next save replaces it.
//
// Revocation: when RevokeAesKeyAfterDate is set, the server clock has passed
// it and the last revocation ("LastRevokedDate", invariant "MM/dd/yyyy
// HH:mm:ss") is earlier, the revoker starts erasing every blueprint copy,
// revokes the key-store key and records the server clock's now. A stored
// text that does not read counts as no revocation (and is logged).
//
// Threads: calls come from the main thread; file work of the handler runs on
// the calling thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commons/data_access/IJsonRepositoryFileHandler.h"
#include "commons/net/IHttpClientAsync.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "server/client/config/ApiGatewaySecurityConfiguration.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"
#include "server/model/blueprints/EncryptedBlueprintRepositories.h"

namespace Brask::Frameworks::Security::Cryptography {
class IAesKeyStore;
class IRsaEncryption;
}  // namespace Brask::Frameworks::Security::Cryptography
namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
class IObjectStore;

namespace Brask::Tezra::Online {

class IBlueprintClients;

struct ApiGatewaySecurityConstants {
    static constexpr const char* AesKeyAlias = "com.brask.quon.aes";
    static constexpr const char* LastRevokedDateKey = "LastRevokedDate";
    // The invariant culture's general date-and-time pattern.
    static constexpr const char* RevokedDateFormat = "MM/dd/yyyy HH:mm:ss";
};

// The blueprint folder: "Blueprints" under the persistent-data directory.
class IBlueprintRepositoryPathProvider {
public:
    virtual ~IBlueprintRepositoryPathProvider() = default;
    virtual std::string GetPath() = 0;
};

// What fails a decryption, whatever step failed.
class BlueprintDecryptionException final : public Runtime::Exception {
public:
    explicit BlueprintDecryptionException(std::exception_ptr inner)
        : Runtime::Exception("The encrypted blueprint could not be decrypted.", std::move(inner)) {}
    const char* TypeName() const noexcept override { return "BlueprintDecryptionException"; }
};

class IAesEncryptionClient {
public:
    virtual ~IAesEncryptionClient() = default;
    // The server's RSA-encrypted key document for `publicKey`.
    virtual Runtime::Task<std::vector<uint8_t>> GetAesKeyAsync(std::vector<uint8_t> publicKey,
                                                               Runtime::CancellationToken cancellationToken) = 0;
};

class AesEncryptionClient final : public IAesEncryptionClient {
public:
    // At the host root, whatever path the base address has.
    static constexpr const char* KeyUri = "/game/1/encryption/key";

    explicit AesEncryptionClient(std::shared_ptr<Brask::Commons::System::Net::Http::IHttpClientAsync> httpClient);

    Runtime::Task<std::vector<uint8_t>> GetAesKeyAsync(std::vector<uint8_t> publicKey,
                                                       Runtime::CancellationToken cancellationToken) override;

private:
    std::shared_ptr<Brask::Commons::System::Net::Http::IHttpClientAsync> m_httpClient;
};

class BlueprintDecryptor final : public GameServer::Common::Blueprints::IBlueprintDecryptor {
public:
    using Dependencies = std::tuple<std::shared_ptr<IApiGatewayClientProvider<IAesEncryptionClient>>,
                                    std::shared_ptr<::Brask::Frameworks::Security::Cryptography::IRsaEncryption>,
                                    std::shared_ptr<Commons::Logging::IDebugLogger>>;

    BlueprintDecryptor(std::shared_ptr<IApiGatewayClientProvider<IAesEncryptionClient>> aesEncryptionClientProvider,
                       std::shared_ptr<::Brask::Frameworks::Security::Cryptography::IRsaEncryption> rsaEncryption,
                       std::shared_ptr<Commons::Logging::IDebugLogger> logger);

    Runtime::Task<std::string> DecryptJsonAsync(std::vector<uint8_t> encrypted) override;

private:
    Runtime::Task<std::string> DecryptUncheckedAsync(std::vector<uint8_t> encrypted);

    std::shared_ptr<IApiGatewayClientProvider<IAesEncryptionClient>> m_aesEncryptionClientProvider;
    std::shared_ptr<::Brask::Frameworks::Security::Cryptography::IRsaEncryption> m_rsaEncryption;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

class EncryptedJsonRepositoryFileHandler final
    : public GameServer::Common::Blueprints::IEncryptedJsonRepositoryFileHandler {
public:
    using Dependencies = std::tuple<std::shared_ptr<::Brask::Frameworks::Security::Cryptography::IAesKeyStore>,
                                    std::shared_ptr<IBlueprintRepositoryPathProvider>>;

    EncryptedJsonRepositoryFileHandler(
        std::shared_ptr<::Brask::Frameworks::Security::Cryptography::IAesKeyStore> aesKeyStore,
        std::shared_ptr<IBlueprintRepositoryPathProvider> pathProvider);

    Runtime::Task<void> WriteAsync(std::string name, std::string json,
                                   Runtime::CancellationToken cancellationToken) override;
    void Delete(const std::string& name) override;
    Runtime::Task<std::optional<std::string>> ReadAsync(std::string name,
                                                        Runtime::CancellationToken cancellationToken) override;

    std::string PathOf(const std::string& name);

private:
    std::shared_ptr<::Brask::Frameworks::Security::Cryptography::IAesKeyStore> m_aesKeyStore;
    std::shared_ptr<IBlueprintRepositoryPathProvider> m_pathProvider;
};

class ApiGatewaySecurityKeyRevoker final {
public:
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<ApiGatewaySecurityConfiguration>;
    using Dependencies =
        std::tuple<std::shared_ptr<ConfigurationProvider>,
                   std::shared_ptr<::Brask::Frameworks::Security::Cryptography::IAesKeyStore>,
                   std::shared_ptr<::IObjectStore>, std::shared_ptr<IApiGatewayClientProvider<IBlueprintClients>>,
                   std::shared_ptr<Commons::ServerTime::IServerTime>, std::shared_ptr<Commons::Logging::IDebugLogger>>;

    ApiGatewaySecurityKeyRevoker(std::shared_ptr<ConfigurationProvider> configurationProvider,
                                 std::shared_ptr<::Brask::Frameworks::Security::Cryptography::IAesKeyStore> aesKeyStore,
                                 std::shared_ptr<::IObjectStore> objectStore,
                                 std::shared_ptr<IApiGatewayClientProvider<IBlueprintClients>> blueprintClientsProvider,
                                 std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                 std::shared_ptr<Commons::Logging::IDebugLogger> logger);

    void HandleRevoke();

private:
    Runtime::DateTime LastRevokedDate();

    std::shared_ptr<ConfigurationProvider> m_configurationProvider;
    std::shared_ptr<::Brask::Frameworks::Security::Cryptography::IAesKeyStore> m_aesKeyStore;
    std::shared_ptr<::IObjectStore> m_objectStore;
    std::shared_ptr<IApiGatewayClientProvider<IBlueprintClients>> m_blueprintClientsProvider;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

}  // namespace Brask::Tezra::Online
