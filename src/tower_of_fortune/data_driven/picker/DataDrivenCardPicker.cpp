/*
 * Chooses a card by falling through up to three stages: the pig roll, a weighted draw among the
 * reward cards, and a plain scan for a card to fall back on. A stage with nothing to offer answers
 * false or null, and PickCard moves on to the next.
 */
#include "tower_of_fortune/data_driven/picker/DataDrivenCardPicker.h"

#include <algorithm>
#include <cmath>

#include "bootstrap/commons/system/IRandom.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::RezidEdUrereru::Cards::DataDrivenCardDealer {

DataDrivenCardPicker::DataDrivenCardPicker(std::shared_ptr<Brask::Tezra::Commons::System::IRandom> random)
    : m_random(std::move(random)) {
    if (!m_random) throw Runtime::ArgumentNullException("random");
}

CardPtr DataDrivenCardPicker::PickCard(const CardList& cards, bool isRepick) {
    const CardList copy = cards;
    CardPtr picked;
    if (!isRepick && IsPigSelected(copy)) picked = PickPigCard(copy);
    else picked = PickRegularCard(copy);
    if (picked) return picked;
    // No reward card to draw: the player keeps a card still in play rather than none.
    for (const CardPtr& card : copy)
        if (card && card->IsVisible()) return card;
    return copy.empty() ? nullptr : copy.front();
}

bool DataDrivenCardPicker::IsPigSelected(const CardList& cards) {
    int32_t highest = 0;
    for (const CardPtr& card : cards)
        if (std::dynamic_pointer_cast<PigCard>(card) && card->Chance() > highest) highest = card->Chance();
    if (highest <= 0) return false;
    // One roll serves all pigs, measured against the best of them: pigs of 10 and 25 give a hit
    // for r up to 0.25.
    return m_random->NextDouble() * 100.0 <= static_cast<double>(highest);
}

CardPtr DataDrivenCardPicker::PickPigCard(const CardList& cards) {
    for (const CardPtr& card : cards)
        if (std::dynamic_pointer_cast<PigCard>(card)) return card;
    return nullptr;
}

CardPtr DataDrivenCardPicker::PickRegularCard(const CardList& cards) {
    const std::vector<std::pair<CardPtr, int32_t>> table = CalculateCardChances(cards);
    if (table.empty()) return nullptr;
    const double threshold = m_random->NextDouble() * 100.0;
    for (const auto& [card, cumulative] : table)
        if (static_cast<double>(cumulative) >= threshold) return card;
    // Shares are rounded up, so the last sum is at least 100 and a threshold below 100 is already
    // met inside the loop.
    return table.back().first;
}

std::vector<std::pair<CardPtr, int32_t>> DataDrivenCardPicker::CalculateCardChances(const CardList& cards) const {
    std::vector<CardPtr> rewardCards;
    // Leaving out chances of 0 keeps total above 0 for the division below.
    for (const CardPtr& card : cards)
        if (std::dynamic_pointer_cast<RewardCard>(card) && card->Chance() > 0) rewardCards.push_back(card);
    std::stable_sort(rewardCards.begin(), rewardCards.end(),
                     [](const CardPtr& a, const CardPtr& b) { return a->Chance() < b->Chance(); });
    double total = 0;
    for (const CardPtr& card : rewardCards) total += card->Chance();
    std::vector<std::pair<CardPtr, int32_t>> table;
    double sum = 0;
    for (const CardPtr& card : rewardCards) {
        // Chances of 30, 10 and 20 sort to 10, 20, 30 and give shares of 17, 34 and 50, so sums of
        // 17, 51 and 101; a threshold of 40 picks the card of 20. The last card bears the
        // rounding: here it gets 49 of 100 instead of 50.
        sum += std::ceil(static_cast<double>(card->Chance()) / total * 100.0);
        table.emplace_back(card, static_cast<int32_t>(sum));
    }
    return table;
}

}  // namespace Brask::Tezra::RezidEdUrereru::Cards::DataDrivenCardDealer
