/*
 * Loads the three built-in reward screens for the current orientation, finds their buttons and
 * text fields by name, and puts the screens on and off the stage. Loading ends in a callback that
 * scales the screen, adopts its parts and writes the current offer into them. Each show and close
 * goes through one pair of methods that also switches the game's input. Answers on the opt-in
 * screen leave as signals, while the result screens close here, by button or timer.
 */
#include "qmgamewrapper/adservices/RewardScreens.h"

#include "core/Numbers.h"
#include "platform/display/TextField.h"
#include "qmgamewrapper/assets/FileStorage.h"
#include "qmgamewrapper/settings/HostStage.h"
#include "qmgamewrapper/settings/IHostedGame.h"

namespace qmgamewrapper {
namespace {

// A result screen left alone closes after 10,000 ms, that is ten seconds.
constexpr std::chrono::milliseconds RESULT_TIME{10'000};

// Pairs the name of a text field with the member of the offer it shows. The names must match those
// of the parts inside the screens, or the field keeps its own text.
constexpr struct {
    const char* name;
    std::string RewardOffer::* text;
} TEXT_PARTS[] = {
    {"achievementText", &RewardOffer::videoTitle},
    {"rewardText", &RewardOffer::bonusOffer},
    {"finalRewardText", &RewardOffer::bonusConfirmation},
};

}  // namespace

RewardScreens::RewardScreens(core::EventLoop& loop, const platform::ScreenLoader& loader, const FileStorage& files,
                             const HostStage& hostStage, IHostedGame& game, AdReporter reporter)
    : _loop(loop), _hostStage(hostStage), _game(game), _reporter(reporter) {
    // Chosen once, at construction: in landscape the failure screen comes from
    // "rewardFailure-l.pak", otherwise from "rewardFailure-p.pak".
    const std::string suffix = hostStage.isLandscape() ? "-l.pak" : "-p.pak";
    if (!hostStage.isLandscape()) {
        _reporter.log("Loading:" + files.getFilePath("rewardFailure" + suffix));
    }
    load(_failure, loader, files.places("rewardFailure" + suffix), "reward failure Overlay load complete");
    load(_success, loader, files.places("rewardSuccess" + suffix), "reward successOverlay load complete");
    load(_optIn, loader, files.places("brandOptIn" + suffix), "optIn Overlay load complete");
}

// Detaches directly instead of through close, so the game gets no input call during teardown.
RewardScreens::~RewardScreens() {
    for (const auto* overlay : {&_optIn, &_success, &_failure}) {
        if (overlay->showing()) {
            overlay->screen->removeFromParent();
        }
    }
}

void RewardScreens::load(Overlay& overlay, const platform::ScreenLoader& loader,
                         std::vector<std::filesystem::path> places, const std::string& loadedLine) {
    // The captured overlay is a member of this object, so the reference holds for as long as the
    // object does.
    const auto onLoaded = [this, &overlay, loadedLine](std::shared_ptr<platform::Screen> screen) {
        _reporter.log(loadedLine);
        overlay.screen = std::move(screen);
        if (_hostStage.screensScaleThemselves()) {
            overlay.screen->setScale(_hostStage.screenScale());
            logScale(*overlay.screen);
        }
        _reporter.log("children in optInOverlay: " + std::to_string(overlay.screen->children().size()));
        searchParts(*overlay.screen, [this](const auto& part) { adoptPart(part); });
        // Must follow the search for parts: an offer set before the screen arrived was only
        // stored, and is written to the new fields here.
        writeTexts();
    };
    overlay.activity =
        loader.load(std::move(places), onLoaded, [this](const auto&) { _reporter.log("Error loading overlay"); });
}

void RewardScreens::adoptPart(const std::shared_ptr<platform::DisplayObject>& part) {
    _reporter.log("child name: " + part->name);
    if (auto field = std::dynamic_pointer_cast<platform::TextField>(part)) {
        _textParts[part->name] = std::move(field);
    }
    // Matching is by name alone, whichever of the three screens the part came from.
    if (part->name == "btn_claimReward") {
        _buttons.emplace_back(*part, "userOptIn", [this] { accepted.emit(); });
    } else if (part->name == "btn_cancel") {
        _buttons.emplace_back(*part, "userCancel", [this] { declined.emit(); });
    } else if (part->name == "btn_closeFailure") {
        _buttons.emplace_back(*part, "closeFailure", [this] { closeFailure(); });
    } else if (part->name == "btn_closeConfirmation") {
        _buttons.emplace_back(*part, "closeConfirmation", [this] { closeConfirmation(); });
    }
}

void RewardScreens::setTexts(const RewardOffer& offer) {
    _offer = offer;
    writeTexts();
}

void RewardScreens::writeTexts() const {
    for (const auto& [name, text] : TEXT_PARTS) {
        // Fields of screens that are still loading are absent and skipped; find adds no empty
        // entries to the map, as indexing would.
        if (const auto part = _textParts.find(name); part != _textParts.end()) {
            part->second->setText(_offer.*text);
        }
    }
}

bool RewardScreens::showOptIn() {
    if (_optIn.screen && !_optIn.showing()) {
        // The same screen object is shown again after a close, so each showing starts from state
        // 0.
        _optIn.screen->setState(std::size_t{0});
        show(_optIn);
    }
    // Also true when the screen was already up; it is then left as it is.
    return _optIn.showing();
}

// A result whose screen has not loaded is dropped, with no input switch and no timer. Repeating a
// result that is still up starts no second timer.
void RewardScreens::showResult(Result result) {
    auto& overlay = result == Result::Success ? _success : _failure;
    if (overlay.screen && !overlay.showing()) {
        show(overlay);
        startCloseTimer();
    }
}

void RewardScreens::show(Overlay& overlay) {
    overlay.activity = _hostStage.keepScaled(overlay.screen);
    if (_hostStage.screensScaleThemselves()) {
        logScale(*overlay.screen);
    }
    setGameInput(false);
    _hostStage.stage().addChild(overlay.screen);
}

void RewardScreens::logScale(const platform::Screen& screen) const {
    _reporter.log("RewardAdManager: Scaling overlay.  Scale:" + core::formatNumber(screen.scale().x));
}

void RewardScreens::close(Overlay& overlay) {
    // Makes closing a hidden or unloaded screen do nothing, so closeAll can go through all three,
    // and input comes back only for one that was up.
    if (overlay.showing()) {
        overlay.activity = {};
        overlay.screen->removeFromParent();
        setGameInput(true);
    }
}

void RewardScreens::closeAll() {
    // The pending closes go first, so none of them fires after everything has been closed here.
    _closeTimers.clear();
    closeOptIn();
    closeConfirmation();
    closeFailure();
}

void RewardScreens::startCloseTimer() {
    _reporter.log("RewardAdManager: Starting Close Timer");
    _closeTimers += _loop.after(RESULT_TIME, [this] {
        _reporter.log("RewardAdManager: Closing Overlays from Timer");
        closeConfirmation();
        closeFailure();
        // Sent whether or not either close found a screen up.
        setGameInput(true);
    });
}

// A game framework that is not found is only logged; the screen still shows or closes.
void RewardScreens::setGameInput(bool enabled) const {
    _reporter.log(enabled ? "RewardAdManager: resumeInput" : "RewardAdManager: stopInput");
    _reporter.log(_game.setFrameworkInput(enabled) ? "RewardAdManager: game framework input switched"
                                                   : "RewardAdManager: game framework not found");
}

}  // namespace qmgamewrapper
