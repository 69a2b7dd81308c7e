#pragma once

#include <memory>
#include <vector>

#include "platform/display/Container.h"

namespace platform {
class Fonts;
}

namespace qmgamewrapper {

class ICommand;

/// A green button that bears a command's label and runs the command.
class SimpleButton final : public platform::Container {
public:
    SimpleButton(const platform::Fonts& fonts, const std::shared_ptr<ICommand>& command);

private:
    core::Connection _click;
};

/// Stands buttons in one row, however wide that becomes.
class ButtonLayout {
public:
    ButtonLayout(core::Point topLeft, double padding) : _topLeft(topLeft), _padding(padding) {}

    void addButton(std::shared_ptr<SimpleButton> button) { _buttons.push_back(std::move(button)); }
    void attach(platform::Container& parent) const;
    void layout() const;

private:
    core::Point _topLeft;
    double _padding;
    std::vector<std::shared_ptr<SimpleButton>> _buttons;
};

}  // namespace qmgamewrapper
