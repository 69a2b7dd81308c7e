/*
 * Loads the settings from the package description and builds the logs, files, stage and console on
 * them. A description that cannot be read or parsed stops construction, since the parts that
 * follow draw on the settings.
 */
#include "qmgamewrapper/startup/HostBasics.h"

#include <stdexcept>

#include "platform/io/Files.h"
#include "qmgamewrapper/settings/Guard.h"
#include "qmgamewrapper/settings/SettingKeys.h"

namespace qmgamewrapper {

namespace {

ALSettings loadSettings(const std::filesystem::path& applicationFolder) {
    const auto path = applicationFolder / "application.xml";
    const auto description = platform::readTextFile(path);
    if (!description) {
        throw std::runtime_error("The package description " + path.string() + " is missing or cannot be read.");
    }
    ALSettings settings;
    // The parser's message is wrapped in one that names the file, so whoever sees the failure
    // knows which description to mend.
    if (const auto failure = failureOf([&] { settings.loadXML(*description); })) {
        throw std::runtime_error("The package description " + path.string() + " is malformed: " + *failure + ".");
    }
    return settings;
}

}  // namespace

// The order of declaration carries the dependencies: the debug log and stage read the settings,
// the screens need the stage's reference size, and the console is placed in the main object.
HostBasics::HostBasics(const platform::Platform& platform)
    : settings(loadSettings(platform.folders.application)),
      debug(platform.log, settings.getSetting(keys::DEBUG).value_or("")),
      log(platform.log),
      files(platform.folders),
      stage(platform.stage, settings),
      screens(platform.loop, platform.fonts, platform.images, platform.log, stage.referenceSize()),
      mainObject(platform.stage.add<platform::Container>()),
      console(debug, *mainObject, platform.fonts) {}

}  // namespace qmgamewrapper
