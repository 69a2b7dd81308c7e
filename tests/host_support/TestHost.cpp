/*
 * Sets up a complete host for a test: it writes the application package, registers service
 * addresses, ties the extensions to the simulated device, and only then, on launch, creates the
 * host. The remaining methods drive that host by moving the clock, clicking nodes or points on the
 * stage, and reading back the statistics it sent. Files that replace parts of the package have to
 * be put there before the host reads them.
 */
#include "host_support/TestHost.h"

#include <fstream>
#include <set>

#include <fmt/core.h>

#include "platform/io/Files.h"
#include "platform/io/Pack.h"
#include "qmgamewrapper/controllers/MultiAppController.h"
#include "qmgamewrapper/device/WrapperTools.h"
#include "support/MenuPlaces.h"

namespace support {

namespace {

// Each setting becomes a text element with its key as the language: "dbg" and "logcat" give <text
// xml:lang="dbg">logcat</text>. Nothing is escaped, so keys and values must already be fit for
// XML.
std::string describe(const core::TextTable& settings) {
    std::string texts;
    for (const auto& [key, value] : settings) {
        texts += fmt::format(R"(<text xml:lang="{}">{}</text>)", key, value);
    }
    return fmt::format("<application><id>{}</id><description>{}</description></application>", TestHost::APPLICATION_ID,
                       texts);
}

// Searches depth first: a child is compared before its own descendants, and its whole subtree
// before the next sibling. The parent itself is not compared.
std::shared_ptr<platform::DisplayObject> findBelow(const platform::Container& parent, std::string_view name) {
    for (const auto& child : parent.children()) {
        const auto* container = dynamic_cast<const platform::Container*>(child.get());
        if (auto found = child->name == name ? child : container ? findBelow(*container, name) : nullptr) {
            return found;
        }
    }
    return nullptr;
}

/// Still percent-encoded; empty when the address has no such field.
std::string queryField(const std::string& url, const std::string& name) {
    // Without a question mark, find gives npos and adding 1 wraps to 0, so the whole address is
    // searched as if it were the query.
    for (const auto& pair : core::split(url.substr(url.find('?') + 1), '&')) {
        // The equals sign is part of the comparison, so "stat" does not match a field called
        // "status".
        if (pair.starts_with(name + "=")) {
            return pair.substr(name.size() + 1);
        }
    }
    return {};
}

}  // namespace

TestHost::TestHost(core::TextTable settings, const TestPlatformOptions& options) : TestPlatform(options) {
    // Merging keeps the entries already present, which is how the caller's settings win over these
    // defaults.
    settings.merge(core::TextTable{{"spl", "false"}, {"dbg", "logcat"}});
    package("application.xml", describe(settings));
    packageLink("game.so", PUPPET_MODULE);
    for (const std::string service :
         {"gameData", "coins", "serverSettings", "webSite", "moreGames", "secondMoreGames", "publisher"}) {
        build.set("service." + service, "http://services/" + service);
    }

    extensions.forwardTo = &device;
    device.install(qmgamewrapper::WrapperTools::EXTENSION_ID);
    _deviceLog = device.called.connect([this](const tools::SimulatedDevice::Call& call) {
        if (call.function == "logDebug") {
            debug.trace(call.arguments.back().asText());
        }
    });
}

void TestHost::launch() {
    // Launching again destroys the previous host before the new one is built.
    _host.emplace(platform());
}

void TestHost::start() {
    launch();
    advance(std::chrono::seconds(1));
    settle();
}

void TestHost::startPicker() {
    start();
    advance(qmgamewrapper::MultiAppController::START_DELAY);
    settle();
}

void TestHost::packageLink(const std::string& name, const std::filesystem::path& file) const {
    // A link cannot be created over an existing name, so whatever was there goes first. Removing a
    // name that does not exist is no error.
    std::filesystem::remove(folders.application / name);
    std::filesystem::create_symlink(file, folders.application / name);
}

void TestHost::packageScreen(const std::string& name, std::string_view xml) const {
    package(name, platform::Pack{{{"screen.xml", core::toBytes(xml)}}}.serialise());
}

void TestHost::packageRealGame(std::initializer_list<const char*> furtherFiles) const {
    Lines names{"game.so", "game.ini", "jigsaw"};
    names.insert(names.end(), furtherFiles.begin(), furtherFiles.end());
    for (const auto& name : names) {
        packageLink(name, EDITIONS_FOLDER "/picker/" + name);
    }
}

std::filesystem::path TestHost::download(const std::string& name, core::ByteView contents) const {
    platform::writeFileAtomically(folders.storage / name, contents);
    return folders.storage / name;
}

std::shared_ptr<platform::DisplayObject> TestHost::find(std::string_view name) const {
    return findBelow(stage(), name);
}

void TestHost::clickOn(std::string_view name) {
    // The shared pointer ends with this statement; the node lives on because its parent still
    // holds it.
    const auto* node = find(name).get();
    if (!node) {
        throw std::invalid_argument(fmt::format("Nothing on the stage is called {}", name));
    }
    click(*node);
    settle();
}

void TestHost::tap(core::Point point) {
    click(point);
    settle();
    runFrames(4);
}

void TestHost::startFirstPuzzle() {
    for (const auto place : {landscape::PLAY_BUTTON, landscape::EASY_BUTTON, landscape::FIRST_PICTURE}) {
        tap(place);
    }
    advance(std::chrono::seconds(1));
}

TestHost::Lines TestHost::stats() const {
    Lines sent;
    for (const auto& request : http.sent("/api/logStat")) {
        // A request without data gives "6 " before trimming and "6" after it.
        sent.emplace_back(core::trim(queryField(request.url, "stat") + " " + queryField(request.url, "data")));
    }
    return sent;
}

int TestHost::modulesLoaded() {
    // Words in a line of the maps file count from 0: address range, permissions, offset, device,
    // inode.
    constexpr std::size_t INODE_COLUMN = 4;
    std::set<std::string> files;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (core::contains(line, "/memfd:module")) {
            // One module is mapped in several segments, each with a line of its own. They share an
            // inode, so the set counts the module once.
            files.insert(core::splitWords(line).at(INODE_COLUMN));
        }
    }
    return static_cast<int>(files.size());
}

}  // namespace support
