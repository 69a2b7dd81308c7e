/*
 * Carries the game from construction to shutdown as a chain of callbacks. The constructor wires
 * the services and reads the ini; once there is a stage, `boot` tells the host that the game is
 * ready. The host's CONTAINER_READY event leads to `onApiReady`, which applies the settings, loads
 * three packs in turn and opens the menus. Developer commands enter this chain again at `boot` or
 * `onApiReady`, so those steps must bear repetition. Listeners and pending requests are kept in
 * members, so that `shutDown` can drop them.
 */
#include "jigsaw/JigsawGamePlayer.h"

#include <algorithm>

#include <fmt/core.h>

#include "jigsaw/ContentCheck.h"
#include "jigsaw/menusystem/PhotoshopMenuSystemScene.h"
#include "jigsaw/menusystem/scripting/EmailSubmitterScript.h"
#include "jigsaw/menusystem/scripting/PageScripts.h"
#include "jigsaw/play/JigsawGameScene.h"
#include "jigsaw/state/IniLoader.h"
#include "platform/Application.h"
#include "platform/display/Stage.h"
#include "platform/io/FileDialogs.h"

namespace jigsaw {
namespace {

using namespace std::chrono_literals;
using qmgameapi::QMGameAPI;
using qmgameapi::QMGameEvent;

constexpr std::string_view INI_FILE = "game.ini";
constexpr int RESCALE_DELAY_FRAMES = 2;
/// An `unlockProgress` beyond the last picture.
constexpr int ALL_UNLOCKED = 100;

// A file without a game name counts as no file, so the rest of the class has a single case to
// test.
std::optional<core::TextTable> readIni(const std::filesystem::path& applicationFolder) {
    auto ini = IniLoader::load(applicationFolder / INI_FILE);
    return ini && ini->contains(keys::GAME_NAME) ? ini : std::nullopt;
}

// The unchecked `find` relies on `readIni`, which lets no table through without the name.
std::string gameNameIn(const std::optional<core::TextTable>& ini) {
    return ini ? ini->find(keys::GAME_NAME)->second : "";
}

}  // namespace

// Members are built in the order of their declaration, which matters here: `_play` takes
// references to those before it, and `_items` copies or binds `_play.doAction`.
JigsawGamePlayer::JigsawGamePlayer(const platform::Platform& platform)
    : ZenthGame(platform, "Jigsaw Engine"),
      _ini(readIni(platform.folders.application)),
      _api(platform.log),
      _vars(platform.stores, platform.log),
      _assets(platform.images, platform.audio, platform.fonts, platform.log),
      _packs(_assets, _api, platform.loop, platform.log, platform.folders.application, gameNameIn(_ini),
             ContentCheck(_assets)),
      _achievements(_vars, _api, platform.loop.clock(), platform.log),
      _art(platform.images, platform.loop),
      _actions({_vars, _logic, _achievements, _audio, _api, *this, platform.application, platform.log},
               [this] { return createPhotoshopMenuSystem(); }),
      _play(playServices()),
      _items({_vars, _assets, _audio, _play.doAction}),
      _scripts(platform.log),
      _developerKeys(developerCommands()) {
    addScripts();
    _vars.load();
    if (_ini) {
        gameName = "Jigsaw: " + gameNameIn(_ini);
    } else {
        _platform.log.trace("Failed to load ini");
    }
    // Without an ini the name is empty and the id ends at its dot; `onStageAvailable` then stops
    // before `boot`.
    _api.create("com.quillmoor." + gameNameIn(_ini));
    _listeners += _api.addEventListener(QMGameEvent::CONTAINER_READY, [this](const auto&) { onApiReady(); });
    _listeners += platform.loop.every(1s, [this] { _platform.log.trace(fmt::format("{} fps", stats().fps)); });
    _listeners += platform.application.exiting.connect([this] { shutDown(); });
}

platform::ModuleRoot::ClassTable JigsawGamePlayer::classes() {
    return {{std::string(QMGameAPI::CLASS_NAME), _apiClass.table()}};
}

void JigsawGamePlayer::onStageAvailable() {
    // Such a game never declares itself ready, and tells the host why.
    if (!_ini) {
        return fail(
            fmt::format("{} is missing or has no gameName", (_platform.folders.application / INI_FILE).string()));
    }
    // The result is of no use yet, as there is no menu to rescale.
    adoptStageSize();
    settings().antiAlias = 0;
    _listeners += _platform.stage.resized.connect([this] { _framesToRescale = RESCALE_DELAY_FRAMES; });
    _listeners += _platform.stage.keyDown.connect([this](platform::KeyEvent& event) { handleBackButton(event); });
    boot();
}

void JigsawGamePlayer::setupScene() {
    // Must come before the rebuild: `createPhotoshopMenuSystem`, the builder handed to `_actions`,
    // declines while this is false.
    _menusLoaded = true;
    try {
        _actions.rebuildMenuSystem();
    } catch (const std::exception& error) {
        fail(error.what());
    }
}

void JigsawGamePlayer::doEvents() {
    // Read before the countdown moves. A resize sets 2: the next call leaves 1, the one after
    // finds 1 and rescales. Another resize in between sets 2 again, so the wait starts over.
    const bool due = _framesToRescale == 1;
    _framesToRescale = std::max(_framesToRescale - 1, 0);
    if (due && adoptStageSize()) {
        handleRescale();
    }
}

// Runs while the constructor is still initialising members, so it may use only those declared
// before `_play`. The two lambdas reach their members later, when they are called.
PlayServices JigsawGamePlayer::playServices() {
    return {
        .loop = _platform.loop,
        .log = _platform.log,
        .chance = _platform.random,
        .images = _platform.images,
        .particles = particleLibrary(),
        .vars = _vars,
        .assets = _assets,
        .audio = _audio,
        .achievements = _achievements,
        .logic = _logic,
        .art = _art,
        .doAction = [this](std::string_view action) { _actions.doAction(action); },
        .logStat = [this](std::int32_t stat, const std::string& value) { _api.gamedata.logStat(stat, value); },
    };
}

DeveloperKeys::Commands JigsawGamePlayer::developerCommands() {
    const auto restartInDevMode = [this] {
        devMode = true;
        onApiReady();
    };
    // Goes back to `boot` and not straight to `onApiReady`, so the host is told again that the
    // game is ready.
    const auto wipeProgress = [this] {
        _vars.clear();
        boot();
    };
    return {
        {U"quzy", [this] { onApiReady(); }},          {U"wemxa", restartInDevMode},
        {U"jyk", [this] { devMode = true; }},         {U"vqo", wipeProgress},
        {U"fritnazq", [this] { exportSavedGame(); }}, {U"zepu", [this] { importSavedGame(); }},
        {U"qx", [this] { _doScreenshot = true; }},
    };
}

// The scripts get references, not copies. `createJigsaw` and `game` must be given the same
// `_handOver`, the state that they share.
void JigsawGamePlayer::addScripts() {
    using std::ref;
    _scripts.add<AdvertBoxScript>("advertBox", ref(_api), ref(_platform.log));
    _scripts.add<CreateJigsawScript>("createJigsaw", ref(_play), ref(_packs), ref(_handOver));
    _scripts.add<EmailSubmitterScript>("emailSubmitter", ref(_vars), ref(_api.gamedata), ref(_platform.fonts));
    _scripts.add<GameScript>("game", ref(_play), ref(_handOver));
    _scripts.add<MainMenuScript>("mainMenu", ref(_vars));
    _scripts.add<WinPageScript>("winPage", ref(_vars));
}

void JigsawGamePlayer::boot() {
    // A repeated `boot` would otherwise add a second set of listeners, and a typed "a" would be
    // logged as "aa". `_listeners` holds what is connected once and outlives a reboot.
    _bootListeners.clear();
    _bootListeners += _api.addEventListener(QMGameEvent::GAME_PAUSING, [this](const auto&) { _audio.stopMusic(); });
    _bootListeners += _api.addEventListener(QMGameEvent::GAME_RESUMED, [this](const auto&) { _audio.playMusic(); });
    _bootListeners += _api.addEventListener(QMGameEvent::GAME_QUITTING, [this](const auto&) { shutDown(); });
    _bootListeners +=
        _platform.stage.keyDown.connect([this](const platform::KeyEvent& key) { _developerKeys.logKey(key.charCode); });
    // Comes last, so that whatever event the host answers with finds its listener in place.
    _api.gameReady();
}

void JigsawGamePlayer::onApiReady() {
    applySettings();
    // Nested because a pack's load starts from the callback of the one before it. Music waits for
    // "sounds", and is stopped first since a restart may find it playing.
    loadPack("shared", [this] {
        loadPack("sounds", [this] {
            _audio.stopMusic();
            _audio.playMusic();
            loadPack("menu", [this] { openMenus(); });
        });
    });
}

void JigsawGamePlayer::applySettings() {
    for (const auto& [key, text] : *_ini) {
        // Only the exact text "false" becomes a boolean; "true", "0" and "False" stay text.
        _vars.set(key, text == "false" ? core::Value(false) : core::Value(text));
    }
    _vars.load();
    _vars.drawSeed(_platform.random);
    // A store that cannot be read may hold the progress: 0 would be written over it once it can be.
    if (_vars.loaded() && _vars.get(keys::UNLOCK_PROGRESS).isNull()) {
        _vars.set(keys::UNLOCK_PROGRESS, 0);
        _vars.save({keys::UNLOCK_PROGRESS});
    }
    _vars.set(keys::UNLOCK_PROGRESS, ALL_UNLOCKED);
}

void JigsawGamePlayer::loadPack(std::string_view name, std::function<void()> next) {
    // One slot is enough, as the packs load in turn; it holds the latest request for `shutDown` to
    // cancel.
    _packLoad = _packs.loadAssetSWF(name, std::move(next), [this](const std::string& reason) { fail(reason); });
}

void JigsawGamePlayer::openMenus() {
    _api.gameHandlesBackButton = true;
    if (getScenes().empty()) {
        initStage3d();
    } else {
        setupScene();  // A developer's command has restarted a game that has its GPU context.
    }
}

bool JigsawGamePlayer::createPhotoshopMenuSystem() {
    if (!_menusLoaded) {
        return false;
    }
    // Made before anything is replaced: if the layout is missing and `requireText` throws, the
    // former menu system and scene are still set.
    const auto scene = std::make_shared<PhotoshopMenuSystemScene>(
        MenuSources{_platform.loop, _vars, _assets, _api, _items, _scripts, _platform.log},
        _assets.requireText("menus.xml"));
    _actions.setMenuSystem(scene);
    setScene(scene);
    _art.prepareSoon(contextManager());
    _api.reportGameState(QMGameAPI::GAMESTATE_MAIN_MENU);
    _api.show3rdPartyAd();
    return true;
}

void JigsawGamePlayer::fail(const std::string& reason) const {
    _platform.application.fail("The game cannot start: " + reason);
}

bool JigsawGamePlayer::adoptStageSize() {
    // Fractions are cut off before the comparison, so a change from 1280.2 to 1280.9 counts as
    // none and costs no rescale.
    const int width = static_cast<int>(_platform.stage.size().width);
    const int height = static_cast<int>(_platform.stage.size().height);
    const bool differs = width != settings().resolutionWidth || height != settings().resolutionHeight;
    settings().resolutionWidth = width;
    settings().resolutionHeight = height;
    return differs;
}

void JigsawGamePlayer::handleBackButton(platform::KeyEvent& event) {
    if (event.keyCode != platform::keys::BACK) {
        return;
    }
    // The key is consumed whether or not the offer is taken, so that the stage does not act on it
    // as well.
    event.defaultPrevented = true;
    event.stopped = true;
    if (!offerBackButton()) {
        shutDown();
        _actions.doAction("quit");
    }
}

void JigsawGamePlayer::exportSavedGame() {
    // With no saved game the value is not of the kind Bytes, and no dialog opens.
    if (const core::Value record = _vars.get(keys::SAVED_GAME); record.is(core::Value::Kind::Bytes)) {
        _fileDialog = _platform.dialogs.save("save.jsv", record.asBytes());
    }
}

void JigsawGamePlayer::importSavedGame() {
    _fileDialog = _platform.dialogs.open([this](const core::Bytes& record) { _actions.loadGameFrom(record); });
}

// Reached from the destructor, `stop`, the host's quitting event, the application's exit and the
// back button, so it can run more than once. The puzzle is told first, while its scene is still
// there.
void JigsawGamePlayer::shutDown() {
    if (JigsawGameScene* puzzle = JigsawGameScene::currentGame(*this)) {
        puzzle->onApplicationQuit();
    }
    _listeners.clear();
    _bootListeners.clear();
    _packLoad.cancel();
    _fileDialog.cancel();
    // From here on a rebuild of the menus is declined, even if an action asks for one.
    _menusLoaded = false;
    _audio.stopMusic();
    // Takes the front anew each time, because `removeScene` changes the list that is being walked.
    while (!getScenes().empty()) {
        removeScene(*getScenes().front());
    }
    // After the board that may have drawn with it.
    _art.release();
    dispose();
}

}  // namespace jigsaw
