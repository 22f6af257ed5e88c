/*
 * Hands won bird keys to the birds controller and describes them for display and for the reward
 * dictionary. Both rewards keep just what their constructors took, and nothing here changes those
 * fields, so the keys move when Consume runs and not before. The player controller and the
 * localisation adapter are used without a check and must not be null; the visual configuration
 * provider may be.
 */
#include "rewards/screens/BirdKeyRewards.h"

#include <algorithm>

#include "player/config/GameMasterData.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerDataController.h"
#include "player/sections/rewards/config/RewardVisualConfiguration.h"
#include "rewards/classes/RewardClassSupport.h"

namespace Brask::Tezra::Rewards::Screens {

using RewardModels::RewardSource;

namespace {

// Builds the two entries both key rewards have in common; the guest key adds its identifier to the
// result.
RewardData KeyData(RewardModels::RewardType type, int32_t amount) {
    RewardData data;
    data.insert_or_assign(RewardDataKeys::RewardType, Box(Runtime::EnumToString(type)));
    data.insert_or_assign(RewardDataKeys::Amount, Box(amount));
    return data;
}

}  // namespace

BirdKeyReward::BirdKeyReward(int32_t amount, RewardSource source,
                             std::shared_ptr<Player::IPlayerDataBirdsController> playerController,
                             std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter,
                             std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger,
                             std::shared_ptr<Player::IGameDataProvider> visualConfigurationProvider)
    : m_amount(amount),
      m_source(source),
      m_playerController(std::move(playerController)),
      m_localizationAdapter(std::move(localizationAdapter)),
      m_debugLogger(std::move(debugLogger)),
      m_visualConfigurationProvider(std::move(visualConfigurationProvider)) {}

std::string BirdKeyReward::RewardName() const {
    // Any amount but 1 takes the plural key, so 0 and 5 both look up "Bird-Keys".
    return m_localizationAdapter->Get(m_amount == 1 ? "Bird-Key" : "Bird-Keys");
}

std::string BirdKeyReward::RewardDescription() const { return m_localizationAdapter->Get("BirdKey-Description"); }

RewardData BirdKeyReward::ToDictionary() const { return KeyData(RewardModels::RewardType::BirdKey, m_amount); }

std::string BirdKeyReward::GetVariantId() const {
    // The master data is fetched anew on each call and the shared pointer held, so it stays alive
    // while its configuration is read.
    std::shared_ptr<Player::GameMasterData> master =
        m_visualConfigurationProvider ? m_visualConfigurationProvider->GameMasterData() : nullptr;
    // A missing provider, missing master data or missing configuration all end in a default-built
    // configuration, whose own source list then decides the variant.
    const auto configuration = master && master->RewardVisualConfiguration
                                   ? master->RewardVisualConfiguration
                                   : std::make_shared<RewardVisualConfiguration>();
    const auto& caged = configuration->CoreBirdKeyWithCageSources;
    // The source tested is the one given at construction, not the one that Consume is later
    // handed.
    return std::find(caged.begin(), caged.end(), m_source) != caged.end() ? "key_with_cage" : "key_only";
}

void BirdKeyReward::Consume(RewardSourceInfoPtr rewardSourceInfo, std::function<void(RewardPtr, bool)> onConsume) {
    // The change type comes from the source info passed in, which must not be null here, unlike
    // the callback.
    m_playerController->GiveBirdKeys(m_amount, Classes::ChangeTypeFromSource(rewardSourceInfo->Source(), true));
    // The keys are already given when the callback runs. shared_from_this needs the reward to be
    // owned by a shared_ptr; otherwise it throws std::bad_weak_ptr after the keys were handed out.
    if (onConsume) onConsume(shared_from_this(), true);
}

ExtraBirdKeyReward::ExtraBirdKeyReward(
    int32_t amount, std::string identifier, std::shared_ptr<Player::IPlayerDataBirdsController> playerController,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter,
    std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger)
    : m_amount(amount),
      m_identifier(std::move(identifier)),
      m_playerController(std::move(playerController)),
      m_localizationAdapter(std::move(localizationAdapter)),
      m_debugLogger(std::move(debugLogger)) {}

std::string ExtraBirdKeyReward::RewardName() const {
    return m_localizationAdapter->Get(m_amount == 1 ? "ExtraBird-Key" : "ExtraBird-Keys");
}

std::string ExtraBirdKeyReward::RewardDescription() const {
    return m_localizationAdapter->Get("ExtraBirdKey-Description");
}

RewardData ExtraBirdKeyReward::ToDictionary() const {
    RewardData data = KeyData(RewardModels::RewardType::ExtraBirdKey, m_amount);
    // The identifier is written even when empty, so the entry is present for a key that fits any
    // guest bird too.
    data.insert_or_assign(RewardDataKeys::Identifier, Box(m_identifier));
    return data;
}

std::string ExtraBirdKeyReward::GetVariantId() const {
    return m_identifier.empty() ? "ExtraBirdKey" : "PrioritizedExtraBirdKey";
}

void ExtraBirdKeyReward::Consume(RewardSourceInfoPtr rewardSourceInfo, std::function<void(RewardPtr, bool)>) {
    m_playerController->GiveExtraBirdKeys(m_amount, Classes::ChangeTypeFromSource(rewardSourceInfo->Source(), true),
                                          m_identifier);
}

}  // namespace Brask::Tezra::Rewards::Screens
