/*
 * Builds the signed text of a food purchase. The amounts are packed into bytes, an HMAC-SHA256 tag
 * is computed over them under the joined key texts, and payload plus tag are encoded as Base64
 * into Data. Buffers that hold key material sit in wrappers that clear them on every exit,
 * including exceptions.
 */
#include <openssl/crypto.h>
#include <openssl/hmac.h>

#include <string>

#include "runtime/crypto/CryptographicException.h"
#include "runtime/text/Base64.h"
#include "server/model/hatchlings/HatchlingRequests.h"

namespace Brask::Tezra::GameServer::Common::Http::Hatchlings {

namespace {

// Writes the lowest byte first whatever the machine's own byte order: 258 becomes 02 01 00 00, and
// -1 becomes FF FF FF FF.
void AppendLittleEndian(std::vector<uint8_t>& out, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(bits >> shift));
}

// Key material is wiped before its memory is released.
struct WipedBytes {
    std::vector<uint8_t> bytes;
    // OPENSSL_cleanse is used because a plain memset just before release may be optimised away.
    ~WipedBytes() {
        if (!bytes.empty()) OPENSSL_cleanse(bytes.data(), bytes.size());
    }
};

struct WipedText {
    std::string text;
    ~WipedText() {
        if (!text.empty()) OPENSSL_cleanse(text.data(), text.size());
    }
};

}  // namespace

std::vector<uint8_t> BuyHatchlingFoodRequest::Payload(int32_t version, int32_t food, int32_t price, int32_t gems) {
    std::vector<uint8_t> payload;
    if (version != 1) return payload;
    // One version byte plus three four-byte integers make 13.
    payload.reserve(13);
    payload.push_back(1);
    AppendLittleEndian(payload, food);
    AppendLittleEndian(payload, price);
    AppendLittleEndian(payload, gems);
    return payload;
}

std::vector<uint8_t> BuyHatchlingFoodRequest::Sign(std::string_view keyText, std::span<const uint8_t> payload) {
    WipedBytes key;
    key.bytes = Runtime::FromBase64(keyText);
    // The buffer starts at the largest digest size OpenSSL supports and is cut to the reported
    // length below, 32 bytes for SHA-256.
    std::vector<uint8_t> tag(EVP_MAX_MD_SIZE);
    unsigned int tagSize = 0;
    // An empty key still needs a valid pointer.
    static const uint8_t noKey = 0;
    const uint8_t* keyData = key.bytes.empty() ? &noKey : key.bytes.data();
    if (HMAC(EVP_sha256(), keyData, static_cast<int>(key.bytes.size()), payload.data(), payload.size(), tag.data(),
             &tagSize) == nullptr) {
        throw Runtime::Crypto::CryptographicException("HMAC-SHA256 failed.");
    }
    tag.resize(tagSize);
    return tag;
}

BuyHatchlingFoodRequest& BuyHatchlingFoodRequest::Create(int32_t version, int32_t food, int32_t price, int32_t gems,
                                                         std::string_view keyText, std::string_view secondKeyText) {
    WipedText signingKey;
    // Reserving the full length first keeps the appends from reallocating, which would leave a
    // copy of the first key part in freed memory that the destructor never clears.
    signingKey.text.reserve(keyText.size() + secondKeyText.size());
    // The texts are joined before decoding, so the split between them need not fall on a Base64
    // group boundary.
    signingKey.text.append(keyText).append(secondKeyText);
    std::vector<uint8_t> signedPayload = Payload(version, food, price, gems);
    const std::vector<uint8_t> tag = Sign(signingKey.text, signedPayload);
    signedPayload.insert(signedPayload.end(), tag.begin(), tag.end());
    // Assigned last, so an exception from decoding or signing leaves the old Data in place. For
    // version 1, 13 + 32 = 45 bytes give 60 characters.
    Data = Runtime::ToBase64(signedPayload);
    return *this;
}

}  // namespace Brask::Tezra::GameServer::Common::Http::Hatchlings
