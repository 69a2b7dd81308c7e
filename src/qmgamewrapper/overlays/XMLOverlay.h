#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "core/Handle.h"

namespace core {
class Log;
}

namespace platform {
class Container;
class Fonts;
}  // namespace platform

namespace qmgamewrapper {

class ActionManager;
class AssetLibrary;
class DebugLog;
class DeviceSharedObject;
class GameConfig;
class HostStage;
class MenuScreenManager;

struct OverlayServices {
    const HostStage& stage;
    const platform::Fonts& fonts;
    AssetLibrary& assets;
    const GameConfig& config;
    ActionManager& actions;
    const core::Log& log;
    const DebugLog& debug;
    /// Null in a build without a device object.
    DeviceSharedObject* deviceObject = nullptr;
};

/// A panel, described by the XML in the pack of its name, that lies over the game at the locations which it lists.
class XMLOverlay {
public:
    /// Starts loading the pack.
    XMLOverlay(const OverlayServices& services, std::string overlayName);
    XMLOverlay(const XMLOverlay&) = delete;
    XMLOverlay& operator=(const XMLOverlay&) = delete;
    ~XMLOverlay();

    [[nodiscard]] const std::string& overlayName() const { return _overlayName; }

    /// Takes the place of the XML's alignment, if the pack has not loaded yet.
    void setAlign(std::string xAlign, std::string yAlign);
    /// Shows or hides the overlay. Of the locations that arrive while it loads, the last one counts.
    void checkOverlay(std::string_view location);
    void showMenu(const std::string& menuName);
    void close();
    /// The notification toggles then stay away for the rest of the run.
    void closeByUser();

private:
    void layOut();
    void reportFailure() const;
    void drawBackground();
    void show();
    [[nodiscard]] std::string startMenu() const;

    OverlayServices _services;
    std::string _overlayName;
    std::shared_ptr<platform::Container> _root;
    /// Null until the pack has loaded. It owns the XML that `_configData` points into.
    std::shared_ptr<MenuScreenManager> _menus;
    pugi::xml_node _configData;
    std::optional<std::string> _currentGameLocation;
    std::optional<std::string> _xAlign;
    std::optional<std::string> _yAlign;
    bool _closedByUser = false;
    core::Request _loading;
    core::Connection _fitting;
};

}  // namespace qmgamewrapper
