// The key exchange, decryption, sealed blueprint copies and key revocation
// against a loopback server that plays the server's side of the exchange.

#include "server/client/blueprints/ApiGatewaySecurity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/persistence/IObjectStore.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "commons/crypto/AesExtensions.h"
#include "commons/crypto/InMemoryAesKeyStore.h"
#include "commons/crypto/RsaEncryption.h"
#include "runtime/File.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/crypto/Aes.h"
#include "runtime/crypto/Rsa.h"
#include "runtime/crypto/SecureRandom.h"
#include "runtime/text/Base64.h"
#include "server/client/blueprints/tests/BlueprintTestSupport.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Online::Testing {
namespace {

using Gateway::Testing::Answer;
using Gateway::Testing::GatewayFixture;

// Drives the decryptor, the sealed copies on disk and the key revoker, with fakes around them. The
// decryption tests make a real HTTP exchange over loopback: a test seals a payload with the key
// server's key, and the decryptor must ask that server for the key and give the text back. The
// copy and revocation tests need no server; they share an in-memory key store with the code they
// test, so both sides see the same key come and go. gtest builds a new fixture object for each
// test, so no state passes between tests.
class DecryptorTest : public ::testing::Test, public GatewayFixture {
protected:
    DecryptorTest() {
        // The responder keeps `this` and asks `keyServer` at each request, so a case can change
        // the answer after the fixture is built.
        server.SetResponder(std::string("POST ") + AesEncryptionClient::KeyUri,
                            [this](const Gateway::Testing::Seen& seen) { return keyServer.Answer(seen); });
        // A base address with a path of its own: the key request still goes to the host root.
        nested = factory->Create(server.BaseAddress() + "gateway/v1/");
        decryptor = std::make_shared<BlueprintDecryptor>(
            std::make_shared<FixedProvider<IAesEncryptionClient>>(std::make_shared<AesEncryptionClient>(nested)),
            std::make_shared<::Brask::Frameworks::Security::Cryptography::RsaEncryption>(), log);
    }
    // Runs before the base fixture is torn down, so the adapter is disposed while the server it
    // talks to still exists.
    ~DecryptorTest() override { nested->Dispose(); }

    KeyServer keyServer;
    std::shared_ptr<Commons::Vantor::HttpClientAdapter> nested;
    std::shared_ptr<BlueprintDecryptor> decryptor;
};

TEST_F(DecryptorTest, EveryDecryptionExchangesTheSamePublicKeyAtTheHostRoot) {
    const std::string json = R"([{"Id":"a","Value":1}])";
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Finish(decryptor->DecryptJsonAsync(keyServer.Seal(json))), json);

    // The base address ends in gateway/v1/, yet neither line contains it. Two lines for two
    // decryptions show that the exchanged key is not kept between calls. A mismatch ends the test
    // here, since the indexing below needs the requests to be there.
    ASSERT_EQ(server.Lines(), (std::vector<std::string>{"POST /game/1/encryption/key", "POST /game/1/encryption/key"}));
    const auto requests = server.Requests();
    // A prefix match, so a charset after the media type is accepted.
    EXPECT_EQ(requests[0].ContentType.rfind("application/json", 0), 0u) << requests[0].ContentType;
    // Counted before the last decryption of this test, which makes an exchange of its own.
    EXPECT_EQ(keyServer.PublicKeys().size(), 2u);
    EXPECT_EQ(keyServer.PublicKeys()[0].size(), 294u);
    EXPECT_EQ(keyServer.PublicKeys()[0], keyServer.PublicKeys()[1]);
    EXPECT_EQ(Finish(decryptor->DecryptAsync<std::vector<std::string>>(keyServer.Seal(R"(["x","y"])"))),
              (std::vector<std::string>{"x", "y"}));
}

