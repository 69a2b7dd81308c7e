#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/EventLoop.h"
#include "platform/DeviceExtensions.h"

namespace tools {

/// A device that plays any extension from a script and records what it is asked. An extension exists once it has
/// been named; a function without a script answers null.
class SimulatedDevice final : public platform::DeviceExtensions {
public:
    struct Event {
        std::string code;
        core::Value data;
        /// Without a delay the event fires from inside the call.
        std::optional<core::Duration> after;
    };

    /// What one call does: its events, and then its error or its result.
    struct Step {
        core::Value result;
        std::optional<std::string> error;
        std::vector<Event> events;
    };

    struct Call {
        /// As in `show("menu",2)`, the arguments in JSON.
        [[nodiscard]] std::string text() const;

        std::string extension;
        std::string function;
        core::Value::List arguments;
    };

    explicit SimulatedDevice(core::EventLoop& loop);
    ~SimulatedDevice() override;

    platform::ExtensionContext* find(std::string_view id) override;

    /// Adds a script in the JSON form of docs/extensions.md. Throws `std::invalid_argument` for a malformed one.
    void load(std::string_view json);
    void install(std::string_view id);
    /// Successive calls take successive steps, and the last step repeats. Replaces the function's earlier script.
    void script(std::string_view id, std::string_view function, std::vector<Step> steps);
    void answer(std::string_view id, std::string_view function, core::Value result);
    void fail(std::string_view id, std::string_view function, std::string message = "simulated failure");
    /// Fires an event now.
    void fire(std::string_view id, std::string code, core::Value data = {});

    /// Every call so far, the failed ones too.
    [[nodiscard]] const std::vector<Call>& calls() const { return _calls; }
    [[nodiscard]] std::size_t count(std::string_view id, std::string_view function) const;
    /// The `text` of each call to one extension; those calls are then forgotten.
    std::vector<std::string> takeCalls(std::string_view id);

    /// Fires before the call's step is played.
    core::Signal<const Call&> called;

private:
    class Context;

    Context& context(std::string_view id);

    core::EventLoop& _loop;
    std::map<std::string, std::unique_ptr<Context>, std::less<>> _contexts;
    std::vector<Call> _calls;
};

}  // namespace tools
