/*
 * Turns one text field into a greeting through which the player edits a stored name, and shows the
 * device id in another when the hidden code is entered. setNameField takes the name from the
 * store, or stores the default, and then connects the field's focus and edit signals.
 * setDeviceIdField may come later or not at all, since revealDeviceIdFor does nothing until that
 * field is set.
 */
#include "qmgamewrapper/controllers/PlayerNameField.h"

#include "core/Text.h"
#include "platform/display/TextField.h"
#include "platform/io/Stores.h"

namespace qmgamewrapper {

namespace {

constexpr const char* STORE = "sel_name";
constexpr const char* KEY = "name";
constexpr const char* DEFAULT_NAME = "Player";

}  // namespace

PlayerNameField::PlayerNameField(platform::Stores& stores, std::string hiddenCode, std::string deviceId)
    : _stores(stores), _hiddenCode(std::move(hiddenCode)), _deviceId(std::move(deviceId)) {}

void PlayerNameField::setNameField(std::shared_ptr<platform::TextField> field) {
    // The handlers reach the field through the member, so any left on an earlier field would act
    // on the new one.
    _listeners.clear();
    _playerNameField = std::move(field);
    if (const auto stored = _stores.read(STORE)[KEY]; stored.is(core::Value::Kind::Text)) {
        _playerName = stored.asText();
    } else {
        storeName(DEFAULT_NAME);
    }
    greet();

    // The bare name replaces the greeting during editing; otherwise leaving the field would store
    // "Welcome Ann" as the name.
    _listeners += _playerNameField->focusIn.connect([this] { _playerNameField->setText(_playerName); });
    _listeners += _playerNameField->edited.connect([this] { revealDeviceIdFor(_playerNameField->text()); });
    _listeners += _playerNameField->focusOut.connect([this] {
        storeName(_playerNameField->text().empty() ? DEFAULT_NAME : _playerNameField->text());
        greet();
        revealDeviceIdFor(_playerName);
    });
}

void PlayerNameField::setDeviceIdField(std::shared_ptr<platform::TextField> field) {
    _deviceIdField = std::move(field);
    _deviceIdField->setVisible(false);
    _deviceIdField->setText(_deviceId);
}

void PlayerNameField::storeName(std::string name) {
    _playerName = std::move(name);
    _stores.update(STORE, {{KEY, _playerName}});
}

void PlayerNameField::greet() const {
    _playerNameField->setText("Welcome " + _playerName);
}

void PlayerNameField::revealDeviceIdFor(const std::string& text) const {
    if (_deviceIdField) {
        // Without the test for an empty code, clearing the field would match it.
        _deviceIdField->setVisible(!_hiddenCode.empty() && core::toLower(text) == core::toLower(_hiddenCode));
    }
}

}  // namespace qmgamewrapper
