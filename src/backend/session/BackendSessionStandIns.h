#pragma once
// Stand-ins for the owners of the session data that are not built yet. Each keeps the last data
// it was handed (nothing reads it) and says which subsystem replaces it. Offline, as this edition
// runs, the session never starts and none of them is reached.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/ports/pet/PetSessionData.h"
#include "backend/ports/social/SessionSocialData.h"
#include "backend/session/BackendSessionController.h"

namespace Brask::Tezra::Backend::Session::StandIns {

// Replaced by the hatchling subsystem's hatchling and food controllers.
class PetSessionData final : public Pet::IHatchlingSessionData, public Pet::IFoodController {
public:
    using Interfaces = std::tuple<Pet::IHatchlingSessionData, Pet::IFoodController>;
    void UpdatePlayerHatchling(
        const std::optional<GameServer::Common::Models::Hatchlings::PlayerHatchlingResponse>& hatchling) override {
        m_hatchling = hatchling;
    }
    void UpdatePlayerFood(int32_t food, bool) override { m_food = food; }
    void UpdateDailyFood(
        const std::optional<GameServer::Common::Http::Hatchlings::HatchlingDailyFoodResponse>& dailyFood) override {
        m_dailyFood = dailyFood;
    }
    std::optional<DailyFoodList> DailyFood() const override { return m_dailyFood; }
    std::vector<FoodEntry> GetAllFoodBySource(FoodSource source) const override {
        std::vector<FoodEntry> found;
        if (!m_dailyFood) return found;
        for (const FoodEntry& entry : m_dailyFood->Entries)
            if (entry.Source == source && !entry.Claimed) found.push_back(entry);
        return found;
    }
    std::optional<FoodEntry> GetFoodBySource(FoodSource source) const override {
        std::vector<FoodEntry> found = GetAllFoodBySource(source);
        if (found.empty()) return std::nullopt;
        return found.front();
    }

private:
    std::optional<GameServer::Common::Models::Hatchlings::PlayerHatchlingResponse> m_hatchling;
    int32_t m_food = 0;
    std::optional<GameServer::Common::Http::Hatchlings::HatchlingDailyFoodResponse> m_dailyFood;
};

// Replaced by the platform services' local-notification provider.
class ServerLocalNotifications final : public Notifications::IServerLocalNotificationProvider {
public:
    void SetServerLocalNotifications(const std::optional<std::vector<uint8_t>>& notifications) override {
        m_notifications = notifications;
    }

private:
    std::optional<std::vector<uint8_t>> m_notifications;
};

// Replaced by the competitive modes' score-tournament controller.
class ScoreTournamentFlag final : public Competitive::IScoreTournamentActionable {
public:
    void SetIsScoreTournamentActionable(bool actionable) override { m_actionable = actionable; }

private:
    bool m_actionable = false;
};

// The answer of a read whose service is not built yet: the server counts as unreachable.
template <class T>
Online::HttpResponse<T> Unavailable(const char* service) {
    Online::HttpResponse<T> response;
    Online::DetailedErrorResponse error;
    error.errorCode = Online::ErrorCode::ServerUnreachable;
    error.message = std::string(service) + " is not available yet.";
    response.Error = std::move(error);
    return response;
}

// Replaced by the hatchling subsystem's hatchling controller.
class HatchlingStatusSource final : public Pet::IHatchlingStatusSource {
public:
    Runtime::Task<Online::HttpResponse<GameServer::Common::Http::Hatchlings::HatchlingStatusResponse>>
    GetPlayerHatchlingStatusAsync(std::string) override {
        return Runtime::FromResult(
            Unavailable<GameServer::Common::Http::Hatchlings::HatchlingStatusResponse>("The hatchling service"));
    }
};

}  // namespace Brask::Tezra::Backend::Session::StandIns
