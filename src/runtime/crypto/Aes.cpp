/*
 * Runs AES through the library's EVP cipher contexts along two paths. On the block-mode path, a
 * configuration checks its settings as they are stored, then builds a transform that owns one
 * initialised context. Data goes through Update and ends with Final, and the context is freed at
 * Final or at a failed library call, after which the transform is spent. On the GCM path, each
 * call builds its own context and feeds it the associated data, then the message, and settles the
 * tag last. Both paths share Feed, which cuts long input into chunks.
 */
#include "runtime/crypto/Aes.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <climits>

#include "runtime/Exception.h"
#include "runtime/crypto/CryptographicException.h"

namespace Runtime::Crypto {
namespace {

constexpr const char* NotACompleteBlock = "The input data is not a complete block.";
constexpr const char* InvalidPadding = "Padding is invalid and cannot be removed.";
// EVP calls take int lengths; longer inputs go through in chunks of this size,
// a multiple of the block size.
constexpr size_t MaxChunk = size_t{1} << 30;

// EVP reads the nonce through a bare pointer, so a shorter span would be read past its end. Twelve
// bytes is also the library's default GCM nonce length, which is why no call sets it.
void CheckGcmSizes(size_t nonceSize, size_t tagSize) {
    if (nonceSize != AesGcm::NonceSize) {
        throw ArgumentException("The specified nonce is not a valid size for this algorithm.", "nonce");
    }
    if (tagSize != AesGcm::TagSize) {
        throw ArgumentException("The specified tag is not a valid size for this algorithm.", "tag");
    }
}

// CipherFor and GcmFor rely on this check: they treat every size other than 16 and 24 as 32, and
// the library would then read 32 bytes of key.
void CheckKeySize(std::span<const uint8_t> key) {
    if (key.size() != 16 && key.size() != 24 && key.size() != 32) {
        throw CryptographicException("Specified key is not a valid size for this algorithm.");
    }
}

// Failures of the library's own calls (out of memory, a broken build): the
// library's reason is dropped so that no detail of a key or input leaks.
[[noreturn]] void Fail() {
    ERR_clear_error();
    throw CryptographicException();
}

// Whatever is not CBC gets ECB, which holds because SetMode admits no third value. A 24-byte key
// in CBC mode gives EVP_aes_192_cbc.
const EVP_CIPHER* CipherFor(size_t keySize, CipherMode mode) {
    const bool cbc = mode == CipherMode::CBC;
    switch (keySize) {
        case 16:
            return cbc ? EVP_aes_128_cbc() : EVP_aes_128_ecb();
        case 24:
            return cbc ? EVP_aes_192_cbc() : EVP_aes_192_ecb();
        default:
            return cbc ? EVP_aes_256_cbc() : EVP_aes_256_ecb();
    }
}

const EVP_CIPHER* GcmFor(size_t keySize) {
    switch (keySize) {
        case 16:
            return EVP_aes_128_gcm();
        case 24:
            return EVP_aes_192_gcm();
        default:
            return EVP_aes_256_gcm();
    }
}

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const noexcept { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

Context NewContext() {
    Context context(EVP_CIPHER_CTX_new());
    if (!context) Fail();
    return context;
}

// Feeds `input` to an initialised context, writing to `output` (which has
// room for input.size() more bytes in GCM, a block more otherwise).
size_t Feed(EVP_CIPHER_CTX* context, std::span<const uint8_t> input, uint8_t* output) {
    size_t produced = 0;
    // Empty input makes no library call and returns 0, so its data pointer may be null.
    while (!input.empty()) {
        // An input of 2.5 GiB goes in as 1, 1 and 0.5 GiB, so each length fits an int.
        const size_t chunk = std::min(input.size(), MaxChunk);
        int length = 0;
        // A null output must stay null instead of being offset: in GCM, that is how EVP is told
        // that the bytes are associated data.
        if (EVP_CipherUpdate(context, output ? output + produced : nullptr, &length, input.data(),
                             static_cast<int>(chunk)) != 1) {
            Fail();
        }
        // The count can differ from the chunk size, because block modes hold back what does not
        // fill a block. The first 20 bytes of a CBC encryption produce 16, and 4 wait in the
        // context.
        produced += static_cast<size_t>(length);
        input = input.subspan(chunk);
    }
    return produced;
}

}  // namespace

// The old bytes are wiped before the vector is assigned, since assigning may free the buffer or
// shorten it in place. Going from 32 bytes to 16 would otherwise leave the last 16 beyond size(),
// where Wipe does not reach. Without the self check, the source itself would be wiped.
SecretBytes& SecretBytes::operator=(const SecretBytes& other) {
    if (this != &other) {
        Wipe();
        m_bytes = other.m_bytes;
    }
    return *this;
}

SecretBytes& SecretBytes::operator=(SecretBytes&& other) noexcept {
    if (this != &other) {
        Wipe();
        m_bytes = std::move(other.m_bytes);
        // A moved-from vector has unspecified content by the standard; clearing it makes the
        // source reliably empty.
        other.m_bytes.clear();
    }
    return *this;
}

void SecretBytes::Wipe() noexcept {
    // OPENSSL_cleanse is used because a plain memset of memory about to be freed may be optimised
    // away. The size stays as it was.
    if (!m_bytes.empty()) OPENSSL_cleanse(m_bytes.data(), m_bytes.size());
}

// Takes ownership of the context, which must already be initialised; Release frees it.
CipherTransform::CipherTransform(evp_cipher_ctx_st* context, bool encrypting)
    : m_context(context), m_encrypting(encrypting) {}

CipherTransform::~CipherTransform() { Release(); }

// The null pointer is what Update and Final test to see that the transform is spent. It also makes
// a repeated Release harmless, as freeing a null context does nothing.
void CipherTransform::Release() noexcept {
    EVP_CIPHER_CTX_free(m_context);
    m_context = nullptr;
}

void CipherTransform::Update(std::span<const uint8_t> input, std::vector<uint8_t>& output) {
    if (!m_context) throw InvalidOperationException("The transform has already completed.");
    // Bytes already in the output are kept. The input must not point into the same vector, because
    // the resize may move its storage.
    const size_t start = output.size();
    // Each chunk may release one block held back from before.
    output.resize(start + input.size() + Aes::BlockSize * (input.size() / MaxChunk + 1));
    try {
        // Feed's count trims the estimate. For a first input of 100 bytes under CBC encryption,
        // 116 bytes are reserved and 96 kept.
        output.resize(start + Feed(m_context, input, output.data() + start));
        // Only the remainder by the block size is used, in Final, to choose the error message.
        m_inputLength += input.size();
    } catch (...) {
        // Drops the partial output of this call, so the caller keeps exactly what was there before
        // it.
        output.resize(start);
        Release();
        throw;
    }
}

void CipherTransform::Final(std::vector<uint8_t>& output) {
    if (!m_context) throw InvalidOperationException("The transform has already completed.");
    const size_t start = output.size();
    // Final gives at most one block. With PKCS7, encrypting 32 bytes adds a whole block of
    // padding, 48 bytes in total; with no padding, it adds nothing.
    output.resize(start + Aes::BlockSize);
    int length = 0;
    const bool done = EVP_CipherFinal_ex(m_context, output.data() + start, &length) == 1;
    if (!done) {
        output.resize(start);
        // Encryption fails only for a part block without padding. Decryption
        // of a part block means the input was cut short; of whole blocks,
        // that the padding did not check (a wrong key, IV or damaged input).
        const bool partial = m_encrypting || m_inputLength % Aes::BlockSize != 0;
        Release();
        ERR_clear_error();
        throw CryptographicException(partial ? NotACompleteBlock : InvalidPadding);
    }
    output.resize(start + static_cast<size_t>(length));
    Release();
}

Aes::Aes(std::span<const uint8_t> key, std::span<const uint8_t> iv) {
    SetKey(key);
    SetIV(iv);
}

void Aes::SetKey(std::span<const uint8_t> key) {
    CheckKeySize(key);
    // The new copy is made before the old key is wiped, so a failed allocation leaves the old key
    // in place.
    m_key = SecretBytes(key);
}

void Aes::SetIV(std::span<const uint8_t> iv) {
    if (iv.size() != BlockSize) {
        throw CryptographicException(
            "Specified initialization vector (IV) does not match the block size for this algorithm.");
    }
    m_iv.assign(iv.begin(), iv.end());
}

void Aes::SetMode(CipherMode mode) {
    if (mode != CipherMode::CBC && mode != CipherMode::ECB) {
        throw CryptographicException("Specified cipher mode is not valid for this algorithm.");
    }
    m_mode = mode;
}

void Aes::SetPadding(PaddingMode padding) {
    if (padding != PaddingMode::None && padding != PaddingMode::PKCS7) {
        throw CryptographicException("Specified padding mode is not valid for this algorithm.");
    }
    m_padding = padding;
}

std::unique_ptr<CipherTransform> Aes::CreateEncryptor() const { return CreateTransform(true); }

std::unique_ptr<CipherTransform> Aes::CreateDecryptor() const { return CreateTransform(false); }

// The library copies the key and IV into the context, so later changes to this configuration do
// not affect a transform already made.
std::unique_ptr<CipherTransform> Aes::CreateTransform(bool encrypting) const {
    Context context = NewContext();
    // ECB has no initialisation vector; each block is transformed on its own.
    const uint8_t* iv = m_mode == CipherMode::ECB ? nullptr : m_iv.data();
    if (EVP_CipherInit_ex(context.get(), CipherFor(m_key.size(), m_mode), nullptr, m_key.data(), iv,
                          encrypting ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(context.get(), m_padding == PaddingMode::PKCS7 ? 1 : 0) != 1) {
        Fail();
    }
    // The constructor is private and open to Aes as a friend, so make_unique cannot call it.
    return std::unique_ptr<CipherTransform>(new CipherTransform(context.release(), encrypting));
}

AesGcm::AesGcm(std::span<const uint8_t> key) {
    CheckKeySize(key);
    m_key = SecretBytes(key);
}

void AesGcm::Encrypt(std::span<const uint8_t> nonce, std::span<const uint8_t> plaintext, std::span<uint8_t> ciphertext,
                     std::span<uint8_t> tag, std::span<const uint8_t> associatedData) const {
    CheckGcmSizes(nonce.size(), tag.size());
    if (ciphertext.size() != plaintext.size()) {
        throw ArgumentException("Plaintext and ciphertext must have the same length.", "ciphertext");
    }
    Context context = NewContext();
    if (EVP_EncryptInit_ex(context.get(), GcmFor(m_key.size()), nullptr, m_key.data(), nonce.data()) != 1) Fail();
    // Associated data has to go in before the first message byte; GCM does not accept it
    // afterwards.
    Feed(context.get(), associatedData, nullptr);
    const size_t produced = Feed(context.get(), plaintext, ciphertext.data());
    int length = 0;
    // The tag exists only once the final call has run, so the order of these two calls matters.
    // GCM works as a stream, so the final call writes no bytes and its length is not used.
    if (EVP_EncryptFinal_ex(context.get(), ciphertext.data() + produced, &length) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(TagSize), tag.data()) != 1) {
        Fail();
    }
}

void AesGcm::Decrypt(std::span<const uint8_t> nonce, std::span<const uint8_t> ciphertext, std::span<const uint8_t> tag,
                     std::span<uint8_t> plaintext, std::span<const uint8_t> associatedData) const {
    CheckGcmSizes(nonce.size(), tag.size());
    if (ciphertext.size() != plaintext.size()) {
        throw ArgumentException("Plaintext and ciphertext must have the same length.", "plaintext");
    }
    Context context = NewContext();
    if (EVP_DecryptInit_ex(context.get(), GcmFor(m_key.size()), nullptr, m_key.data(), nonce.data()) != 1) Fail();
    Feed(context.get(), associatedData, nullptr);
    // The plain bytes reach the caller's buffer before the tag has been checked, so they must not
    // be read until this method returns.
    const size_t produced = Feed(context.get(), ciphertext, plaintext.data());
    // The library takes the expected tag through a non-const pointer but only reads it.
    uint8_t expected[TagSize];
    std::copy(tag.begin(), tag.end(), expected);
    int length = 0;
    // The expected tag has to be set before the final call, which does the comparison.
    if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(TagSize), expected) != 1) Fail();
    if (EVP_DecryptFinal_ex(context.get(), plaintext.data() + produced, &length) != 1) {
        // Plain bytes of unauthenticated input are never handed out.
        if (!plaintext.empty()) OPENSSL_cleanse(plaintext.data(), plaintext.size());
        ERR_clear_error();
        throw AuthenticationTagMismatchException();
    }
}

}  // namespace Runtime::Crypto