TEST_F(DecryptorTest, EveryFailedStepGivesOneErrorThatNamesNoKey) {
    // `breakIt` spoils one step on the key server and `payload` then makes the bytes to decrypt.
    // The name is more than a label: the loop compares it to choose the call and the exception it
    // accepts.
    struct Case {
        const char* name;
        std::function<void(KeyServer&)> breakIt;
        std::function<std::vector<uint8_t>(KeyServer&)> payload;
    };
    const std::vector<Case> cases = {
        {"server error", [](KeyServer& k) { k.status = 500; }, [](KeyServer& k) { return k.Seal("[]"); }},
        {"block not for this key", [](KeyServer& k) { k.foreignKey = true; },
         [](KeyServer& k) { return k.Seal("[]"); }},
        {"document not JSON", [](KeyServer& k) { k.document = "not json"; }, [](KeyServer& k) { return k.Seal("[]"); }},
        {"document cut short after the key",
         [](KeyServer& k) { k.document = R"({"Key":")" + Runtime::ToBase64(k.key) + R"(","Iv":)"; },
         [](KeyServer& k) { return k.Seal("[]"); }},
        {"key not Base64",
         [](KeyServer& k) { k.document = R"({"Key":"!)" + Runtime::ToBase64(k.key) + R"(","Iv":"AA=="})"; },
         [](KeyServer& k) { return k.Seal("[]"); }},
        {"key of a wrong kind",
         [](KeyServer& k) { k.document = R"({"Key":[")" + Runtime::ToBase64(k.key) + R"("],"Iv":"AA=="})"; },
         [](KeyServer& k) { return k.Seal("[]"); }},
        // A fixed key: with a random one, bytes sealed with no key at all now and then end in valid padding.
        {"payload not sealed with the key",
         [](KeyServer& k) { k.Use(std::vector<uint8_t>(32, uint8_t{1}), std::vector<uint8_t>(16, uint8_t{2})); },
         [](KeyServer&) { return std::vector<uint8_t>(32, uint8_t{7}); }},
        {"payload not JSON", [](KeyServer&) {}, [](KeyServer& k) { return k.Seal("{broken"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        keyServer.Reset();
        log->Clear();
        // Must come after the reset, which would undo it, and before the payload is made, so that
        // `Seal` works with the key server as the case left it.
        c.breakIt(keyServer);
        std::vector<uint8_t> payload = c.payload(keyServer);
        try {
            // "{broken" is sealed correctly, so the fault shows only when the text is read into
            // records; this case therefore asks for records and the others for the bare text.
            if (std::string(c.name) == "payload not JSON")
                Finish(decryptor->DecryptAsync<std::vector<std::string>>(payload));
            else Finish(decryptor->DecryptJsonAsync(payload));
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "decrypted";
        } catch (const BlueprintDecryptionException& error) {
            // One fixed text whichever step failed, so the message cannot carry key material or
            // tell the steps apart.
            EXPECT_STREQ(error.what(), "The encrypted blueprint could not be decrypted.");
        } catch (const std::exception& error) {
            // The record reading comes after the decryption proper.
            EXPECT_STREQ(c.name, "payload not JSON") << error.what();
        }
        for (const auto& line : log->ErrorsAndExceptions()) {
            // Three of the broken documents carry the key in Base64, so a log line that quoted
            // such a document would be found here. The log was cleared for this case, so the lines
            // are its own.
            EXPECT_EQ(line.find(Runtime::ToBase64(keyServer.key)), std::string::npos) << line;
        }
    }
}

class SealedCopiesTest : public ::testing::Test {
protected:
    SealedCopiesTest() : folder(TemporaryFolder("sealed")) {
        handler =
            std::make_shared<EncryptedJsonRepositoryFileHandler>(keyStore, std::make_shared<FixedPath>(folder.Path()));
    }

    // Declared first and so destroyed last: the handler and its key store are gone before the
    // folder is.
    ScopedFolder folder;
    std::shared_ptr<::Brask::Frameworks::Security::Cryptography::InMemoryAesKeyStore> keyStore =
        std::make_shared<::Brask::Frameworks::Security::Cryptography::InMemoryAesKeyStore>();
    std::shared_ptr<EncryptedJsonRepositoryFileHandler> handler;
};

TEST_F(SealedCopiesTest, ACopyIsSealedOnDiskReadsBackAndAMissingOneIsNoText) {
    const std::string name = "game-1-tower-of-fortune-config-encrypted";
    EXPECT_FALSE(handler->ReadAsync(name, {}).Result().has_value());
    handler->Delete(name);  // nothing there: no error

    const std::string json = R"([{"Id":"tower-1","Floors":[1,2,3]}])";
    handler->WriteAsync(name, json, {}).Wait();
    const std::string path = folder.Path() + "/" + name + ".json";
    // Ends the test if the file is missing, because the bytes read next are also the source of the
    // damaged copy.
    ASSERT_TRUE(Runtime::File::Exists(path));
    const auto bytes = Runtime::File::ReadAllBytes(path);
    const std::string raw(bytes.begin(), bytes.end());
    // No readable JSON on disk (a single byte such as '[' may turn up in ciphertext by chance).
    EXPECT_EQ(raw.find("tower-1"), std::string::npos);
    EXPECT_EQ(raw.find("\"Floors\""), std::string::npos);
    EXPECT_EQ(handler->ReadAsync(name, {}).Result(), json);

    // A copy that does not open is no copy: cut short, or after its key went.
    const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() - 5));
    // Overwrites the file the handler itself reads, so the same name now leads to a copy that
    // lacks its last five bytes.
    Runtime::File::WriteAllBytes(path, cut);
    EXPECT_FALSE(handler->ReadAsync(name, {}).Result().has_value());
    // Puts a whole copy back first. Otherwise the next read would fail because of the cut and say
    // nothing about the revoked key.
    handler->WriteAsync(name, json, {}).Wait();
    keyStore->RevokeKey(ApiGatewaySecurityConstants::AesKeyAlias);
    EXPECT_FALSE(handler->ReadAsync(name, {}).Result().has_value());
    // Deleting needs no key: a copy that can no longer be opened is still removed.
    handler->Delete(name);
    EXPECT_FALSE(Runtime::File::Exists(path));
}

class RevokerTest : public ::testing::Test {
protected:
    // Makes a new revoker at each call over the same fakes. What one call remembers for the next
    // must therefore be in the store, as it would be after a restart, and not in the revoker.
    ApiGatewaySecurityKeyRevoker Revoker() {
        return ApiGatewaySecurityKeyRevoker(configuration, keyStore, store,
                                            std::make_shared<FixedProvider<IBlueprintClients>>(clients), clock, log);
    }
    static Runtime::DateTime At(const char* text) { return Runtime::DateTime::Parse(text); }
    // Gives the key store a key under the alias, so that there is something to revoke; the sealed
    // bytes themselves are not needed.
    void SealSomething() { keyStore->Encrypt(ApiGatewaySecurityConstants::AesKeyAlias, {1, 2, 3}); }

    std::shared_ptr<FakeConfigurationDataProvider<ApiGatewaySecurityConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<ApiGatewaySecurityConfiguration>>();
    std::shared_ptr<::Brask::Frameworks::Security::Cryptography::InMemoryAesKeyStore> keyStore =
        std::make_shared<::Brask::Frameworks::Security::Cryptography::InMemoryAesKeyStore>();
    std::shared_ptr<MemoryObjectStore> store = std::make_shared<MemoryObjectStore>();
    std::shared_ptr<CountingBlueprintClients> clients = std::make_shared<CountingBlueprintClients>();
    // Starts at the default time, so a test sets `now` before it calls the revoker.
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime());
    std::shared_ptr<FakeDebugLogger> log = std::make_shared<FakeDebugLogger>();
};

