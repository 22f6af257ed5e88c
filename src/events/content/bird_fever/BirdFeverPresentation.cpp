/*
 * Turns a running bird fever's birds and multiplier into popup texts and power cards. The
 * localisation factory picks a wording by the number of birds, and the labels presenter writes
 * that wording to its view. The power presenter separately picks one card container by the same
 * number and fills it. Both presenters read the multiplier from the same service when initialised,
 * so later changes show only after another Initialize. Questionable event data is mostly logged
 * and shown as well as possible, whereas missing required services throw on construction.
 */
#include "events/content/bird_fever/BirdFeverPresentation.h"

#include <algorithm>
#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/IMultiplierLocalization.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "engine/Debug.h"
#include "events/content/bird_fever/BirdFeverService.h"
#include "game/deck/birds/BirdHelpers.h"
#include "player/controller/PlayerBirdQueries.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Events::BirdFever {

namespace {

// Without an adapter the raw bird id stands in for the name, so a text still appears.
std::string BirdFeverNameOf(const BirdFeverLocalizationServices& services, const std::string& birdId) {
    return services.BirdLocalizationAdapter ? services.BirdLocalizationAdapter->GetBirdName(birdId) : birdId;
}

// Without an adapter the key itself is returned, and callers that format the result then use the
// key as their format string.
std::string BirdFeverLocalize(const BirdFeverLocalizationServices& services, const std::string& key) {
    return services.LocalizationAdapter ? services.LocalizationAdapter->Get(key) : key;
}

}  // namespace

std::string BirdFeverMultiplierText(Frameworks::Localization::IMultiplierLocalization& multipliers,
                                    int32_t multiplier) {
    // Multipliers of 1 or less skip the localiser and are written plainly, so 1 becomes "x1" and 0
    // becomes "x0".
    if (multiplier <= 1) return "x" + std::to_string(multiplier);
    return multipliers.GetMultiplierString(multiplier);
}

SingleBirdFeverLocalization::SingleBirdFeverLocalization(BirdFeverLocalizationServices services, std::string birdId)
    : m_services(std::move(services)), m_birdId(std::move(birdId)) {
    // Only the multiplier localiser is required, as it is dereferenced without a check later; the
    // other two adapters have fallbacks.
    if (!m_services.MultiplierLocalization) throw Runtime::ArgumentNullException("multiplierLocalization");
}

std::string SingleBirdFeverLocalization::GetHeader() {
    return Runtime::Format(BirdFeverLocalize(m_services, HEADER), BirdFeverNameOf(m_services, m_birdId));
}

std::string SingleBirdFeverLocalization::GetTopMessage(int32_t multiplier) {
    // The argument order is fixed by the text: the bird's name fills the first placeholder and the
    // multiplier the second.
    return Runtime::Format(BirdFeverLocalize(m_services, TOP_MESSAGE), BirdFeverNameOf(m_services, m_birdId),
                           BirdFeverMultiplierText(*m_services.MultiplierLocalization, multiplier));
}

std::string SingleBirdFeverLocalization::GetDisclaimer() {
    return Runtime::Format(BirdFeverLocalize(m_services, DISCLAIMER), BirdFeverNameOf(m_services, m_birdId));
}

MultipleBirdsFeverLocalization::MultipleBirdsFeverLocalization(
    BirdFeverLocalizationServices services, std::shared_ptr<Player::IPlayerUnlockedBirds> playerUnlockedBirds,
    std::vector<std::string> birdIds)
    : m_services(std::move(services)),
      m_playerUnlockedBirds(std::move(playerUnlockedBirds)),
      m_birdIds(std::move(birdIds)) {
    if (!m_services.MultiplierLocalization) throw Runtime::ArgumentNullException("multiplierLocalization");
    // The disclaimer asks this query about every bird, so a null is refused here and not when the
    // text is first needed.
    if (!m_playerUnlockedBirds) throw Runtime::ArgumentNullException("playerUnlockedBirds");
}

std::string MultipleBirdsFeverLocalization::GetHeader() { return BirdFeverLocalize(m_services, HEADER); }

std::string MultipleBirdsFeverLocalization::GetTopMessage(int32_t multiplier) {
    // With several birds the text names none of them, so the multiplier is the first placeholder
    // here, unlike in the single-bird text.
    return Runtime::Format(BirdFeverLocalize(m_services, TOP_MESSAGE),
                           BirdFeverMultiplierText(*m_services.MultiplierLocalization, multiplier));
}

