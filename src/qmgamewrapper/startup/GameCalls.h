#pragma once

#include <string>

#include "qmgamewrapper/loading/AdCalls.h"
#include "qmgamewrapper/loading/DeviceCalls.h"
#include "qmgamewrapper/loading/GameAdvertBox.h"
#include "qmgamewrapper/loading/GameServiceCalls.h"
#include "qmgamewrapper/loading/GameStateFanOut.h"
#include "qmgamewrapper/loading/InstalledPackages.h"
#include "qmgamewrapper/loading/PlainCommands.h"
#include "qmgamewrapper/loading/TestMessage.h"
#include "qmgamewrapper/loading/WebCalls.h"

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
};

}  // namespace qmgamewrapper
