#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host_support/PuppetGame.h"
#include "qmgamewrapper/QMGameWrapper.h"
#include "simulator/SimulatedDevice.h"
#include "support/TestPlatform.h"

namespace support {

/// The whole host on a test platform and a simulated device, with the puppet module as its packaged game. Its
/// services have addresses on "http://services", where nothing answers until the test says so.
class TestHost : public TestPlatform {
public:
    using Lines = std::vector<std::string>;

    static constexpr const char* APPLICATION_ID = "com.quillmoor.test";

    /// Unless `settings` say otherwise there is no splash, and the debug log goes to the device.
    explicit TestHost(core::TextTable settings = {}, const TestPlatformOptions& options = {});

    /// The immediate phase alone.
    void launch();
    /// Both phases, and whatever follows at once: for one game without a splash, the handshake.
    void start();
    /// The same and the picker's wait.
    void startPicker();

    void packageLink(const std::string& name, const std::filesystem::path& file) const;
    void packageScreen(const std::string& name, std::string_view xml) const;
    /// Puts the real game, and these further files of the picker edition, in place of the puppet.
    void packageRealGame(std::initializer_list<const char*> furtherFiles = {}) const;
    /// Creates a file in application storage.
    std::filesystem::path download(const std::string& name, core::ByteView contents) const;

    /// The first node of that name on the stage, or null.
    [[nodiscard]] std::shared_ptr<platform::DisplayObject> find(std::string_view name) const;
    void clickOn(std::string_view name);
    /// For the real game, at 1024 by 600: clicks, and runs the frames that the next page or the cutting takes.
    void tap(core::Point point);
    /// From the real game's main menu to the board of its first picture.
    void startFirstPuzzle();
    /// Each statistic so far, as "6" or "6 data".
    [[nodiscard]] Lines stats() const;
    /// How many modules the process holds.
    [[nodiscard]] static int modulesLoaded();

    tools::SimulatedDevice device{loop};
    PuppetGame game{loop, device};
    /// What has reached the device log.
    RecordingLog debug;

private:
    core::Connection _deviceLog;
    std::optional<qmgamewrapper::QMGameWrapper> _host;
};

}  // namespace support
