/*
 * Wraps the device extension's assorted functions: ids, installed packages, logging, scoreboards,
 * rewards, interstitials and mouse position. Most calls go out through send, so they do nothing
 * where the extension is missing. The package and locale queries use the strict call after a
 * presence check, so a failure inside the extension throws there. Listeners are connected before
 * the matching init call, because events may arrive during it, and they log through the same
 * extension.
 */
#include "qmgamewrapper/device/WrapperTools.h"

#include <fmt/core.h>

#include "core/Text.h"
#include "qmgamewrapper/device/Checksums.h"

namespace qmgamewrapper {
namespace {

using Kind = core::Value::Kind;

// Skips rows too short to hold a package, among them the empty piece that a final line break can
// leave.
constexpr std::size_t SHORTEST_PACKAGE_ROW = 10;

constexpr struct {
    const char* code;
    const char* logText;
} GAME_CIRCLE_EVENTS[] = {
    {"qmGameCircleInitError", "GameCircle Init Error Event: "},
    {"qmGameCircleReady", "GameCircle Ready Event: "},
    {"qmScoreSubmitError", "GameCircle Score Submit Error Event: "},
    {"qmScoreSubmit", "GameCircle Score Submit Event: "},
};

}  // namespace

std::string WrapperTools::getDeviceID() const {
    const auto answer = _extension.tryCall("getAndroidID");
    // The fallback id is worked out only when the extension gives no text; it may read or write a
    // file, and may throw.
    const auto source = answer && answer->is(Kind::Text) ? answer->asText() : _uniqueId.get();
    CRC32 crc;
    crc.writeString(source);
    // Two checksums of the same text, each padded to eight hexadecimal digits, so a CRC of 1A2B
    // prints as 00001A2B. The result has 17 characters whatever the length of the source.
    return fmt::format("{:08X}-{:08X}", crc.getValue(), Adler::stringChecksum(source));
}

std::string WrapperTools::getAndroidID() const {
    _log.trace("getAndroidID has been deprecated, please use getDeviceID instead.");
    return getDeviceID();
}

std::string WrapperTools::getLocaleCountry() const {
    // The presence check spares a device without the extension the exception that call would
    // throw.
    const auto answer = _extension.present() ? _extension.call("getLocaleCountry") : core::Value();
    return answer.is(Kind::Text) ? answer.asText() : "";
}

void WrapperTools::logDebug(std::string_view tag, std::string_view message) const {
    _extension.send("logDebug", {tag, message});
}

void WrapperTools::logError(std::string_view tag, std::string_view message) const {
    _extension.send("logError", {tag, message});
}

void WrapperTools::makeToast(std::string_view text) const {
    _extension.send("makeToast", {text});
}

void WrapperTools::launchNabiStore(std::string_view appId) const {
    _extension.send("launchNabiStore", {appId});
}

std::optional<std::vector<PackageInfo>> WrapperTools::getInstalledPackages() const {
    // Nothing means that the extension is missing; an extension that lists no usable rows gives an
    // empty vector instead. The id and label lists below keep that distinction.
    if (!_extension.present()) {
        return std::nullopt;
    }
    std::vector<PackageInfo> packages;
    for (const auto& row : core::split(_extension.call("getInstalledPackages").asText(), '\n')) {
        if (row.size() >= SHORTEST_PACKAGE_ROW) {
            packages.push_back(PackageInfo::parseFromTabbedRow(row));
        }
    }
    return packages;
}

std::optional<std::vector<std::string>> WrapperTools::getInstalledPackageIDs() const {
    const auto packages = getInstalledPackages();
    if (!packages) {
        return std::nullopt;
    }
    std::vector<std::string> ids;
    for (const auto& package : *packages) {
        ids.push_back(package.packageId);
    }
    return ids;
}

std::optional<std::vector<std::string>> WrapperTools::getInstalledPackageLabels() const {
    const auto packages = getInstalledPackages();
    if (!packages) {
        return std::nullopt;
    }
    std::vector<std::string> labels;
    for (const auto& package : *packages) {
        // Packages without a label are left out, so this list can be shorter than the list of ids
        // and the two must not be matched by position.
        if (package.label && !package.label->empty()) {
            labels.push_back(*package.label);
        }
    }
    return labels;
}

void WrapperTools::initGameCircle() {
    // Handles from an earlier call are dropped first, so calling this again does not pile them up.
    _gameCircleEvents.clear();
    for (const auto& event : GAME_CIRCLE_EVENTS) {
        // The table row is captured by value, but this by address, so the object must not move
        // while the handles are active.
        _gameCircleEvents += _extension.on(event.code, [this, event](const core::Value& data) {
            logDebug("WrapperToolsLib", event.logText + data.toText());
        });
    }
    _extension.send("initGameCircle");
}

void WrapperTools::submitGameCircleScore(std::string_view scoreboardId, int score, std::string_view userData) const {
    _extension.send("submitGameCircleScore", {scoreboardId, score, userData});
}

void WrapperTools::showGameCircleScoreboard(std::string_view scoreboardId) const {
    sendTraced("showGameCircleScoreboard", {scoreboardId});
}

void WrapperTools::setGameCircleAchievementProgress(std::string_view achievementId, double progress) const {
    sendTraced("setGameCircleAchievementProgress", {achievementId, progress});
}

void WrapperTools::showGameCircleAchievements() const {
    sendTraced("showGameCircleAchievements");
}

void WrapperTools::initPocketChange(std::string_view appId) const {
    sendTraced("initPocketChange", {appId});
}

void WrapperTools::initPocketChangeInTestMode(std::string_view appId) const {
    sendTraced("initPocketChangeInTestMode", {appId});
}

void WrapperTools::showPocketChangeRewards() const {
    sendTraced("showPocketChangeRewards");
}

void WrapperTools::showPocketChangeShop() const {
    sendTraced("showPocketChangeShop");
}

void WrapperTools::initChartBoost(std::string_view appId, std::string_view appSignature) {
    // Assigning replaces the handle of an earlier call. This listener hears every event of the
    // extension, whatever its code, and logs the code without the data.
    _statusEvents = _extension.onAny([this](const platform::ExtensionEvent& event) { logDebug("EVENT", event.code); });
    sendTraced("initChartBoost", {appId, appSignature});
}

void WrapperTools::chartBoostShowInterstitial(std::string_view name) const {
    constexpr std::string_view FUNCTION = "chartBoostShowInterstitial";
    traceCall(FUNCTION);
    logDebug("WrapperTools", FUNCTION);
    // An empty name is sent as no argument at all, not as an empty text. The steps of sendTraced
    // are spelled out here because the result of send is needed for the error message.
    if (!_extension.send(FUNCTION, name.empty() ? Extension::Arguments{} : Extension::Arguments{name})) {
        logDebug("WrapperTools", "chartBoostShowInterstitial Error");
    }
}

void WrapperTools::chartBoostShowMoreApps() const {
    sendTraced("chartBoostShowMoreApps");
}

void WrapperTools::initMouseEvents() const {
    _extension.send("initMouseEvents");
}

double WrapperTools::getMouseX() const {
    return mouseCoordinate("getMouseX");
}

double WrapperTools::getMouseY() const {
    return mouseCoordinate("getMouseY");
}

void WrapperTools::traceCall(std::string_view function) const {
    // Silent without the extension, so the trace does not list calls that go nowhere.
    if (_extension.present()) {
        _log.trace(fmt::format("[WrapperTools] Call {}", function));
    }
}

void WrapperTools::sendTraced(std::string_view function, const Extension::Arguments& arguments) const {
    // Traced before sending, so a call that fails still leaves its line in the log.
    traceCall(function);
    _extension.send(function, arguments);
}

double WrapperTools::mouseCoordinate(std::string_view function) const {
    const auto answer = _extension.tryCall(function);
    if (!answer) {
        // A missing or failing extension gives -1, while an answer that is not a number gives 0,
        // so the two cases can be told apart.
        return -1;
    }
    return answer->is(Kind::Number) ? answer->asNumber() : 0;
}

}  // namespace qmgamewrapper
