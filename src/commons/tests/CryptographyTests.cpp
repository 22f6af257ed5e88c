/*
 * Checks whole-array AES and RSA helpers, key stores that seal content under a named key, and the
 * installer that registers the services. The contract tests for key stores run once against the
 * in-memory store and once against the one that keeps keys in a folder; further tests look at the
 * latter's files, modes, alias rules and default location. Failure tests alter the key, the length
 * or single bits and look at the kind of exception, its message or the log. Temporary folders and
 * the captured log sink are released by destructors, so a test that stops early still cleans up.
 */
#include "commons/crypto/AesExtensions.h"
#include "commons/crypto/CryptographyInstaller.h"
#include "commons/crypto/InMemoryAesKeyStore.h"
#include "commons/crypto/LinuxAesKeyStore.h"
#include "commons/crypto/RsaEncryption.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/crypto/CryptographicException.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Brask::Frameworks::Security::Cryptography {
namespace {

namespace cryptographyTestsFs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using Runtime::Crypto::AuthenticationTagMismatchException;
using Runtime::Crypto::CryptographicException;

// Gives repeatable bytes: Sequence(4, 1) is 1, 32, 63, 94. The cast wraps modulo 256, and since 31
// is odd no value repeats within the first 256 bytes. Different starts give the different keys and
// IVs used below.
Bytes Sequence(size_t count, uint8_t start = 0) {
    Bytes bytes(count);
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(start + 31 * i);
    return bytes;
}

// A fresh folder for one test, removed afterwards.
class TemporaryFolder {
public:
    // mkdtemp writes the chosen name over the X's in the buffer it is given, so the pattern has to
    // be a mutable string; m_path then copies the result.
    TemporaryFolder() {
        std::string pattern = (cryptographyTestsFs::temp_directory_path() / "tezra-crypto-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    ~TemporaryFolder() {
        std::error_code ignored;
        cryptographyTestsFs::remove_all(m_path, ignored);
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// Collects what reaches the engine log while it lives.
class LogCapture {
public:
    // The sink holds this object's address, so the capture must stay where it was built until its
    // destructor puts the previous sink back. Captures that overlap must end in reverse order.
    // Each message is copied, as a string_view need not outlive the call.
    LogCapture() {
        m_previous = Engine::Debug::SetSink(
            [this](Engine::LogType, std::string_view message, std::string_view) { m_lines.emplace_back(message); });
    }
    ~LogCapture() { Engine::Debug::SetSink(m_previous); }
    const std::vector<std::string>& Lines() const { return m_lines; }

private:
    Engine::Debug::Sink m_previous;
    std::vector<std::string> m_lines;
};

TEST(CryptoAesExtensionsTests, RoundTripsWholeArraysWithPkcs7) {
    const Runtime::Crypto::Aes aes(Sequence(32, 1), Sequence(16, 2));
    for (size_t size : {0u, 1u, 15u, 16u, 32u, 33u}) {
        const Bytes plain = Sequence(size, 5);
        const Bytes cipher = AesExtensions::Encrypt(aes, plain);
        // PKCS #7 adds 1 to 16 bytes, even to a full block: 15 bytes become 16, 16 become 32, and
        // an empty input becomes one block of 16.
        EXPECT_EQ(cipher.size(), (size / 16 + 1) * 16) << size;
        EXPECT_EQ(AesExtensions::Decrypt(aes, cipher), plain) << size;
        // Key and IV are fixed by the Aes object, so the asynchronous call must produce exactly
        // the same ciphertext.
        EXPECT_EQ(AesExtensions::EncryptAsync(aes, plain).Result(), cipher);
        EXPECT_EQ(AesExtensions::DecryptAsync(aes, cipher).Result(), plain);
    }
}

TEST(CryptoAesExtensionsTests, WrongKeyOrDamagedInputFailsDecryption) {
    const Runtime::Crypto::Aes aes(Sequence(16, 1), Sequence(16, 2));
    const Bytes cipher = AesExtensions::Encrypt(aes, Sequence(40));
    const Runtime::Crypto::Aes otherKey(Sequence(16, 3), Sequence(16, 2));
    // Only the padding can give a wrong key away here, and wrong padding can look right by chance;
    // the fixed keys and data make the outcome the same on every run.
    EXPECT_THROW(AesExtensions::Decrypt(otherKey, cipher), CryptographicException);
    // 20 bytes is not a multiple of the 16-byte block.
    EXPECT_THROW(AesExtensions::Decrypt(aes, Bytes(cipher.begin(), cipher.begin() + 20)), CryptographicException);

    // The call itself does not throw. The error stays in the task until Wait raises it, wrapped in
    // an AggregateException.
    auto failed = AesExtensions::DecryptAsync(otherKey, cipher);
    ASSERT_TRUE(failed.IsFaulted());
    try {
        failed.Wait();
        ADD_FAILURE() << "a faulted task waited without an error";
    } catch (const Runtime::AggregateException& error) {
        EXPECT_EQ(Runtime::TypeNameOf(error.InnerException()), "CryptographicException");
    }
}

TEST(CryptoRsaEncryptionTests, PublicKeyIsStablePerInstanceAndDistinctAcross) {
    RsaEncryption first;
    RsaEncryption second;
    const Bytes key = first.GetPublicKey();
    // In the DER header, 0x82 announces two length bytes; 0x01 0x22 is 256 + 34 = 290, and the 4
    // header bytes bring the total to 294.
    EXPECT_EQ(key.size(), 294u);
    EXPECT_EQ(Bytes(key.begin(), key.begin() + 4), (Bytes{0x30, 0x82, 0x01, 0x22}));  // SEQUENCE of 290 bytes
    EXPECT_EQ(first.GetPublicKey(), key);
    EXPECT_NE(second.GetPublicKey(), key);

    // A pair made anew replaces the old one: the old key's blocks no longer open.
    const Bytes block = first.Encrypt(Sequence(20));
    first.GenerateKeyPair();
    EXPECT_NE(first.GetPublicKey(), key);
    // Padding under the wrong key can check by chance, so the test accepts either an exception or
    // a result that differs from the message.
    try {
        EXPECT_NE(first.Decrypt(block), Sequence(20));
    } catch (const CryptographicException&) {
        // The usual outcome: the padding does not check under the new key.
    }
}

TEST(CryptoRsaEncryptionTests, RoundTripsUpToOneBlockAndFailsQuietly) {
    RsaEncryption rsa;
    // 245 is the largest message for a 256-byte block, since PKCS #1 v1.5 padding takes at least
    // 11 bytes; 246 is refused below.
    for (size_t size : {0u, 1u, 128u, 244u, 245u}) {
        const Bytes message = Sequence(size, 9);
        const Bytes block = rsa.Encrypt(message);
        EXPECT_EQ(block.size(), 256u);
        EXPECT_EQ(rsa.Decrypt(block), message) << size;
    }
    EXPECT_THROW(rsa.Encrypt(Sequence(246)), CryptographicException);

    LogCapture log;
    std::vector<std::string> messages;
    // One block is a byte short, one is a number larger than a 2048-bit modulus can be, and one is
    // zero. A call that did not throw would leave fewer than three messages and fail the
    // comparison.
    for (const Bytes& bad : {Bytes(255, 1), Bytes(256, 0xFF), Bytes(256, 0)}) {
        try {
            rsa.Decrypt(bad);
        } catch (const CryptographicException& error) {
            messages.push_back(error.Message());
        }
    }
    EXPECT_EQ(messages, std::vector<std::string>(3, "The data could not be decrypted."));
    // With one shared message and nothing logged, the different causes cannot be told apart from
    // outside.
    EXPECT_TRUE(log.Lines().empty());
}

// The contract every key store keeps, run over both kinds.
class CryptoKeyStoreTests : public ::testing::TestWithParam<std::string> {
protected:
    // The folder-backed store gets a subfolder that does not exist yet, so these tests also rely
    // on the store creating it.
    std::shared_ptr<IAesKeyStore> MakeStore() {
        if (GetParam() == "memory") return std::make_shared<InMemoryAesKeyStore>();
        return std::make_shared<LinuxAesKeyStore>(m_folder.Path() + "/keys");
    }

    TemporaryFolder m_folder;
};

TEST_P(CryptoKeyStoreTests, SealsWithAFreshNonceAndOpensOnlyUnchangedInput) {
    auto store = MakeStore();
    const std::string alias = "com.example.test";
    const Bytes plain = Sequence(100, 4);
    const Bytes sealed = store->Encrypt(alias, plain);
    // The overhead is constant: 100 bytes seal to 129, and an empty input to 29. That is why the
    // 28-byte prefix tried further down can never be valid.
    EXPECT_EQ(sealed.size(), plain.size() + 29);
    EXPECT_EQ(store->Decrypt(alias, sealed), plain);
    EXPECT_NE(store->Encrypt(alias, plain), sealed);
    EXPECT_EQ(store->Decrypt(alias, store->Encrypt(alias, {})), Bytes());

    // Flips one bit in the first byte, in the last and in places between. Each round damages a
    // fresh copy, so every position is tested alone.
    for (size_t at : {size_t{0}, size_t{1}, size_t{13}, size_t{60}, sealed.size() - 1}) {
        Bytes damaged = sealed;
        damaged[at] ^= 0x01;
        EXPECT_THROW(store->Decrypt(alias, damaged), CryptographicException) << at;
    }
    EXPECT_THROW(store->Decrypt(alias, Bytes(sealed.begin(), sealed.begin() + 28)), CryptographicException);
    EXPECT_THROW(store->Decrypt(alias, plain), CryptographicException);
    // Another alias has no key yet; once it has one, it still does not open this.
    EXPECT_THROW(store->Decrypt("com.example.other", sealed), CryptographicException);
    // Called only for its side effect: encrypting under a new alias creates that alias's key. The
    // next failure is therefore a tag mismatch, not a missing key.
    store->Encrypt("com.example.other", plain);
    EXPECT_THROW(store->Decrypt("com.example.other", sealed), AuthenticationTagMismatchException);
    EXPECT_TRUE(store->IsKeyStoreAvailable());
}

TEST_P(CryptoKeyStoreTests, RevokingAKeyLosesItsContentAndAllowsANewKey) {
    auto store = MakeStore();
    const std::string alias = "com.example.revoked";
    const Bytes sealed = store->Encrypt(alias, Sequence(10));
    EXPECT_TRUE(store->RevokeKey(alias));
    EXPECT_FALSE(store->RevokeKey(alias));
    EXPECT_THROW(store->Decrypt(alias, sealed), CryptographicException);
    // Encrypting after the revocation makes a new key under the old alias. The earlier content
    // then fails on its tag, which shows that the old key did not come back.
    const Bytes again = store->Encrypt(alias, Sequence(10));
    EXPECT_EQ(store->Decrypt(alias, again), Sequence(10));
    EXPECT_THROW(store->Decrypt(alias, sealed), AuthenticationTagMismatchException);
}

INSTANTIATE_TEST_SUITE_P(Crypto, CryptoKeyStoreTests, ::testing::Values("memory", "linux"),
                         [](const auto& info) { return info.param; });

TEST(CryptoLinuxKeyStoreTests, KeepsOwnerOnlyKeysThatOutliveTheInstance) {
    TemporaryFolder folder;
    const std::string directory = folder.Path() + "/deep/keys";
    // The store is a temporary that is gone after this statement, so the Decrypt at the end of the
    // test has to find the key on disk. Neither "deep" nor "keys" exists beforehand.
    const Bytes sealed = LinuxAesKeyStore(directory).Encrypt("com.example.kept", Sequence(50));

    struct stat info {};
    ASSERT_EQ(::stat(directory.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((directory + "/com.example.kept.key").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 32);
    // Only the key itself is left in the folder.
    EXPECT_EQ(
        std::distance(cryptographyTestsFs::directory_iterator(directory), cryptographyTestsFs::directory_iterator()),
        1);

    EXPECT_EQ(LinuxAesKeyStore(directory).Decrypt("com.example.kept", sealed), Sequence(50));
}

TEST(CryptoLinuxKeyStoreTests, RefusesAliasesThatAreNotPlainNames) {
    TemporaryFolder folder;
    LinuxAesKeyStore store(folder.Path());
    // An alias becomes part of a file name, so separators and leading dots could point elsewhere
    // or hide the key. The empty folder afterwards shows that each alias was refused before
    // anything was written.
    for (const char* alias : {"", "../escape", "a/b", ".hidden", "a\\b", "a b"}) {
        EXPECT_THROW(store.Encrypt(alias, Sequence(3)), Runtime::ArgumentException) << alias;
    }
    EXPECT_TRUE(cryptographyTestsFs::is_empty(folder.Path()));
}

TEST(CryptoLinuxKeyStoreTests, UnusableFolderIsReportedUnavailable) {
    TemporaryFolder folder;
    // A regular file cannot hold subfolders, so the path below it fails whatever rights the user
    // running the test has.
    const std::string file = folder.Path() + "/file";
    { std::ofstream(file) << "x"; }
    LogCapture log;
    EXPECT_FALSE(LinuxAesKeyStore(file + "/keys").IsKeyStoreAvailable());
    EXPECT_FALSE(LinuxAesKeyStore("").IsKeyStoreAvailable());
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(CryptoLinuxKeyStoreTests, DefaultFolderLiesOutsideTheDataFolder) {
    const char* saved = std::getenv("TEZRA_KEYSTORE_DIR");
    // Copied because the pointer from getenv may no longer be valid once the environment changes;
    // afterwards saved serves only as a null check.
    const std::string savedValue = saved ? saved : "";
    ::unsetenv("TEZRA_KEYSTORE_DIR");
    const std::string directory = LinuxAesKeyStore::DefaultDirectory();
    // The slash added to both sides keeps a sibling such as "/x/data-keys" from counting as inside
    // "/x/data". rfind with position 0 tests for a prefix only.
    const std::string data = Engine::Application::PersistentDataPath() + "/";
    EXPECT_FALSE(directory.empty());
    EXPECT_NE((directory + "/").rfind(data, 0), 0u) << directory << " in " << data;
    ::setenv("TEZRA_KEYSTORE_DIR", "/somewhere/keys", 1);
    EXPECT_EQ(LinuxAesKeyStore::DefaultDirectory(), "/somewhere/keys");
    if (saved) {
        ::setenv("TEZRA_KEYSTORE_DIR", savedValue.c_str(), 1);
    } else {
        ::unsetenv("TEZRA_KEYSTORE_DIR");
    }
}

TEST(CryptoInstallerTests, RegistersTransientServices) {
    Runtime::DI::ContainerBuilder builder;
    Wirework::CryptographyInstaller().Install(builder);
    auto container = builder.Build();
    auto rsa = container->Resolve<IRsaEncryption>();
    EXPECT_TRUE(std::dynamic_pointer_cast<RsaEncryption>(rsa));
    // rsa is still held here, so a second instance cannot reuse its address and look like the same
    // one.
    EXPECT_NE(container->Resolve<IRsaEncryption>(), rsa);
    auto store = container->Resolve<IAesKeyStore>();
    EXPECT_TRUE(std::dynamic_pointer_cast<LinuxAesKeyStore>(store));
    EXPECT_NE(container->Resolve<IAesKeyStore>(), store);
}

}  // namespace
}  // namespace Brask::Frameworks::Security::Cryptography
