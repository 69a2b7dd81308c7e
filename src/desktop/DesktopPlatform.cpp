#include "desktop/DesktopPlatform.h"

#include <csignal>
#include <cstdio>
#include <stdexcept>

#include "core/RandomSource.h"
#include "desktop/DesktopApplication.h"
#include "desktop/audio/SdlAudio.h"
#include "desktop/extensions/DesktopExtensions.h"
#include "desktop/net/CurlHttpClient.h"
#include "desktop/net/UvNetwork.h"
#include "desktop/paint/SdlImageCodec.h"
#include "desktop/system/Places.h"
#include "desktop/system/QuitWatch.h"
#include "desktop/system/SharedLibraryLoader.h"
#include "desktop/system/StorageLock.h"
#include "desktop/toolkit/LazyToolkit.h"
#include "platform/PictureBudget.h"
#include "platform/io/BuildValues.h"
#include "platform/io/Files.h"
#include "platform/io/Stores.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

core::Connection printToErrorOutput(core::Log& log, bool trace) {
    // A reader of the output that goes away must not take the game with it.
    std::signal(SIGPIPE, SIG_IGN);
    return log.written.connect([trace](core::Log::Level level, std::string_view line) {
        const bool error = level == core::Log::Level::Error;
        if (error || trace) {
            std::fprintf(stderr, "%s%.*s\n", error ? "error: " : "", static_cast<int>(line.size()), line.data());
        }
    });
}

fs::path chosen(const fs::path& given, const fs::path& fallback) {
    return fs::absolute(given.empty() ? fallback : given);
}

/// One of the storage folder's own folders. A link that leads it out of the storage folder is refused, since all that
/// the game keeps there would be written elsewhere.
fs::path ownFolder(const fs::path& storage, const char* name) {
    auto folder = storage / name;
    if (!platform::staysInside(storage, folder)) {
        throw std::runtime_error(folder.string() +
                                 " leads out of the storage folder, and the game will not write there");
    }
    return folder;
}

}  // namespace

/// In the order of their making. The quit watch comes first, before any thread, and goes last, so that it guards the
/// whole of an orderly end.
struct DesktopPlatform::Parts {
    explicit Parts(const DesktopOptions& given) : options(given) {
        const auto file = platform::readFile(applicationFolder / "icon.png");
        if (const auto icon = file ? images.decode(*file, {"icon.png", ICON_SIZE}) : std::nullopt) {
            application.mainWindow().setIcon(*icon);
        }
        // The game is still worth playing where nothing can be kept; each write that fails says so.
        std::error_code ignored;
        fs::create_directories(folders.storage, ignored);
    }

    // The nodes, and then what was retired, go while every part is still there.
    ~Parts() {
        loop.dispatch([this] { platform.stage.removeChildren(); });
    }

    /// Window managers show an icon at 256 pixels at most.
    static constexpr core::Size ICON_SIZE{256, 256};

    QuitWatch quitWatch;
    const DesktopOptions options;
    const fs::path applicationFolder = chosen(options.applicationFolder, defaultApplicationFolder());
    const PackageDescription description = PackageDescription::load(applicationFolder);
    const fs::path storageFolder = chosen(options.storageFolder, defaultStorageFolder(description.id));
    // Before anything is written there.
    const fs::path filesFolder = ownFolder(storageFolder, "files");
    const fs::path storesFolder = ownFolder(storageFolder, "stores");
    const StorageLock storageLock{storageFolder};
    const platform::Folders folders{applicationFolder, filesFolder, documentsFolder()};
    const platform::BuildValues build = platform::BuildValues::load(applicationFolder);

    core::SystemClock clock;
    core::Log log;
    core::Connection printing = printToErrorOutput(log, options.trace);
    core::EventLoop loop{clock, log};
    core::RandomSource random;
    platform::Stores stores{storesFolder, log};

    PangoFonts fonts;
    platform::PictureBudget pictures{log};
    SdlImageCodec images{pictures};
    SharedLibraryLoader modules;
    UvLoop uv{loop};
    UvNetwork network{uv};
    UvProcesses processes{uv};
    CurlHttpClient http{loop};
    LazyToolkit toolkit{loop, log, libraryFolder() / LazyToolkit::PLUG_IN_FILE};
    DesktopExtensions extensions{loop, log, build, applicationFolder};
    DesktopApplication application{loop, log, fonts, processes, quitWatch, description, options.windowSize};
    SdlAudio audio{loop, log};

    const platform::Platform platform{.loop = loop,
                                      .log = log,
                                      .random = random,
                                      .folders = folders,
                                      .build = build,
                                      .application = application,
                                      .stage = application.mainWindow().stage(),
                                      .gpu = application.mainWindow().compositor(),
                                      .fonts = fonts,
                                      .images = images,
                                      .audio = audio,
                                      .stores = stores,
                                      .modules = modules,
                                      .dialogs = toolkit,
                                      .http = http,
                                      .network = network,
                                      .processes = processes,
                                      .webViews = toolkit,
                                      .extensions = extensions};
};

DesktopPlatform::DesktopPlatform(const DesktopOptions& options) {
    try {
        _parts = std::make_unique<Parts>(options);
    } catch (const platform::GpuError& error) {
        throw std::runtime_error(std::string("The game needs a window with OpenGL ES 2.0 and cannot get one: ") +
                                 error.what());
    }
}

DesktopPlatform::~DesktopPlatform() = default;

const platform::Platform& DesktopPlatform::platform() const {
    return _parts->platform;
}

int DesktopPlatform::run() {
    return _parts->application.run();
}

}  // namespace desktop
