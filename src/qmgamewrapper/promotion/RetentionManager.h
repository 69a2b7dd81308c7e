#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Handle.h"
#include "qmgamewrapper/assets/StageButtonAdapter.h"

namespace platform {
class Application;
class BuildValues;
class ImageCodec;
class Screen;
class ScreenLoader;
}  // namespace platform

namespace qmgamewrapper {

class ALSettings;
class DebugLog;
class FileStorage;
class HostStage;
class IHostedGame;
class TrackingManager;

/// Invites the player to the newsletter, when the setting "eml" is present: by a button on the main menu, and by a
/// screen in place of an advert. Signing up opens a prepared message in the player's mail program.
class RetentionManager {
public:
    struct Services {
        platform::Application& application;
        const platform::BuildValues& build;
        const platform::ImageCodec& images;
        const platform::ScreenLoader& screens;
        const HostStage& stage;
        const ALSettings& settings;
        const FileStorage& files;
        const TrackingManager& tracking;
        IHostedGame& game;
        const DebugLog& debug;
    };

    enum class Source { FromMenu, FromAd };

    explicit RetentionManager(const Services& services);
    RetentionManager(const RetentionManager&) = delete;
    RetentionManager& operator=(const RetentionManager&) = delete;
    ~RetentionManager();

    void receiveGameState(std::string_view gameState);
    /// False when the offer is switched off or its screen has not loaded.
    bool showEmailSignUpAd();
    void sendEmail(Source source) const;

private:
    void createButton();
    void loadOptIn();
    void adoptOptIn(std::shared_ptr<platform::Screen> screen);
    void userSignUp();
    void userNoThanks();
    void closeOptIn();
    void setGameInput(bool enabled) const;

    Services _services;
    /// Null without the setting.
    std::shared_ptr<platform::DisplayObject> _emailSprite;
    /// Null until it has loaded.
    std::shared_ptr<platform::Screen> _optInOverlay;
    std::vector<StageButtonAdapter> _optInButtons;
    core::Handles _handles;
};

}  // namespace qmgamewrapper