// The wording depends on how many of the event's birds the player still lacks, asked afresh on
// each call. With birds A, B and C and only B unlocked, A and C are locked, so the two-bird text
// names A and then C.
std::string MultipleBirdsFeverLocalization::GetDisclaimer() {
    std::vector<std::string> locked;
    for (const std::string& birdId : m_birdIds)
        if (!m_playerUnlockedBirds->UnlockedBird(birdId)) locked.push_back(birdId);
    switch (locked.size()) {
        case 1:
            return Runtime::Format(BirdFeverLocalize(m_services, DISCLAIMER_1_LOCKED),
                                   BirdFeverNameOf(m_services, locked[0]));
        case 2:
            return Runtime::Format(BirdFeverLocalize(m_services, DISCLAIMER_2_LOCKED),
                                   BirdFeverNameOf(m_services, locked[0]), BirdFeverNameOf(m_services, locked[1]));
        // No bird locked and three locked share the general text, which names no bird.
        case 0:
        case 3:
            return BirdFeverLocalize(m_services, DISCLAIMER_DEFAULT);
        default:
            // There is no wording for four or more, so the general text is used and the odd count
            // is logged.
            Engine::Debug::LogError("Bird Fever cannot have more than 3 birds locked; " +
                                    std::to_string(locked.size()) + " are, the general disclaimer shows.");
            return BirdFeverLocalize(m_services, DISCLAIMER_DEFAULT);
    }
}

BirdFeverLocalizationFactory::BirdFeverLocalizationFactory(
    BirdFeverLocalizationServices services, std::shared_ptr<Player::IPlayerUnlockedBirds> playerUnlockedBirds)
    : m_services(std::move(services)), m_playerUnlockedBirds(std::move(playerUnlockedBirds)) {}

// An empty list is refused because the single-bird text below needs a first id. The unlocked-birds
// query is used only for two or more birds, so a null one makes Create throw in that case alone.
std::shared_ptr<IBirdFeverLocalization> BirdFeverLocalizationFactory::Create(const std::vector<std::string>& birdIds) {
    if (birdIds.empty()) throw Runtime::ArgumentException("List of bird ids must contain at least 1 item");
    if (birdIds.size() > 1)
        return std::make_shared<MultipleBirdsFeverLocalization>(m_services, m_playerUnlockedBirds, birdIds);
    return std::make_shared<SingleBirdFeverLocalization>(m_services, birdIds.front());
}

BirdFeverLabelsPresenter::BirdFeverLabelsPresenter(std::shared_ptr<BirdFeverService> birdFeverService,
                                                   std::shared_ptr<IBirdFeverLocalization> localization,
                                                   IBirdFeverLabelsView& view)
    : m_birdFeverService(std::move(birdFeverService)), m_localization(std::move(localization)), m_view(view) {
    if (!m_birdFeverService) throw Runtime::ArgumentNullException("birdFeverService");
    if (!m_localization) throw Runtime::ArgumentNullException("localization");
}

// The multiplier is read once, so the check and the top message work with the same value.
void BirdFeverLabelsPresenter::Initialize() {
    const int32_t multiplier = m_birdFeverService->GetBirdMultiplier();
    // A multiplier that boosts nothing is logged but does not stop the popup; its labels are still
    // filled.
    if (multiplier <= 1)
        Engine::Debug::LogError("Multiplier must be greater than 1. Was " + std::to_string(multiplier) +
                                "; the bird fever shows it as x" + std::to_string(multiplier) + ".");
    m_view.SetHeader(m_localization->GetHeader());
    m_view.SetTopMessage(m_localization->GetTopMessage(multiplier));
    m_view.SetDisclaimer(m_localization->GetDisclaimer());
}

BirdFeverPowerPresenter::BirdFeverPowerPresenter(
    std::shared_ptr<BirdFeverService> birdFeverService,
    std::shared_ptr<Flock::ITotalFlockPowerCalculator> flockPowerCalculator,
    std::shared_ptr<Player::IPlayerUnlockedBirds> playerUnlockedBirds, const IBirdFeverConfig& birdFeverConfig,
    std::vector<IBirdsContainerView*> containers)
    : m_birdFeverService(std::move(birdFeverService)),
      m_flockPowerCalculator(std::move(flockPowerCalculator)),
      m_playerUnlockedBirds(std::move(playerUnlockedBirds)),
      m_birdFeverConfig(birdFeverConfig),
      m_containers(std::move(containers)) {
    if (!m_birdFeverService) throw Runtime::ArgumentNullException("birdFeverService");
    if (!m_flockPowerCalculator) throw Runtime::ArgumentNullException("flockPowerCalculator");
    if (!m_playerUnlockedBirds) throw Runtime::ArgumentNullException("playerUnlockedBirds");
}

