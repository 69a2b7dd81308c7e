#pragma once

#include <memory>
#include <string>

#include "core/Handle.h"

namespace platform {
class Stores;
class TextField;
}  // namespace platform

namespace qmgamewrapper {

/// The picker's greeting, which the player edits to change the name. Entering the hidden code there reveals the
/// device's id, for the maker's support.
class PlayerNameField {
public:
    /// An empty code reveals nothing.
    PlayerNameField(platform::Stores& stores, std::string hiddenCode, std::string deviceId);

    void setNameField(std::shared_ptr<platform::TextField> field);
    void setDeviceIdField(std::shared_ptr<platform::TextField> field);

private:
    void storeName(std::string name);
    void greet() const;
    void revealDeviceIdFor(const std::string& text) const;

    platform::Stores& _stores;
    std::string _hiddenCode;
    std::string _deviceId;
    std::string _playerName;
    std::shared_ptr<platform::TextField> _playerNameField;
    std::shared_ptr<platform::TextField> _deviceIdField;
    core::Handles _listeners;
};

}  // namespace qmgamewrapper
