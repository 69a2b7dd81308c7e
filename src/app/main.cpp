/*
 * Reads the command line into `DesktopOptions`, builds the desktop platform and the game on top of
 * it, and runs until the desktop returns an exit code. An exception from building or running is
 * reported to the user and becomes a failing exit code.
 */
#include <cstdlib>
#include <exception>
#include <string>

#include <CLI/CLI.hpp>

#include "desktop/DesktopPlatform.h"
#include "desktop/system/PackageDescription.h"
#include "desktop/window/Display.h"
#include "qmgamewrapper/QMGameWrapper.h"

namespace {

void defineOptions(CLI::App& commandLine, desktop::DesktopOptions& options) {
    // Runs during parsing, after `defineOptions` has returned, so `options` must live until then.
    const auto setSize = [&options](const std::string& text) {
        options.windowSize = desktop::parseWindowSize(text, 'x');
        if (!options.windowSize) {
            // `CLI11_PARSE` catches this, prints it and ends the program with an error code.
            throw CLI::ValidationError("--size", "expected a window size such as 1280x750");
        }
    };
    commandLine.add_option("--app", options.applicationFolder, "The edition to run")->type_name("DIR");
    commandLine.add_option("--storage", options.storageFolder, "Where progress and settings are kept")
        ->type_name("DIR");
    commandLine.add_option_function<std::string>("--size", setSize, "The window's size")->type_name("WxH");
    commandLine.add_flag("--trace", options.trace, "Write what the program does to the error output");
    commandLine.set_version_flag("--version", JIGSAW_VERSION);
}

int play(const desktop::DesktopOptions& options) {
    desktop::DesktopPlatform desktop(options);
    // Declared after the desktop that it uses, so it is destroyed first.
    qmgamewrapper::QMGameWrapper host(desktop.platform());
    return desktop.run();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App commandLine("A jigsaw-puzzle game", "jigsaw");
    desktop::DesktopOptions options;
    defineOptions(commandLine, options);
    // Returns from `main` here for `--help`, `--version` and wrong arguments.
    CLI11_PARSE(commandLine, argc, argv);
    try {
        return play(options);
    } catch (const std::exception& error) {
        desktop::reportFailure(error.what());
        return EXIT_FAILURE;
    }
}
