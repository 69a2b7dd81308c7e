/*
 * Puts an edition together on fake parts and lets the soak tests look into the running game. The
 * constructor points the edition's addresses at the local services, loads the device's script and
 * starts the host last. The module loader is wrapped so that the root a module creates is noted in
 * the loader's game pointer, and game, menu, page and puzzle all start from that pointer.
 */
#include "soak/EditionRun.h"

#include <limits>

#include "desktop/system/PackageDescription.h"
#include "platform/io/Files.h"
#include "soak/Soak.h"
#include "system_support/RunningGame.h"

namespace soak {
namespace {

// Passes everything on as it is except the module loader. The values go by position, so their
// order must match the platform's own.
platform::Platform withModules(const platform::Platform& p, platform::ModuleLoader& modules) {
    return {p.loop, p.log,     p.random,    p.folders,  p.build,     p.application, p.stage,
            p.gpu,  p.fonts,   p.images,    p.audio,    p.stores,    modules,       p.dialogs,
            p.http, p.network, p.processes, p.webViews, p.extensions};
}

auto packageOf(std::string_view edition) {
    return desktop::PackageDescription::load(support::editionFolder(edition));
}

}  // namespace

class EditionRun::WatchingLoader::Library final : public platform::ModuleLibrary {
public:
    Library(std::unique_ptr<ModuleLibrary> real, jigsaw::JigsawGamePlayer*& game)
        : _real(std::move(real)), _game(game) {}
    // Clears the pointer only if it still shows this library's root. Another library may have set
    // its own since, and that one must stay.
    ~Library() override { _game = _game == _made ? nullptr : _game; }

    [[nodiscard]] std::unique_ptr<platform::ModuleRoot> createRoot(const platform::Platform& platform) const override {
        auto root = _real->createRoot(platform);
        // The cast is to a reference, so a root of another class throws instead of passing for no
        // game.
        _game = _made = &dynamic_cast<jigsaw::JigsawGamePlayer&>(*root);
        return root;
    }

private:
    std::unique_ptr<ModuleLibrary> _real;
    jigsaw::JigsawGamePlayer*& _game;
    mutable jigsaw::JigsawGamePlayer* _made = nullptr;
};

std::unique_ptr<platform::ModuleLibrary> EditionRun::WatchingLoader::load(core::ByteView code) {
    return std::make_unique<Library>(real.load(code), game);
}

EditionRun::EditionRun(std::string_view edition, const std::filesystem::path& storage, Dice& dice)
    : firstWindow(packageOf(edition).size),
      smallestWindow(packageOf(edition).minimumSize),
      machine(
          {.windowSize = firstWindow, .applicationFolder = support::editionFolder(edition), .storageFolder = storage}),
      _http(machine.loop, dice),
      _platform(withModules(machine.platform(), _modules)) {
    const auto& folder = machine.folders.application;
    _services.serveFolder(folder / "services");
    // The host must not exist yet when these values and the forwarding below are set, or it could
    // start with the edition's own.
    for (const auto& [key, address] : _services.addresses()) {
        machine.build.set(key, address);
    }
    _device.load(platform::readTextFile(folder / machine.build.get("device.script")).value());
    machine.extensions.forwardTo = &_device;
    machine.http.forwardTo = &_http;
    // The program's own chance is seeded from the dice too, so that one seed replays both the
    // player and the game.
    machine.random = core::RandomSource(dice.below(std::numeric_limits<int>::max()));
    _host.emplace(_platform);
}

EditionRun::~EditionRun() {
    // Exits and settles while the host and all the fakes still exist. The members are destroyed
    // only after this.
    machine.application.exit();
    machine.settle();
}

const jigsaw::PhotoshopMenuSystemScene* EditionRun::menu() const {
    return game() ? game()->actions().menuSystem().get() : nullptr;
}

std::string EditionRun::page() const {
    return menu() ? menu()->currentMenu() : "";
}

const jigsaw::JigsawGameScene* EditionRun::puzzle() const {
    const auto* scene = game() ? jigsaw::JigsawGameScene::currentGame(*game()) : nullptr;
    // A scene that gives no save does not count as a puzzle, so callers may take the value of
    // save() without asking first.
    return scene && scene->save() ? scene : nullptr;
}

void EditionRun::requireNoErrors() {
    // The message is built before require is entered, so front() must be kept from an empty list
    // here.
    require(machine.log.errors.empty(), machine.log.errors.empty() ? "" : "Logged: " + machine.log.errors.front());
    require(!machine.application.failure, machine.application.failure.value_or(""));
    machine.log.lines.clear();
    machine.http.requests.clear();
    machine.audio.played.clear();
    machine.application.links.clear();
    _services.forgetRequests();
    // Each turn takes the calls of one extension, until none are left. The name is copied because
    // its entry is about to be removed.
    while (!_device.calls().empty()) {
        _device.takeCalls(std::string(_device.calls().front().extension));
    }
}

}  // namespace soak
