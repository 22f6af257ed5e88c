/*
 * Checks the MD5, SHA-256 and SHA-1 functions against known digests, and then the algorithm
 * objects that compute the same hashes. Digests are compared as lowercase hex text, which a small
 * helper produces from the raw bytes.
 */
#include "runtime/crypto/Hash.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace Runtime::Crypto {
namespace {

// A template because it has to take whatever byte container a hash call returns; it needs only
// iteration.
template <class Bytes>
std::string HashTestsHex(const Bytes& bytes) {
    std::string text;
    for (uint8_t byte : bytes) {
        // Two digits and the closing NUL that snprintf writes.
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", byte);
        text += pair;
    }
    return text;
}

TEST(HashTests, KnownDigests) {
    struct Case {
        std::string message;
        const char* md5;
        const char* sha256;
        const char* sha1;
    };
    // The empty message has a digest too. The last one holds a NUL, so its length 3 is given;
    // otherwise it would be hashed as "a".
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
         "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
         "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b",
         "59b271ae1bbcb1d31d41929817f4b16fb439eb4f31520b5ad1d5ce98920a7138",
         "4a3dec2d1f8245280855c42db0ee4239f917fdb8"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HashTestsHex(Md5(c.message)), c.md5);
        // The same bytes go through the span overload and must give the same digest as the string.
        const std::vector<uint8_t> bytes(c.message.begin(), c.message.end());
        EXPECT_EQ(HashTestsHex(Md5(std::span<const uint8_t>(bytes))), c.md5);
        EXPECT_EQ(HashTestsHex(Sha256(c.message)), c.sha256);
        EXPECT_EQ(HashTestsHex(Sha256(std::span<const uint8_t>(bytes))), c.sha256);
        EXPECT_EQ(HashTestsHex(Sha1(c.message)), c.sha1);
        EXPECT_EQ(HashTestsHex(Sha1(std::span<const uint8_t>(bytes))), c.sha1);
    }
}

TEST(HashTests, AnAlgorithmObjectHashesEachMessageOnItsOwn) {
    const std::vector<uint8_t> abc = {'a', 'b', 'c'};
    auto md5 = CreateMd5();
    EXPECT_EQ(md5->HashSize(), 16u);
    EXPECT_EQ(HashTestsHex(md5->ComputeHash(abc)), "900150983cd24fb0d6963f7d28e17f72");
    // The repeat gives the same digest, so no state of the first message is left in the object.
    EXPECT_EQ(HashTestsHex(md5->ComputeHash(abc)), "900150983cd24fb0d6963f7d28e17f72");
    auto sha = CreateSha256();
    EXPECT_EQ(sha->HashSize(), 32u);
    // An empty input right before "abc" must not affect it either.
    EXPECT_EQ(HashTestsHex(sha->ComputeHash({})), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(HashTestsHex(sha->ComputeHash(abc)), HashTestsHex(Sha256("abc")));
}

}  // namespace
}  // namespace Runtime::Crypto