TEST_F(RevokerTest, RevokesOnceAfterTheConfiguredDateHasPassed) {
    configuration->value.RevokeAesKeyAfterDate = At("2026-03-01T12:00:00");
    SealSomething();

    clock->now = At("2026-02-28T23:59:59");
    Revoker().HandleRevoke();
    EXPECT_EQ(clients->erases, 0);
    EXPECT_FALSE(store->HasKey("LastRevokedDate"));

    clock->now = At("2026-03-02T08:05:09");
    Revoker().HandleRevoke();
    EXPECT_EQ(clients->erases, 1);
    // The record is the time of the revocation, not the configured date, written month first: 2
    // March 2026 becomes 03/02/2026.
    EXPECT_EQ(store->GetString("LastRevokedDate"), "03/02/2026 08:05:09");
    EXPECT_EQ(store->persists, 1);
    // Asks by trying to revoke once more: false means that no key was left under the alias.
    EXPECT_FALSE(keyStore->RevokeKey(ApiGatewaySecurityConstants::AesKeyAlias)) << "the key was already revoked";

    clock->now = At("2026-03-05T00:00:00");
    // The clock is past the configured 1 March, but the recorded 2 March is later than that date
    // too, so nothing happens and the record keeps its old time.
    Revoker().HandleRevoke();
    EXPECT_EQ(clients->erases, 1);
    EXPECT_EQ(store->GetString("LastRevokedDate"), "03/02/2026 08:05:09");

    // A date moved past the recorded one revokes again.
    configuration->value.RevokeAesKeyAfterDate = At("2026-03-04T00:00:00");
    // Now the configured 4 March is later than the recorded 2 March and the clock, at 5 March, has
    // passed it. No key was sealed since the first revocation, so the copies are erased even when
    // there is no key to revoke.
    Revoker().HandleRevoke();
    EXPECT_EQ(clients->erases, 2);
}

