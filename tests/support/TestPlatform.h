#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "core/Image.h"
#include "core/RandomSource.h"
#include "platform/Platform.h"
#include "platform/display/Stage.h"
#include "platform/io/BuildValues.h"
#include "platform/io/Stores.h"
#include "support/FakeApplication.h"
#include "support/FakeAudio.h"
#include "support/FakeExtensions.h"
#include "support/FakeFileDialogs.h"
#include "support/FakeHttp.h"
#include "support/FakeWebViews.h"
#include "support/TemporaryFolder.h"
#include "support/TestGpu.h"
#include "support/VirtualLoop.h"

namespace support {

struct TestPlatformOptions {
    core::Size windowSize{1024, 600};
    /// Empty for a new empty folder. Its "build.ini" gives the build values.
    std::filesystem::path applicationFolder;
    /// What `--storage` names; empty for a new empty folder. Two platforms on one folder are two runs of a program.
    std::filesystem::path storageFolder;
    /// For benchmarks. Otherwise frames are drawn into a tiny window, and at full size only for a screenshot.
    bool drawAtFullSize = false;
};

/// A whole platform on the virtual clock. The stage, GPU, fonts, codec, stores, modules, sockets and processes are
/// the desktop's own, and cost nothing until they are used; the rest are fakes that record.
///
/// Declare it before whatever uses it. Input is delivered as events of the loop, so an exception that escapes a
/// listener lands in `log.errors`.
class TestPlatform : public VirtualLoop {
    struct Machine;
    TemporaryFolder _temporary;

public:
    explicit TestPlatform(const TestPlatformOptions& options = {});
    explicit TestPlatform(core::Size windowSize) : TestPlatform(TestPlatformOptions{.windowSize = windowSize}) {}
    ~TestPlatform();

    [[nodiscard]] const platform::Platform& platform() const;
    [[nodiscard]] platform::Stage& stage() const { return *_stage; }
    [[nodiscard]] platform::Fonts& fonts() const { return platform().fonts; }
    [[nodiscard]] platform::ImageCodec& images() const { return platform().images; }

    /// Creates a file in the application folder.
    void package(const std::filesystem::path& name, std::string_view contents) const;
    void package(const std::filesystem::path& name, core::ByteView contents) const;

    /// Points are in the window's pixels.
    void press(core::Point point, int id = platform::PointerEvent::MOUSE_ID);
    void move(core::Point point, int id = platform::PointerEvent::MOUSE_ID);
    void release(core::Point point, int id = platform::PointerEvent::MOUSE_ID);
    void click(core::Point point);
    /// Clicks where the node's centre shows, on whichever stage it is; the click hits whatever is on top there.
    void click(const platform::DisplayObject& node);
    /// Presses each ASCII character's key and hands the text to the focused field; '\n' is Enter.
    void type(std::string_view text);
    void resizeWindow(core::Size size) { application.resizeMainWindow(size); }

    /// The window as the player sees it: the last presented GPU picture under the display tree.
    [[nodiscard]] core::Image screenshot() { return gpu.capture(); }
    void saveScreenshot(const std::filesystem::path& png);

    core::RandomSource random{1};
    const platform::Folders folders;
    platform::BuildValues build;
    platform::Stores stores;

private:
    void sendPointer(platform::Stage& target, platform::PointerEvent::Phase phase, int id, core::Point point);

    std::unique_ptr<Machine> _machine;
    std::shared_ptr<platform::Stage> _stage;

public:
    FakeApplication application;
    TestGpu gpu;
    FakeAudio audio;
    FakeFileDialogs dialogs;
    FakeHttp http;
    FakeWebViews webViews;
    FakeExtensions extensions;
};

}  // namespace support
