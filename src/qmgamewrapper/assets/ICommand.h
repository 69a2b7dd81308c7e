#pragma once

#include <functional>
#include <string>
#include <utility>

namespace qmgamewrapper {

/// What a button does.
class ICommand {
public:
    virtual ~ICommand() = default;

    [[nodiscard]] virtual std::string getLabel() const = 0;
    virtual void execute() = 0;
};

/// A command made of a function, which carries its arguments with it.
class InlineCommand final : public ICommand {
public:
    InlineCommand(std::string label, std::function<void()> callback)
        : _label(std::move(label)), _callback(std::move(callback)) {}

    [[nodiscard]] std::string getLabel() const override { return _label; }
    void execute() override { _callback(); }

private:
    std::string _label;
    std::function<void()> _callback;
};

}  // namespace qmgamewrapper