TEST_F(RevokerTest, TheStoredRecordDecides) {
    // `stored` is the record found at the start and `erases` the number of erases expected. The
    // first two rows mark the boundary: a record equal to the configured date counts as done, one
    // second earlier does not.
    struct Case {
        const char* stored;
        int erases;
    };
    const Case cases[] = {
        {"03/01/2026 12:00:00", 0},  // equal to the configured date
        {"03/01/2026 11:59:59", 1},
        {"yesterday", 1},  // unreadable: no revocation recorded (logged)
        {"", 1},
    };
    configuration->value.RevokeAesKeyAfterDate = At("2026-03-01T12:00:00");
    clock->now = At("2026-04-01T00:00:00");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        clients->erases = 0;
        // A revocation leaves a record of 1 April, later than the configured 1 March. Carried over
        // into a row that sets no record, it would stop the erase expected there.
        store->values.clear();
        if (*c.stored) store->SetString("LastRevokedDate", c.stored);
        Revoker().HandleRevoke();
        EXPECT_EQ(clients->erases, c.erases);
    }
    // The log is not cleared between rows, so this is the total for the table: the unreadable
    // record logs once and the other rows log nothing.
    EXPECT_EQ(log->ErrorsAndExceptions().size(), 1u);
}

TEST_F(RevokerTest, NoConfiguredDateAndAFailingEraseAreHandled) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    clock->now = At("2026-04-01T00:00:00");
    // No date has been configured yet, so even a clock well past any date used here causes no
    // erase.
    Revoker().HandleRevoke();
    EXPECT_EQ(clients->erases, 0);

    configuration->value.RevokeAesKeyAfterDate = At("2026-03-01T12:00:00");
    clients->failErase = true;
    Revoker().HandleRevoke();
    EXPECT_EQ(clients->erases, 1);
    // The failed erase was attempted once and did not escape the revoker, and the date is recorded
    // all the same. With 1 April on record, a later call under the same configured date would not
    // try the erase again.
    EXPECT_EQ(store->GetString("LastRevokedDate"), "04/01/2026 00:00:00");
}

}  // namespace
}  // namespace Brask::Tezra::Online::Testing
