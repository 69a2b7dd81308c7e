#pragma once

#include <string>

#include "core/Handle.h"

namespace qmgamewrapper {

class AdNetworkBase;

/// Full-screen adverts, whichever mediation serves them.
class IInterstitialAdManager {
public:
    /// A forced view overrides the game services' wish for no adverts, and no other veto.
    enum class View { Ordinary, Forced };

    virtual ~IInterstitialAdManager() = default;

    virtual void showAd(const std::string& location, View view) = 0;
    virtual void receiveGameState(const std::string& gameState) = 0;
    /// Comes before `receiveGameState` of "game_end".
    virtual void gameEnd() = 0;

    /// For adapters. The registration lasts as long as the handle.
    [[nodiscard]] virtual core::Connection includeAdProvider(AdNetworkBase& adProvider) = 0;
    /// For adapters: the advert that was asked for cannot be shown. May come from inside the adapter's `showAd`.
    virtual void showBackupAd() = 0;
};

}  // namespace qmgamewrapper
