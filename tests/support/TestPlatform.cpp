/*
 * Joins the desktop's classes for fonts, images, modules, network and processes with the test
 * platform's own members into one `Platform`. The constructor first puts the folders in place,
 * then makes the parts, and fills in the `Platform` last. From then on a test packages files and
 * plays the user: pointer events go to a stage through the loop, and typing goes through the
 * application's keys and the stage's text input.
 */
#include "support/TestPlatform.h"

#include <cctype>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "desktop/net/UvNetwork.h"
#include "desktop/paint/PangoFonts.h"
#include "desktop/paint/SdlImageCodec.h"
#include "desktop/system/SharedLibraryLoader.h"
#include "desktop/system/UvProcesses.h"
#include "platform/PictureBudget.h"

namespace support {
namespace {

using Phase = platform::PointerEvent::Phase;

// Files and stores share this root. By default it lies in the temporary folder and goes with it; a
// folder named in the options stays, so a later platform can find what an earlier one stored
// there.
std::filesystem::path storageRoot(const TestPlatformOptions& options, const TemporaryFolder& temporary) {
    return options.storageFolder.empty() ? temporary / "storage" : options.storageFolder;
}

platform::Folders makeFolders(const TestPlatformOptions& options, const TemporaryFolder& temporary) {
    platform::Folders folders{options.applicationFolder.empty() ? temporary / "app" : options.applicationFolder,
                              storageRoot(options, temporary) / "files", temporary / "documents"};
    // An existing folder is no error here, so the options may name folders that already hold
    // files.
    for (const auto& folder : {folders.application, folders.storage, folders.documents}) {
        std::filesystem::create_directories(folder);
    }
    return folders;
}

void writeFile(const std::filesystem::path& path, std::string_view contents) {
    // A bare name such as "shot.png" has an empty parent path; made absolute, it gets the current
    // folder as its parent instead.
    std::filesystem::create_directories(std::filesystem::absolute(path).parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

}  // namespace

// Members are made in this order and destroyed in reverse: the codec needs the picture budget, the
// network and the processes need the loop, and the platform, which is handed several of them,
// comes last and goes first.
struct TestPlatform::Machine {
    Machine(core::EventLoop& loop, const core::Log& log) : pictures(log), uv(loop) {}

    desktop::PangoFonts fonts;
    platform::PictureBudget pictures;
    desktop::SdlImageCodec images{pictures};
    desktop::SharedLibraryLoader modules;
    desktop::UvLoop uv;
    desktop::UvNetwork network{uv};
    desktop::UvProcesses processes{uv};
    std::optional<platform::Platform> platform;
};

TestPlatform::TestPlatform(const TestPlatformOptions& options)
    : folders(makeFolders(options, _temporary)),
      build(platform::BuildValues::load(folders.application)),
      stores(storageRoot(options, _temporary) / "stores", log),
      _machine(std::make_unique<Machine>(loop, log)),
      _stage(std::make_shared<platform::Stage>(options.windowSize)),
      application(loop, *_stage),
      gpu(loop, *_stage, _machine->fonts, options.drawAtFullSize),
      dialogs(loop),
      http(loop),
      webViews(loop) {
    auto& machine = *_machine;
    // Filled in only here because it takes the GPU, the dialogs and other members that are made
    // after the machine, while the GPU in turn needs the machine's fonts.
    machine.platform.emplace(platform::Platform{loop, log, random, folders, build, application, *_stage, gpu,
                                                machine.fonts, machine.images, audio, stores, machine.modules, dialogs,
                                                http, machine.network, machine.processes, webViews, extensions});
}

// The nodes, and then what was retired, go while the rest of the platform is still there.
TestPlatform::~TestPlatform() {
    loop.dispatch([this] { _stage->removeChildren(); });
}

const platform::Platform& TestPlatform::platform() const {
    return *_machine->platform;
}

void TestPlatform::package(const std::filesystem::path& name, std::string_view contents) const {
    writeFile(folders.application / name, contents);
}

void TestPlatform::package(const std::filesystem::path& name, core::ByteView contents) const {
    package(name, core::asText(contents));
}

void TestPlatform::press(core::Point point, int id) {
    sendPointer(*_stage, Phase::Down, id, point);
}

void TestPlatform::move(core::Point point, int id) {
    sendPointer(*_stage, Phase::Move, id, point);
}

void TestPlatform::release(core::Point point, int id) {
    sendPointer(*_stage, Phase::Up, id, point);
}

void TestPlatform::click(core::Point point) {
    move(point);
    press(point);
    release(point);
}

void TestPlatform::click(const platform::DisplayObject& node) {
    if (!node.stage()) {
        throw std::logic_error("The node to click is not on a stage: " + node.name);
    }
    // The node may be on another stage than the platform's own, so the events go to the one that
    // holds it.
    const auto target = std::static_pointer_cast<platform::Stage>(node.stage()->shared_from_this());
    // The centre is taken in the node's own coordinates, then carried to the stage and on to the
    // view. Bounds from (0, 0) to (100, 40) give (50, 20), which a node placed at (10, 10) without
    // scaling turns into (60, 30) on the stage.
    const auto point = node.transformToStage().then(target->viewTransform()).apply(node.contentBounds().centre());
    for (const auto phase : {Phase::Move, Phase::Down, Phase::Up}) {
        sendPointer(*target, phase, platform::PointerEvent::MOUSE_ID, point);
    }
}

void TestPlatform::type(std::string_view text) {
    // Each byte is typed as one character, so the text has to be ASCII.
    for (const unsigned char character : text) {
        // A line break is the Enter key alone; no text is sent for it.
        if (character == '\n') {
            application.pressKey(platform::keys::ENTER, U'\r');
            continue;
        }
        // Letters go by the key code of their capital: 'a' is pressed as key 65 with character 97.
        // Punctuation has key code 0 and is known by its character alone.
        application.pressKey(std::isalnum(character) != 0 || character == ' ' ? std::toupper(character) : 0, character);
        loop.dispatch([&] { _stage->sendText(std::string(1, static_cast<char>(character))); });
    }
}

void TestPlatform::saveScreenshot(const std::filesystem::path& png) {
    writeFile(png, core::asText(images().encodePng(screenshot())));
}

void TestPlatform::sendPointer(platform::Stage& target, Phase phase, int id, core::Point point) {
    loop.dispatch([&] { target.sendPointer(phase, id, point); });
}

}  // namespace support
