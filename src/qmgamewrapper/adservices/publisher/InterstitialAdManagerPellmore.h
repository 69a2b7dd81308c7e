/*
 * Passes interstitial requests to the mediation extension and turns its dismissed and failed
 * events into messages for the hosted game. Showing returns no result; the outcome comes later
 * through the relayed events. Location, view, game state and backup requests have no effect here.
 */
#pragma once

#include "qmgamewrapper/adservices/AdReporter.h"
#include "qmgamewrapper/adservices/AdResults.h"
#include "qmgamewrapper/adservices/IInterstitialAdManager.h"
#include "qmgamewrapper/adservices/publisher/Pellmore.h"
#include "qmgamewrapper/settings/IHostedGame.h"

namespace qmgamewrapper {

/// Hands every interstitial straight to the publisher's mediation, which chooses the networks itself.
class InterstitialAdManagerPellmore final : public IInterstitialAdManager {
public:
    InterstitialAdManagerPellmore(Pellmore pellmore, IHostedGame& game, AdReporter reporter)
        : _pellmore(std::move(pellmore)), _game(game), _reporter(reporter) {
        _reporter.log("InterstitialAdManagerPellmore Created");
        relay(PellmoreEvent::PELLMORE_INTERSTITIAL_AD_DISMISSED, adresults::INTERSTITIAL_DISMISSED);
        relay(PellmoreEvent::PELLMORE_INTERSTITIAL_AD_FAILED, adresults::INTERSTITIAL_FAILED);
    }

    void showAd(const std::string& /*location*/, View /*view*/) override {
        _reporter.log("InterstitialAdManagerPellmore::showAd");
        _pellmore.showInterstitialAd();
    }

    void receiveGameState(const std::string& /*gameState*/) override {}
    void gameEnd() override {}
    // The empty connection means that an adapter offering itself is not kept.
    core::Connection includeAdProvider(AdNetworkBase& /*adProvider*/) override { return {}; }
    void showBackupAd() override {}

private:
    // The handler holds a view of the message, not a copy, so the text behind it must outlive the
    // listener.
    void relay(const std::string& type, std::string_view message) {
        _listeners += _pellmore.on(type, [this, message](const PellmoreEvent& event) {
            _reporter.log("InterstitialAdManagerPellmore::" + event.type);
            _game.notifyGame(message);
        });
    }

    Pellmore _pellmore;
    IHostedGame& _game;
    AdReporter _reporter;
    // Declared last and so destroyed first, before the members its handlers use.
    core::Handles _listeners;
};

}  // namespace qmgamewrapper
