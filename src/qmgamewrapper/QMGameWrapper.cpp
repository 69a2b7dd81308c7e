/*
 * Starts the host in two phases and then keeps its parts connected until it is destroyed. The
 * constructor of `Run` builds the members in the order of their declaration, puts up the loading
 * text and sets a timer; `delayedStartup` then starts the device services and promotion, makes the
 * controller, connects it and starts it last. The parts reach each other through lambdas that
 * capture `this` and look a member up when called, which lets an earlier member refer to a later
 * one. Declaration order and the order of the steps in `delayedStartup` therefore both matter.
 */
#include "qmgamewrapper/QMGameWrapper.h"

#include <chrono>
#include <optional>
#include <utility>

#include <fmt/core.h>

#include "core/Numbers.h"
#include "platform/Application.h"
#include "platform/display/TextField.h"
#include "qmgamewrapper/adservices/AdMediation.h"
#include "qmgamewrapper/controllers/MultiAppController.h"
#include "qmgamewrapper/controllers/SingleAppController.h"
#include "qmgamewrapper/device/AudioEnhancement.h"
#include "qmgamewrapper/gameservices/GameServicesManager.h"
#include "qmgamewrapper/gameservices/GameServicesStartup.h"
#include "qmgamewrapper/settings/Guard.h"
#include "qmgamewrapper/settings/SettingKeys.h"
#include "qmgamewrapper/startup/DeviceObjectStartup.h"
#include "qmgamewrapper/startup/DeviceServices.h"
#include "qmgamewrapper/startup/GameCalls.h"
#include "qmgamewrapper/startup/GameLoading.h"
#include "qmgamewrapper/startup/Promotion.h"
#include "qmgamewrapper/stores/StoreContexts.h"

namespace qmgamewrapper {

namespace {

// Counted from the end of the immediate phase, when every member of `Run` has been made.
constexpr std::chrono::milliseconds STARTUP_DELAY{1000};

/// Only a build that names the desktop as its store may ask for a window size.
void sizeDesktopWindow(const platform::Platform& platform, const ALSettings& settings) {
    const auto pixels = [&](std::string_view key, double current) {
        // Text that is no number leaves that side as it is: with a window of 640 by 480, a width
        // of "800" and a height of "tall" give 800 by 480.
        return core::parseNumber(settings.getSetting(key).value_or("")).value_or(current);
    };
    if (settings.is(keys::CONTEXT, "desktop") &&
        (settings.has(keys::WINDOW_WIDTH) || settings.has(keys::WINDOW_HEIGHT))) {
        const auto window = platform.stage.windowSize();
        platform.application.resizeMainWindow(
            {pixels(keys::WINDOW_WIDTH, window.width), pixels(keys::WINDOW_HEIGHT, window.height)});
    }
}

}  // namespace

/// One run of the host. Making its members is the immediate phase of start-up, which sets going what needs time
/// on the network; the delayed phase starts the rest and, last, the controller.
class QMGameWrapper::Run {
public:
    explicit Run(const platform::Platform& platform);
    // Hooks, callbacks and the start-up timer hold `this`, so a run must stay at one address.
    // Deleting the copy operations also rules out moves.
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    ~Run();

private:
    [[nodiscard]] AdEnvironment adEnvironment();
    /// Logs the screen's size and puts "Loading..." on it.
    [[nodiscard]] std::shared_ptr<platform::TextField> announceStartup() const;
    void delayedStartup();
    void setUpDeviceAndStage();
    void startServices();
    void createController();
    void connectController();

    const platform::Platform& _platform;
    // The members from here to `_gameServices` are initialised in this order, and each initialiser
    // may use only those above it. Moving one changes what is ready when the next is made.
    HostBasics _host;
    DeviceServices _device;
    std::shared_ptr<platform::TextField> _loadingText;
    DeviceObjectStartup _deviceObject;
    AppContext _context;
    GameLoading _game;
    Promotion _promotion;
    AdMediation _ads;
    GameServicesManager _gameServices;