// Shows one container at most. The container at position n - 1 is meant for n birds, so two birds
// use the second one.
void BirdFeverPowerPresenter::Initialize() {
    const std::vector<std::string> birdIds = m_birdFeverService->GetBirdIds();
    const int32_t multiplier = m_birdFeverService->GetBirdMultiplier();
    // All are hidden first, so a container left visible by an earlier call cannot stay beside the
    // new one; null entries are allowed.
    for (IBirdsContainerView* container : m_containers)
        if (container != nullptr) container->SetVisibility(false);
    // This return also protects the subtractions below: the sizes are unsigned, and 0 - 1 would
    // wrap to a huge index.
    if (m_containers.empty() || birdIds.empty()) {
        Engine::Debug::LogError("The bird fever has " + std::to_string(birdIds.size()) + " birds and " +
                                std::to_string(m_containers.size()) + " containers; no power card shows.");
        return;
    }
    const size_t wanted = birdIds.size() - 1;
    // More birds than containers fall back to the last one: with four birds and three containers,
    // wanted is 3 and index becomes 2.
    const size_t index = std::min(wanted, m_containers.size() - 1);
    IBirdsContainerView* container = m_containers[index];
    // A null in the chosen position shows nothing, as the other containers are already hidden.
    if (container == nullptr) return;
    container->SetVisibility(true);
    // A negative capacity becomes 0 before the cast, which would otherwise turn it into an
    // enormous card count.
    const auto cards = static_cast<size_t>(std::max(0, container->Capacity()));
    // Catches both shortages, too few containers and too few cards in the chosen one; the cards
    // that do fit are still filled.
    if (index != wanted || cards < birdIds.size())
        Engine::Debug::LogError("The bird fever names " + std::to_string(birdIds.size()) +
                                " birds; the largest container shows the first " +
                                std::to_string(std::min(cards, birdIds.size())) + ".");

    for (size_t i = 0; i < birdIds.size() && i < cards; ++i) {
        const std::string& birdId = birdIds[i];
        const auto card = static_cast<int32_t>(i);
        if (m_playerUnlockedBirds->UnlockedBird(birdId)) {
            // The calculator's result is taken as already boosted, so the normal power is found by
            // dividing. With a multiplier of 3, 300 gives 100 and 3; integer division drops any
            // remainder, so 301 gives 100 too.
            const int32_t boosted = m_flockPowerCalculator->Calculate(birdId);
            // A multiplier that does not multiply leaves the power as it is.
            const int32_t normal = multiplier > 1 ? boosted / multiplier : boosted;
            container->SetPower(card, normal, boosted);
        } else {
            // A locked bird has no power to look up, so the card shows 1 growing to the
            // multiplier, such as 1 and 3.
            container->SetPower(card, 1, multiplier > 1 ? multiplier : 1);
            container->SetBirdSpriteDisabled(card);
        }
        const auto& textures = m_birdFeverConfig.Textures();
        // The first entry with the bird's id wins, should the configuration hold several.
        auto texture = std::find_if(textures.begin(), textures.end(),
                                    [&](const BirdFeverTexture& entry) { return entry.BirdId == birdId; });
        if (texture == textures.end()) {
            Engine::Debug::LogError("Could not find texture for multi-bird-fever event " + birdId);
            // The texture is cleared on purpose, so the card does not keep a picture from an
            // earlier bird.
            container->SetTexture(card, nullptr);
        } else {
            container->SetTexture(card, texture->Texture);
        }
    }
}

BirdFeverLabelsPresenterFactory::BirdFeverLabelsPresenterFactory(
    std::shared_ptr<BirdFeverService> birdFeverService, BirdFeverLocalizationServices localization,
    std::shared_ptr<Player::IPlayerUnlockedBirds> playerUnlockedBirds)
    : m_birdFeverService(std::move(birdFeverService)),
      m_localizations(std::move(localization), std::move(playerUnlockedBirds)) {}

std::unique_ptr<BirdFeverLabelsPresenter> BirdFeverLabelsPresenterFactory::Create(
    IBirdFeverLabelsView& view, const std::vector<std::string>& birdIds) {
    // The wording is chosen from the ids passed in, while the multiplier comes from the service,
    // so the caller should pass the ids of that same event.
    return std::make_unique<BirdFeverLabelsPresenter>(m_birdFeverService, m_localizations.Create(birdIds), view);
}

BirdFeverPowerPresenterFactory::BirdFeverPowerPresenterFactory(
    std::shared_ptr<BirdFeverService> birdFeverService,
    std::shared_ptr<Flock::IFlockPowerCalculatorFactory> flockPowerCalculators,
    std::shared_ptr<Player::IPlayerUnlockedBirds> playerUnlockedBirds)
    : m_birdFeverService(std::move(birdFeverService)),
      m_flockPowerCalculators(std::move(flockPowerCalculators)),
      m_playerUnlockedBirds(std::move(playerUnlockedBirds)) {
    // Checked here because Create calls through it; the other two services are checked by the
    // presenter's constructor.
    if (!m_flockPowerCalculators) throw Runtime::ArgumentNullException("flockPowerCalculators");
}

std::unique_ptr<BirdFeverPowerPresenter> BirdFeverPowerPresenterFactory::Create(
    const IBirdFeverConfig& config, std::vector<IBirdsContainerView*> containers) {
    // Each presenter gets a newly requested calculator, and none is kept in the factory.
    return std::make_unique<BirdFeverPowerPresenter>(m_birdFeverService,
                                                     m_flockPowerCalculators->CreateTotalFlockPowerCalculator(),
                                                     m_playerUnlockedBirds, config, std::move(containers));
}

}  // namespace Brask::Tezra::Events::BirdFever
