#pragma once
// The server's side of the gateway security's key exchange: the device sends its RSA public key
// (a JSON string of Base64, subject-public-key-info DER), the server answers the AES key document
// {"Key","Iv"} sealed with it (PKCS#1 v1.5), as a JSON string of Base64. Encrypted blueprint
// families are then sealed with that key (AES-CBC, PKCS#7).

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "testing/server/LoopbackHttpServer.h"

namespace Brask::Tezra::Testing::Server {

class GatewayKeyExchange {
public:
    GatewayKeyExchange() { Reset(); }

    // A new random key and the plain answer.
    void Reset();
    // Serves a given key: a test whose outcome depends on the key's bytes stays the same on every run.
    void Use(std::vector<uint8_t> newKey, std::vector<uint8_t> newIv);

    std::vector<uint8_t> Seal(const std::string& json) const;
    HttpAnswer Answer(const HttpRequest& request);
    // The public keys the devices sent, in order.
    std::vector<std::vector<uint8_t>> PublicKeys();

    std::vector<uint8_t> key, iv;
    std::string document;
    // Answered instead of the sealed key when not 200.
    int status = 200;
    // Seals the document with a key of the server's own, which the device cannot open.
    bool foreignKey = false;
    // Seals the encrypted families with a key other than the one the exchange hands out: the
    // device holds a key, and what it is sent does not open with it.
    bool sealWithOtherKey = false;

private:
    std::mutex m_mutex;
    std::vector<std::vector<uint8_t>> m_publicKeys;
};

}  // namespace Brask::Tezra::Testing::Server
