#pragma once

#include <string>

#include "qmgamewrapper/calls/AdCalls.h"
#include "qmgamewrapper/calls/DeviceCalls.h"
#include "qmgamewrapper/calls/GameAdvertBox.h"
#include "qmgamewrapper/calls/GameServiceCalls.h"
#include "qmgamewrapper/calls/GameStateFanOut.h"
#include "qmgamewrapper/calls/InstalledPackages.h"
#include "qmgamewrapper/calls/PlainCommands.h"
#include "qmgamewrapper/calls/TestMessage.h"
#include "qmgamewrapper/calls/WebCalls.h"

namespace qmgamewrapper {

class DeviceServices;
class Promotion;
class StorePages;
struct HostBasics;

/// Every by-name call and command that the host answers, in groups by the service behind them.
class GameCalls {
public:
    /// Fills the tables of `game`. Quick launch must have been started.
    GameCalls(GameWrapper& game, HostBasics& host, DeviceServices& device, Promotion& promotion, AdMediation& ads,
              IGameServicesAPI& gameServices);

    void reportGameState(const std::string& state) const { _fanOut.reportGameState(state); }
    [[nodiscard]] InstalledPackages& installedPackages() { return _packages; }

private:
    void offerHostCalls(GameWrapper& game, const HostBasics& host, const StorePages& storePages);

    TestMessage _testMessage;
    InstalledPackages _packages;
    AdCalls _adCalls;
    GameServiceCalls _serviceCalls;
    WebCalls _webCalls;
    DeviceCalls _deviceCalls;
    GameAdvertBox _advertBox;
    PlainCommands _plainCommands;
    GameStateFanOut _fanOut;
    core::Connection _gameStart;
    core::Handles _offered;
};

}  // namespace qmgamewrapper
