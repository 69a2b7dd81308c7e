#pragma once

#include <memory>
#include <string>
#include <vector>

#include "qmgamewrapper/assets/StageButtonAdapter.h"

namespace qmgamewrapper {

class PickerContent;
class PlayerNameField;
class WrapperLog;

/// What the parts of a picker screen ask for.
class IPickerActions {
public:
    virtual ~IPickerActions() = default;

    virtual void raiseLocation(const std::string& location) = 0;
    virtual void openMoreGames() = 0;
    virtual void openAppPurchasePage(const std::string& packageName) = 0;
    virtual void startGame(const std::string& baseName) = 0;
    virtual void quit() = 0;
};

/// Gives the parts of a loaded picker screen their meaning by their names, "kind_type_argument", and turns its
/// pages. docs/formats.md lists the names.
class PickerScreen {
public:
    /// Walks the screen at once.
    PickerScreen(std::shared_ptr<platform::Container> root, IPickerActions& actions, PickerContent& content,
                 PlayerNameField& playerName, const WrapperLog& log);

private:
    using Part = std::shared_ptr<platform::DisplayObject>;
    struct PartName;

    void parseChildren(const platform::Container& container);
    void parsePart(const Part& part);
    void parsePage(const Part& part);
    void parseContent(const platform::DisplayObject& part, const PartName& name);
    void parseButton(platform::DisplayObject& part, const PartName& name);
    void showPageNumber(const std::string& number);

    std::shared_ptr<platform::Container> _comboPicker;
    IPickerActions& _actions;
    PickerContent& _content;
    PlayerNameField& _playerName;
    const WrapperLog& _log;
    std::shared_ptr<platform::Container> _currentPage;
    std::vector<StageButtonAdapter> _buttons;
};

}  // namespace qmgamewrapper