    // Empty until `delayedStartup` fills it; the controller's callbacks dereference it without a
    // test.
    std::optional<GameCalls> _calls;
    std::unique_ptr<AppController> _appController;
    // Declared last, so it is destroyed first, before the members that its handlers reach into.
    core::Handles _listeners;
};

QMGameWrapper::QMGameWrapper(const platform::Platform& platform) : _run(std::make_unique<Run>(platform)) {}

// Defined here because `std::unique_ptr` needs the complete `Run` to delete it, and the header
// only declares that class.
QMGameWrapper::~QMGameWrapper() = default;

// The lambda given to `_promotion` refers to `_ads`, which is made after it, so it must not be
// called before the constructor has finished with both. An exception from a member's initialiser
// goes straight to whoever is making the `QMGameWrapper`.
QMGameWrapper::Run::Run(const platform::Platform& platform)
    : _platform(platform),
      _host(platform),
      _device(platform, _host.settings, _host.debug),
      _loadingText(announceStartup()),
      _deviceObject(platform, _host.settings, _host.debug, _device),
      _context(
          chooseContext(_host.settings, platform.build, _host.files,
                        {platform.application, platform.extensions, _device.tools, _device.gameData, _host.debug})),
      _game(platform, _host, _context),
      _promotion(platform, _host, _device, _context, _deviceObject.deviceObject(), _game.wrapper,
                 [this]() -> IRewardAdManager& { return _ads.rewardAdManager(); }),
      _ads(adEnvironment()) {
    sizeDesktopWindow(platform, _host.settings);

    _listeners += platform.loop.after(STARTUP_DELAY, [this] {
        // This runs from the event loop, where no caller of the constructor is left to catch
        // anything, so a failure is turned into a message for the application. A failure "no
        // stage" would read "The game could not be started: no stage".
        if (const auto failure = failureOf([this] { delayedStartup(); })) {
            _platform.application.fail("The game could not be started: " + *failure);
        }
    });
}

QMGameWrapper::Run::~Run() {
    // The game goes first, while all that it may call is still there, and as an event, so that its module has left
    // the process before the platform does.
    _platform.loop.dispatch([this] { _game.wrapper.shutdownGame(); });
}

// Runs inside the initialiser list, so it may read only the members made before `_ads`. The hooks
// are different: `disableAds` asks `_gameServices`, which does not exist yet at this point, so
// nothing may call that hook while `AdMediation` is being made. The designated initialisers have
// to follow the field order of `AdEnvironment`.
AdEnvironment QMGameWrapper::Run::adEnvironment() {
    return {.loop = _platform.loop,
            .log = _platform.log,
            .random = _platform.random,
            .build = _platform.build,
            .application = _platform.application,
            .http = _platform.http,
            .extensions = _platform.extensions,
            .screens = _host.screens,
            .settings = _host.settings,
            .debug = _host.debug,
            .hostStage = _host.stage,
            .game = _game.wrapper,
            .files = _host.files,
            .kova = _device.kova,
            .deviceObject = _deviceObject.deviceObject(),
            .tracking = _device.tracking,
            .platformName = _context.getPlatformName(),
            .hooks = {.raiseOverlayLocation =
                          [this](const std::string& location) {
                              _promotion.overlays.checkOverlaysWithGameLocation(location);
                          },
                      .disableAds = [this] { return _gameServices.disableAds(); },
                      .useRateBox = [this] { return _device.useRateBox(); },
                      .showEmailSignUpAd = [this] { return _promotion.retention.showEmailSignUpAd(); }}};
}

// Called from the initialiser list too, when only `_platform`, `_host` and `_device` are ready;
// using a later member here would read an object that has not been made.
std::shared_ptr<platform::TextField> QMGameWrapper::Run::announceStartup() const {
    const auto& screen = _host.stage.originalScreenRect();
    _host.debug.textDebug(fmt::format("{} x {}", screen.width, screen.height));
    _host.debug.textDebug("Orientation:" + _host.stage.orientation());
    _device.logToDevice("immediateStartup()");
    const platform::TextFormat format{.font = std::string(platform::HOST_FONT), .size = 16, .colour = 0xFFFFFF};
    return _host.mainObject->add<platform::TextField>(_platform.fonts, format, "Loading...");
}

void QMGameWrapper::Run::delayedStartup() {
    // Empties the member and takes the text off the stage in one step, so that no reference to it
    // is kept for the rest of the run.
    std::exchange(_loadingText, nullptr)->removeFromParent();
    _device.logToDevice("delayedStartup");
    setUpDeviceAndStage();
    _device.startGameData(_context.getPlatformName());

    // Both conditions must hold: a build that names a publisher but has the context "desktop"
    // still starts the overlays. The same flag is passed to `startPollChannels` below.
    const bool byPublisher = _host.settings.has(keys::PUBLISHER) && _host.settings.is(keys::CONTEXT, "googleplay");
    if (byPublisher) {
        _host.debug.textDebug("Skipping overlays, using pellmore");
    } else {
        _promotion.startOverlays();
    }
    _promotion.startQuickLaunch();
    // Binds a pointer to the overlay manager, not a copy, so a delivered message reaches the same
    // manager that the ad hooks and the controller's `resumed` signal use.
    _deviceObject.deliverMessageTo(
        std::bind_front(&OverlayManager::checkOverlaysWithGameLocation, &_promotion.overlays));

    // Must come before `createController`, whose state callback goes through `_calls`.
    _calls.emplace(_game.wrapper, _host, _device, _promotion, _ads, _gameServices);
    createController();
    connectController();
    startServices();
    _device.gameData.logStat(QMGameDataAPI::STAT_APP_STARTED);
    _device.startPollChannels(byPublisher);

    _host.debug.textDebug("Fully Initialized.");
    _device.logToDevice("Fully Initialized.");
    // Comes last so that the signals are connected and the services started before the controller
    // does anything of its own.
    _appController->start();
}

void QMGameWrapper::Run::setUpDeviceAndStage() {
    _device.startRatePrompt();
    if (const auto variables = _host.settings.getSetting(keys::VARIABLES)) {
        _host.debug.textDebug("Found var values");
        _host.config.addVariables(*variables, _host.debug);
    }
    _device.startLocalNotifications();
    _device.referral.run(_context.getPlatformName());
    _host.debug.textDebug(fmt::format("Tap to resume: {}", _context.wrapperTapToResume));
    // Sets up the stage before the controller exists, so the controller finds it ready when it
    // starts.
    _game.fitter.setUpStage();
    _platform.application.setKeepAwake(true);
}

void QMGameWrapper::Run::startServices() {
    probeAudioEnhancement(_platform.extensions, _host.debug);
    startGameServices(_gameServices,
                      {.device = _platform.extensions,
                       .settings = _host.settings,
                       .debug = _host.debug,
                       .loop = _platform.loop,
                       .stage = _platform.stage,
                       .fonts = _platform.fonts,
                       .notifyGame = [this](const std::string& message) { _game.wrapper.notifyGame(message); },
                       .showForcedAd =
                           [this](const std::string& location) {
                               _ads.interstitialAdManager().showAd(location, IInterstitialAdManager::View::Forced);
                           }});
    _promotion.startPush();
}

void QMGameWrapper::Run::createController() {
    // Filled by position, so the order must match the fields of `ControllerNeeds`. The two lambdas
    // let the controller report states and ask for the channel's more-games screen without knowing
    // `GameCalls` or `AdMediation`.
    ControllerNeeds needs{_promotion.services,
                          _platform.application,
                          _game.wrapper,
                          _device.tracking,
                          _host.log,
                          [this](const std::string& state) { _calls->reportGameState(state); },
                          [this] { return _ads.showChannelMoreGames(); }};
    // Only the value "multi" gives the controller with a picker; any other mode, such as "solo",
    // gives the single one.
    if (_host.settings.is(keys::MODE, "multi")) {
        // A local that ends with this branch, so the controller must not keep a reference to the
        // struct itself.
        const PickerNeeds picker{_platform.log,         _platform.random,    _platform.build,
                                 _platform.stores,      _host.screens,       _game.fitter,
                                 _promotion.storePages, _promotion.overlays, _device.kova.getKOVA()};
        _appController = std::make_unique<MultiAppController>(std::move(needs), picker);
    } else {
        _host.debug.textDebug("Single.");
        _appController = std::make_unique<SingleAppController>(std::move(needs));
    }
}

// Needs both `_calls` and `_appController`. Leaving the game triggers a new check of the installed
// packages, and coming back activates the overlays. The store pages and the game's own call both
// lead to `showMoreGames`, the latter with a value read from the build at each call.
void QMGameWrapper::Run::connectController() {
    _listeners += _appController->paused.connect([this] { _calls->installedPackages().checkAgain(); });
    _listeners += _appController->resumed.connect([this] { _promotion.overlays.onActivate(); });
    _listeners += _promotion.storePages.moreGamesWanted.connect([this] { _appController->showMoreGames(); });
    _listeners += _game.wrapper.calls.add("showMorePocketChangeGames", [this] {
        _appController->showMoreGames(_platform.build.get("service.secondMoreGames"));
    });
}

}  // namespace qmgamewrapper
