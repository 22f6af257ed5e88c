#pragma once
// AES over OpenSSL: a cipher configuration (key, initialisation vector, mode,
// padding) whose encryptors and decryptors transform data in chunks, and
// AES-GCM for authenticated encryption.
//
// Key material is held in SecretBytes, wiped when released. Nothing here logs;
// errors are CryptographicException with fixed messages.
//
// Threads: a configuration and an AesGcm may be used by several threads at
// once as long as none changes it; one CipherTransform belongs to one thread.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct evp_cipher_ctx_st;

namespace Runtime::Crypto {

// A byte buffer for secrets: its memory is overwritten with zeros before it
// is released or reused.
class SecretBytes {
public:
    SecretBytes() = default;
    explicit SecretBytes(std::span<const uint8_t> bytes) : m_bytes(bytes.begin(), bytes.end()) {}
    explicit SecretBytes(size_t size) : m_bytes(size) {}
    ~SecretBytes() { Wipe(); }
    SecretBytes(const SecretBytes& other) : m_bytes(other.m_bytes) {}
    SecretBytes(SecretBytes&& other) noexcept : m_bytes(std::move(other.m_bytes)) {}
    SecretBytes& operator=(const SecretBytes& other);
    SecretBytes& operator=(SecretBytes&& other) noexcept;

    uint8_t* data() noexcept { return m_bytes.data(); }
    const uint8_t* data() const noexcept { return m_bytes.data(); }
    size_t size() const noexcept { return m_bytes.size(); }
    bool empty() const noexcept { return m_bytes.empty(); }
    std::span<const uint8_t> Span() const noexcept { return m_bytes; }

private:
    void Wipe() noexcept;
    std::vector<uint8_t> m_bytes;
};

// The values are the platform's.
enum class CipherMode : int32_t { CBC = 1, ECB = 2 };
enum class PaddingMode : int32_t { None = 1, PKCS7 = 2 };

// One encryption or decryption under a fixed configuration. Update may be
// called any number of times, then Final once; the transform is spent after
// Final (or after any error) and further calls raise InvalidOperationException.
class CipherTransform {
public:
    ~CipherTransform();
    CipherTransform(const CipherTransform&) = delete;
    CipherTransform& operator=(const CipherTransform&) = delete;

    // Appends to `output` the bytes that the input so far completes.
    void Update(std::span<const uint8_t> input, std::vector<uint8_t>& output);
    // Appends the last bytes: the padded final block when encrypting; when
    // decrypting, the last plain bytes with the padding checked and removed.
    // Raises CryptographicException "The input data is not a complete block."
    // for input that padding None (or decryption) cannot take, and "Padding
    // is invalid and cannot be removed." for padding that does not check
    // (a wrong key, a wrong initialisation vector or damaged input).
    void Final(std::vector<uint8_t>& output);

private:
    friend class Aes;
    CipherTransform(evp_cipher_ctx_st* context, bool encrypting);
    void Release() noexcept;

    evp_cipher_ctx_st* m_context;
    bool m_encrypting;
    size_t m_inputLength = 0;
};

// An AES cipher configuration. Mode CBC and padding PKCS#7 unless changed.
class Aes {
public:
    static constexpr size_t BlockSize = 16;  // bytes, also the IV length

    // `key` of 16, 24 or 32 bytes; `iv` of 16 bytes (ignored in ECB mode).
    // CryptographicException for other sizes.
    Aes(std::span<const uint8_t> key, std::span<const uint8_t> iv);

    void SetKey(std::span<const uint8_t> key);
    void SetIV(std::span<const uint8_t> iv);
    CipherMode Mode() const noexcept { return m_mode; }
    void SetMode(CipherMode mode);
    PaddingMode Padding() const noexcept { return m_padding; }
    void SetPadding(PaddingMode padding);

    std::unique_ptr<CipherTransform> CreateEncryptor() const;
    std::unique_ptr<CipherTransform> CreateDecryptor() const;

private:
    std::unique_ptr<CipherTransform> CreateTransform(bool encrypting) const;

    SecretBytes m_key;
    std::vector<uint8_t> m_iv;
    CipherMode m_mode = CipherMode::CBC;
    PaddingMode m_padding = PaddingMode::PKCS7;
};

// AES in Galois/counter mode: confidentiality and integrity in one. A nonce
// must never repeat under one key; a random 12-byte nonce per message is the
// intended use.
class AesGcm {
public:
    static constexpr size_t NonceSize = 12;
    static constexpr size_t TagSize = 16;

    // `key` of 16, 24 or 32 bytes, else CryptographicException.
    explicit AesGcm(std::span<const uint8_t> key);

    // Writes plaintext.size() bytes to `ciphertext` and the tag to `tag`.
    // `associatedData` is authenticated, not encrypted. ArgumentException for
    // a nonce, tag or ciphertext buffer of the wrong size.
    void Encrypt(std::span<const uint8_t> nonce, std::span<const uint8_t> plaintext, std::span<uint8_t> ciphertext,
                 std::span<uint8_t> tag, std::span<const uint8_t> associatedData = {}) const;
    // Writes ciphertext.size() bytes to `plaintext` once the tag checks; on
    // a mismatch raises AuthenticationTagMismatchException and leaves
    // `plaintext` zeroed.
    void Decrypt(std::span<const uint8_t> nonce, std::span<const uint8_t> ciphertext, std::span<const uint8_t> tag,
                 std::span<uint8_t> plaintext, std::span<const uint8_t> associatedData = {}) const;

private:
    SecretBytes m_key;
};

}  // namespace Runtime::Crypto
