// The switch between the data-driven and the standard dealer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/crypto/IAesKeyStore.h"
#include "player/sections/tower_of_fortune/config/RezidEdUrereruConfiguration.h"
#include "tower_of_fortune/data_driven/configuration/TowerDataDrivenConfigurationChecker.h"

namespace Brask::Tezra::RezidEdUrereru::Configuration {
namespace {

// Counts the availability queries, so a test can see whether the checker reached the key store at
// all and not just what it answered. The cipher methods return their input unchanged.
class CountingKeyStore final : public ::Brask::Frameworks::Security::Cryptography::IAesKeyStore {
public:
    bool available = true;
    int asked = 0;

    std::vector<uint8_t> Decrypt(const std::string&, const std::vector<uint8_t>& input) override { return input; }
    std::vector<uint8_t> Encrypt(const std::string&, const std::vector<uint8_t>& input) override { return input; }
    bool RevokeKey(const std::string&) override { return false; }
    bool IsKeyStoreAvailable() override {
        ++asked;
        return available;
    }
};

// The key store is consulted only once the switch is on: with it off the expected count is 0
// whether or not the store is available, and with it on exactly 1.
TEST(TowerDataDrivenConfigurationCheckerTest, NeedsTheSwitchAndAnAvailableKeyStore) {
    struct Case {
        bool useDataDriven;
        bool keyStoreAvailable;
        bool enabled;
        int keyStoreAsked;
    };
    for (const Case& c : {Case{false, true, false, 0}, Case{false, false, false, 0}, Case{true, false, false, 1},
                          Case{true, true, true, 1}}) {
        // Fresh objects for each case, so that the count starts from 0.
        auto configuration = std::make_shared<RezidEdUrereruConfiguration>();
        configuration->UseDataDrivenCardDealer = c.useDataDriven;
        auto keyStore = std::make_shared<CountingKeyStore>();
        keyStore->available = c.keyStoreAvailable;
        TowerDataDrivenConfigurationChecker checker(configuration, keyStore);
        // The streamed flags identify the failing case, as all four run through the same line.
        EXPECT_EQ(checker.IsDataDrivenDealerEnabled(), c.enabled) << c.useDataDriven << c.keyStoreAvailable;
        EXPECT_EQ(keyStore->asked, c.keyStoreAsked) << c.useDataDriven << c.keyStoreAvailable;
    }
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru::Configuration
