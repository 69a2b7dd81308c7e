/*
 * Sets up the advert mediation on top of simulated parts, in two phases that a test has to keep
 * apart. What is scripted before `start` is seen by the set-up itself; `start` then fills the
 * optionals, beginning with the host whose settings, debug log and game the later parts are given.
 * The short calls to the managers, the log and the messages go through those optionals, so they
 * may only be used after `start`. Results are read by taking them, which empties the record for
 * the next check.
 */
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Screen.h"
#include "qmgamewrapper/adservices/AdMediation.h"
#include "qmgamewrapper/assets/FileStorage.h"
#include "qmgamewrapper/device/DeviceSharedObject.h"
#include "qmgamewrapper/device/KOVA.h"
#include "simulator/SimulatedDevice.h"
#include "support/HostFixture.h"
#include "support/TestPlatform.h"

namespace qmgamewrapper {

using Texts = std::vector<std::string>;

/// The whole mediation on a simulated device. Script the device, the network and the hooks, then `start`.
struct AdBench : support::TestPlatform {
    explicit AdBench(core::Size windowSize = {1024, 600}) : TestPlatform(windowSize) {
        build.set("service.gameData", "http://data.test");
        // The blank and the ampersand must be escaped when this answer travels in a URL; in a
        // query it becomes `device%201%26x`.
        device.answer(KOVA::EXTENSION_ID, "getKOVA", "device 1&x");
        device.answer(KOVA::EXTENSION_ID, "getPackageName", "air.jigsaw");
    }

    void start(core::TextTable settings = {}) {
        auto& made = host.emplace(log, stage(), std::move(settings));
        kova.emplace(device);
        tracking.emplace(device, made.settings, made.debug);
        deviceObject.emplace(loop, http, stores, build, log, made.debug, DeviceSharedObject::Identity{"device"});
        ads.emplace(AdEnvironment{loop, log, random, build, application, http, device, screens, made.settings,
                                  made.debug, made.hostStage, made.game, files, *kova, &*deviceObject, *tracking,
                                  "googleplay", hooks});
        settle();
    }

    [[nodiscard]] IInterstitialAdManager& interstitials() const { return ads->interstitialAdManager(); }
    [[nodiscard]] IRewardAdManager& rewards() const { return ads->rewardAdManager(); }
    void showAd(const std::string& location = "menu") const {
        interstitials().showAd(location, IInterstitialAdManager::View::Ordinary);
    }
    [[nodiscard]] bool available(const std::string& videoType = "replace") const {
        return rewards().isRewardedVideoAvailable({.videoType = videoType});
    }
    /// Supplies an opt-in function that only notes its arguments in `optIns`.
    void supplyOptIn() {
        rewards().supplyRewardUI([this](const core::Value::List& arguments) {
            optIns.push_back(core::Value(arguments).toText());
            return core::Value();
        });
    }

    [[nodiscard]] support::RecordingDebugLog& debug() { return host->debug; }
    /// These give what has happened since they were last called.
    Texts takeMessages() { return std::exchange(host->game.messages, {}); }
    // Empties the whole debug log, so lines without the prefix are lost to later checks as well.
    // `TrackingManager: AdCalled-admob` comes back as `AdCalled-admob`.
    Texts takeTracked() {
        constexpr std::string_view PREFIX = "TrackingManager: ";
        Texts events;
        for (const auto& line : std::exchange(debug().lines(), {})) {
            if (line.starts_with(PREFIX)) {
                events.push_back(line.substr(PREFIX.size()));
            }
        }
        return events;
    }

    tools::SimulatedDevice device{loop};
    AdHooks hooks;
    Texts optIns;
    platform::ScreenLoader screens{loop, fonts(), images(), log, {1024, 600}};
    FileStorage files{folders};
    // Declared in the order in which `start` fills them; destruction runs backwards, so the
    // mediation ends before the parts it was given.
    std::optional<support::HostFixture> host;
    std::optional<KOVA> kova;
    std::optional<TrackingManager> tracking;
    std::optional<DeviceSharedObject> deviceObject;
    std::optional<AdMediation> ads;
};

}  // namespace qmgamewrapper
