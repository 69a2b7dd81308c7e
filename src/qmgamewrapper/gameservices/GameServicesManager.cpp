/*
 * Repeats each call on the services it holds, one after another, and merges the answers to the two
 * questions into one. With no service added, the calls do nothing and both questions answer false.
 * `initialize` is not passed on, because the services set themselves up when they are constructed.
 */
#include "qmgamewrapper/gameservices/GameServicesManager.h"

namespace qmgamewrapper {

void GameServicesManager::openOverlay() {
    for (const auto& service : _activeServices) {
        service->openOverlay();
    }
}

void GameServicesManager::displayScoreboard(std::string_view scoreboardId) {
    for (const auto& service : _activeServices) {
        service->displayScoreboard(scoreboardId);
    }
}

void GameServicesManager::hideScoreboard() {
    for (const auto& service : _activeServices) {
        service->hideScoreboard();
    }
}

void GameServicesManager::submitScore(std::string_view scoreboardId, double score, std::string_view extra) {
    for (const auto& service : _activeServices) {
        service->submitScore(scoreboardId, score, extra);
    }
}

void GameServicesManager::displayAchievements() {
    for (const auto& service : _activeServices) {
        service->displayAchievements();
    }
}

void GameServicesManager::grantAchievement(std::string_view achievementId) {
    for (const auto& service : _activeServices) {
        service->grantAchievement(achievementId);
    }
}

void GameServicesManager::receiveGameState(std::string_view gameState) {
    for (const auto& service : _activeServices) {
        service->receiveGameState(gameState);
    }
}

bool GameServicesManager::hasAchievement(std::string_view achievementId) {
    bool any = false;
    for (const auto& service : _activeServices) {
        // The service is called before `any` is looked at; with the operands swapped, `||` would
        // skip every service after the first yes. Answers of yes and then no give true, then false
        // || true, which stays true.
        any = service->hasAchievement(achievementId) || any;
    }
    return any;
}

bool GameServicesManager::disableAds() {
    bool any = false;
    for (const auto& service : _activeServices) {
        // Answering can have effects of its own, such as the line SessionMService logs, so a
        // service is asked even after an earlier yes.
        any = service->disableAds() || any;
    }
    return any;
}

}  // namespace qmgamewrapper
