#include "commons/crypto/RsaEncryption.h"

#include "runtime/text/Base64.h"

namespace Brask::Frameworks::Security::Cryptography {

const std::string RsaEncryption::BeginKeyDelimiter = "-----BEGIN PUBLIC KEY-----\n";
const std::string RsaEncryption::EndKeyDelimiter = "\n-----END PUBLIC KEY-----";

void RsaEncryption::GenerateKeyPair() { m_keyPair = Runtime::Crypto::RsaKeyPair::Generate(KEY_SIZE); }

const Runtime::Crypto::RsaKeyPair& RsaEncryption::KeyPair() {
    if (!m_keyPair) GenerateKeyPair();
    return *m_keyPair;
}

std::vector<uint8_t> RsaEncryption::GetPublicKey() {
    std::string text = GetKeyInPemFormat(KeyPair());
    for (const std::string* delimiter : {&BeginKeyDelimiter, &EndKeyDelimiter}) {
        if (auto at = text.find(*delimiter); at != std::string::npos) text.erase(at, delimiter->size());
    }
    // What remains is Base64 in lines; the decoder skips the line breaks.
    return Runtime::FromBase64(text);
}

std::vector<uint8_t> RsaEncryption::Decrypt(const std::vector<uint8_t>& data) { return KeyPair().Pkcs1Decrypt(data); }

std::vector<uint8_t> RsaEncryption::Encrypt(const std::vector<uint8_t>& data) { return KeyPair().Pkcs1Encrypt(data); }

std::string RsaEncryption::GetKeyInPemFormat(const Runtime::Crypto::RsaKeyPair& key) {
    return key.ExportSubjectPublicKeyInfoPem();
}

}  // namespace Brask::Frameworks::Security::Cryptography
