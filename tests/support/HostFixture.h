#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "qmgamewrapper/settings/ALSettings.h"
#include "qmgamewrapper/settings/DebugLog.h"
#include "qmgamewrapper/settings/GameConfig.h"
#include "qmgamewrapper/settings/HostStage.h"
#include "qmgamewrapper/settings/IHostedGame.h"
#include "qmgamewrapper/settings/WrapperLog.h"
#include "qmgamewrapper/stores/AppContext.h"
#include "support/VirtualLoop.h"

// Header only, so that just the suites that link the host depend on it.
namespace support {

/// A debug log that keeps its lines.
class RecordingDebugLog final : public qmgamewrapper::DebugLog {
public:
    explicit RecordingDebugLog(const core::Log& log) : DebugLog(log, "logcat") {}

    /// How many lines contain `part`.
    [[nodiscard]] int count(std::string_view part) const { return _kept.count(part); }
    [[nodiscard]] bool has(std::string_view part) const { return _kept.has(part); }
    [[nodiscard]] std::vector<std::string>& lines() { return _kept.lines; }

private:
    RecordingLog _kept;
    core::Connection _recording = deviceLine.connect([this](std::string_view line) { _kept.trace(line); });
};

class RecordingGame final : public qmgamewrapper::IHostedGame {
public:
    void notifyGame(std::string_view message) override {
        messages.emplace_back(message);
        if (heard) {
            heard();
        }
    }
    bool setFrameworkInput(bool enabled) override {
        inputEnabled = enabled;
        return true;
    }

    std::vector<std::string> messages;
    /// Runs as each message arrives.
    std::function<void()> heard;
    bool inputEnabled = true;
};

class RecordingURLHandler final : public qmgamewrapper::IURLHandler {
public:
    void handleURL(const qmgamewrapper::SimpleURL& url) override { links.push_back(url.toString()); }

    std::vector<std::string> links;
};

/// What nearly every part of the host is handed, for a build with the given settings.
struct HostFixture {
    static constexpr const char* APPLICATION_ID = "com.quillmoor.jigsaw";

    HostFixture(const core::Log& log, platform::Stage& stage, core::TextTable table = {})
        : settings(std::move(table)), debug(log), wrapperLog(log), hostStage(stage, settings) {
        settings.applicationId = APPLICATION_ID;
    }

    qmgamewrapper::ALSettings settings;
    qmgamewrapper::GameConfig config;
    RecordingDebugLog debug;
    qmgamewrapper::WrapperLog wrapperLog;
    qmgamewrapper::HostStage hostStage;
    RecordingGame game;
    std::shared_ptr<RecordingURLHandler> urlHandler = std::make_shared<RecordingURLHandler>();
    qmgamewrapper::AppContext context{.platform = qmgamewrapper::PlatformType::GOOGLEPLAY, .urlHandler = urlHandler};
};

}  // namespace support
