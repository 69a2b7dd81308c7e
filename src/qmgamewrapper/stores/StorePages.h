#pragma once

#include <string>

#include "core/Signal.h"

namespace qmgamewrapper {

class QMGameDataAPI;
class DebugLog;
class WrapperLog;
struct AppContext;

/// Opens the store's pages of other apps.
class StorePages {
public:
    StorePages(const AppContext& context, std::string applicationId, QMGameDataAPI& gameData, const DebugLog& debug,
               const WrapperLog& log)
        : _context(context), _applicationId(std::move(applicationId)), _gameData(gameData), _debug(debug), _log(log) {}

    /// By the app's direct link, else by the store's default link. A store that allows no links to other apps asks
    /// for the more-games page instead.
    void onOpenAppPurchasePage(const std::string& packageName) const;
    /// False, with a line in the log, for an app without a direct link.
    bool openDirectLink(const std::string& packageName) const;

    core::Signal<> moreGamesWanted;

private:
    void openDefaultLink(const std::string& packageName) const;

    const AppContext& _context;
    std::string _applicationId;
    QMGameDataAPI& _gameData;
    const DebugLog& _debug;
    const WrapperLog& _log;
};

}  // namespace qmgamewrapper
