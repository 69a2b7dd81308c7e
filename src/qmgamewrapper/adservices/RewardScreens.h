#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/EventLoop.h"
#include "platform/display/Screen.h"
#include "qmgamewrapper/adservices/AdReporter.h"
#include "qmgamewrapper/adservices/RewardOffer.h"
#include "qmgamewrapper/assets/StageButtonAdapter.h"

namespace qmgamewrapper {

class FileStorage;
class HostStage;
class IHostedGame;

/// The built-in opt-in, success and failure screens of rewarded videos. The game's input is off while one shows.
/// A screen that has not loaded is never shown.
class RewardScreens {
public:
    enum class Result { Success, Failure };

    /// Starts loading the three screens for the stage's orientation.
    RewardScreens(core::EventLoop& loop, const platform::ScreenLoader& loader, const FileStorage& files,
                  const HostStage& hostStage, IHostedGame& game, AdReporter reporter);
    ~RewardScreens();

    /// Reaches the screens that load later too.
    void setTexts(const RewardOffer& offer);

    /// False when the screen is not loaded.
    [[nodiscard]] bool showOptIn();
    void closeOptIn() { close(_optIn); }
    /// The screen closes by its button, or by itself after a while.
    void showResult(Result result);
    void closeAll();

    /// The player's answers on the opt-in screen, which stays until it is closed.
    core::Signal<> accepted;
    core::Signal<> declined;

private:
    struct Overlay {
        [[nodiscard]] bool showing() const { return screen && screen->stage(); }

        std::shared_ptr<platform::Screen> screen;
        /// The request while the screen loads; then, while it shows, what keeps it fitted to the stage.
        core::Handle activity;
    };

    void load(Overlay& overlay, const platform::ScreenLoader& loader, std::vector<std::filesystem::path> places,
              const std::string& loadedLine);
    void adoptPart(const std::shared_ptr<platform::DisplayObject>& part);
    void writeTexts() const;
    void show(Overlay& overlay);
    void logScale(const platform::Screen& screen) const;
    void close(Overlay& overlay);
    void closeConfirmation() { close(_success); }
    void closeFailure() { close(_failure); }
    void startCloseTimer();
    void setGameInput(bool enabled) const;

    core::EventLoop& _loop;
    const HostStage& _hostStage;
    IHostedGame& _game;
    AdReporter _reporter;
    RewardOffer _offer{"", "initial", "initial", "initial"};
    Overlay _failure;
    Overlay _success;
    Overlay _optIn;
    /// By name; of two parts with one name, the one found last.
    std::map<std::string, std::shared_ptr<platform::TextField>> _textParts;
    std::vector<StageButtonAdapter> _buttons;
    /// None is cancelled by a button, so an early one closes a later result.
    core::Handles _closeTimers;
};

}  // namespace qmgamewrapper
