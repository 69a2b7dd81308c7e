#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "jigsaw/JigsawGamePlayer.h"
#include "jigsaw/menusystem/PhotoshopMenuSystemScene.h"
#include "jigsaw/play/JigsawGameScene.h"
#include "qmgamewrapper/QMGameWrapper.h"
#include "simulator/SimulatedDevice.h"
#include "soak/ReplayableHttp.h"
#include "standin/StandInServices.h"
#include "support/TestPlatform.h"

namespace soak {

/// One start of a shipped edition, with its own "game.so", on the virtual clock, the simulated device and the
/// stand-in services.
class EditionRun {
public:
    EditionRun(std::string_view edition, const std::filesystem::path& storage, Dice& dice);
    ~EditionRun();

    /// These are null, or empty, while there is no such thing. They are for looking only: input goes to `machine`.
    [[nodiscard]] jigsaw::JigsawGamePlayer* game() const { return _modules.game; }
    [[nodiscard]] const jigsaw::PhotoshopMenuSystemScene* menu() const;
    [[nodiscard]] std::string page() const;
    /// Only until it is won.
    [[nodiscard]] const jigsaw::JigsawGameScene* puzzle() const;

    /// Throws if an error has been logged. Otherwise drops all that the fakes have recorded, which would pass for a
    /// leak.
    void requireNoErrors();

    /// What the edition asks for.
    const core::Size firstWindow;
    const core::Size smallestWindow;
    support::TestPlatform machine;

private:
    /// The real loader, but for noting where the module's root is. The module and this program are built from the
    /// same classes, so the root can be read without the module's help.
    struct WatchingLoader final : platform::ModuleLoader {
        class Library;

        explicit WatchingLoader(platform::ModuleLoader& loader) : real(loader) {}
        std::unique_ptr<platform::ModuleLibrary> load(core::ByteView code) override;

        platform::ModuleLoader& real;
        jigsaw::JigsawGamePlayer* game = nullptr;
    };

    tools::StandInServices _services;
    ReplayableHttp _http;
    tools::SimulatedDevice _device{machine.loop};
    WatchingLoader _modules{machine.platform().modules};
    const platform::Platform _platform;
    std::optional<qmgamewrapper::QMGameWrapper> _host;
};

}  // namespace soak
