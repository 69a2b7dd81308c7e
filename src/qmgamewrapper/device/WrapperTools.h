#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Log.h"
#include "qmgamewrapper/device/Extension.h"
#include "qmgamewrapper/device/PackageInfo.h"
#include "qmgamewrapper/device/UniqueId.h"

namespace qmgamewrapper {

/// The host's own tools on the device. Without the extension an operation does nothing or gives a default, and so
/// does one that fails, unless it says that it throws.
class WrapperTools {
public:
    static constexpr std::string_view EXTENSION_ID = "com.corvane.wrappertools";

    WrapperTools(platform::DeviceExtensions& device, const core::Log& log, UniqueId uniqueId)
        : _extension(device, EXTENSION_ID), _log(log), _uniqueId(std::move(uniqueId)) {}

    /// The CRC-32 and the Adler-32 of the device's identity, as in "352441C2-024D0127".
    [[nodiscard]] std::string getDeviceID() const;
    /// The former name of `getDeviceID`.
    [[nodiscard]] std::string getAndroidID() const;
    /// Throws when the extension fails.
    [[nodiscard]] std::string getLocaleCountry() const;

    void logDebug(std::string_view tag, std::string_view message) const;
    void logError(std::string_view tag, std::string_view message) const;
    void makeToast(std::string_view text) const;
    void launchNabiStore(std::string_view appId) const;

    /// Nothing without the extension. These throw when it fails or answers no text.
    [[nodiscard]] std::optional<std::vector<PackageInfo>> getInstalledPackages() const;
    [[nodiscard]] std::optional<std::vector<std::string>> getInstalledPackageIDs() const;
    [[nodiscard]] std::optional<std::vector<std::string>> getInstalledPackageLabels() const;

    void initGameCircle();
    void submitGameCircleScore(std::string_view scoreboardId, int score, std::string_view userData) const;
    void showGameCircleScoreboard(std::string_view scoreboardId) const;
    void setGameCircleAchievementProgress(std::string_view achievementId, double progress) const;
    void showGameCircleAchievements() const;

    void initPocketChange(std::string_view appId) const;
    void initPocketChangeInTestMode(std::string_view appId) const;
    void showPocketChangeRewards() const;
    void showPocketChangeShop() const;

    void initChartBoost(std::string_view appId, std::string_view appSignature);
    void chartBoostShowInterstitial(std::string_view name = "") const;
    void chartBoostShowMoreApps() const;

    void initMouseEvents() const;
    /// -1 when the extension cannot say.
    [[nodiscard]] double getMouseX() const;
    [[nodiscard]] double getMouseY() const;

private:
    void traceCall(std::string_view function) const;
    void sendTraced(std::string_view function, const Extension::Arguments& arguments = {}) const;
    [[nodiscard]] double mouseCoordinate(std::string_view function) const;

    Extension _extension;
    const core::Log& _log;
    UniqueId _uniqueId;
    core::Handles _gameCircleEvents;
    core::Connection _statusEvents;
};

}  // namespace qmgamewrapper
