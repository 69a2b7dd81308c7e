/*
 * Connects a game's advert calls to the mediation, and keeps the connections made for it in
 * `offerTo`.
 */
#pragma once

#include <string>

#include "core/Handle.h"

namespace qmgamewrapper {

class AdMediation;
class CallTable;
class DebugLog;
class GameWrapper;
class TestMessage;
class WrapperLog;

/// What a game may ask of the interstitial and rewarded adverts.
class AdCalls {
public:
    AdCalls(AdMediation& ads, const TestMessage& testMessage, const DebugLog& debug, const WrapperLog& log)
        : _ads(ads), _testMessage(testMessage), _debug(debug), _log(log) {}

    void offerTo(GameWrapper& game);
    void showAdvertisement(const std::string& location) const;

private:
    void offerRewardedVideos(CallTable& calls);

    // Held by reference like the three below, and used by handlers whenever the game calls, so all
    // four must outlive this object.
    AdMediation& _ads;
    const TestMessage& _testMessage;
    const DebugLog& _debug;
    const WrapperLog& _log;
    core::Connection _unloading;
    core::Handles _offered;
};

}  // namespace qmgamewrapper
