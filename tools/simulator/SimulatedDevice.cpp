/*
 * Plays scripted device extensions and records the calls made to them. Scripts arrive as JSON
 * through `load` or directly as steps, and are kept by the context of their extension. A call on a
 * context is recorded and announced first, then takes its next step, plays the events of that
 * step, and at last throws or returns. Contexts are created on first mention and stay until the
 * device is destroyed.
 */
#include "simulator/SimulatedDevice.h"

#include <algorithm>
#include <stdexcept>

#include "core/Numbers.h"
#include "core/Serialisation.h"
#include "core/Text.h"

namespace tools {
namespace {

using core::Value;
using Step = SimulatedDevice::Step;

SimulatedDevice::Event parseEvent(const Value& json) {
    SimulatedDevice::Event event{.code = json.member("code").asText(), .data = json.member("data")};
    // A delay of 0 differs from no delay: it still goes through the event loop, while a null one
    // fires the event inside the call.
    if (const auto& after = json.member("after"); !after.isNull()) {
        event.after = std::chrono::milliseconds(core::toInt32(after.asNumber()));
    }
    return event;
}

Step parseStep(const Value& json) {
    Step step;
    for (const auto& [name, value] : json.asMap()) {
        if (name == "result") {
            step.result = value;
        } else if (name == "error") {
            step.error = value.asText();
        } else if (name == "events") {
            std::ranges::transform(value.asList(), std::back_inserter(step.events), parseEvent);
        } else {
            // Unknown members are refused, so that a misspelt one does not pass as a step that
            // answers null.
            throw std::invalid_argument("A step of the device script has the unknown member " + name + ".");
        }
    }
    return step;
}

// A step may stand without a list: {"result": 5} means the same as [{"result": 5}]. An empty list
// leaves the function as if it had no script.
std::vector<Step> parseSteps(const Value& json) {
    std::vector<Step> steps;
    std::ranges::transform(json.is(Value::Kind::List) ? json.asList() : Value::List(1, json), std::back_inserter(steps),
                           parseStep);
    return steps;
}

}  // namespace

class SimulatedDevice::Context final : public platform::ExtensionContext {
public:
    Context(SimulatedDevice& device, std::string_view id) : _device(device), _id(id) {}

    Value call(std::string_view function, const Value::List& arguments) override {
        // A local copy, because a listener of `called` may take calls out of `_calls`, which would
        // invalidate a reference into it.
        const Call record{_id, std::string(function), arguments};
        _device._calls.push_back(record);
        _device.called.emit(record);
        // The step is chosen after the listeners have run, so a script they set applies to this
        // very call. It is held by value, since an event handler may replace the script while the
        // events play.
        const auto step = nextStep(function);
        for (const auto& scripted : step.events) {
            play(scripted);
        }
        // An error wins over a result, and the events have fired by then.
        if (step.error) {
            throw std::runtime_error(*step.error);
        }
        return step.result;
    }

    void script(std::string_view function, std::vector<Step> steps) {
        _scripts[std::string(function)] = std::move(steps);
    }

private:
    Step nextStep(std::string_view function) {
        const auto found = _scripts.find(function);
        if (found == _scripts.end() || found->second.empty()) {
            return {};
        }
        auto& steps = found->second;
        auto step = steps.front();
        // The last step is never removed, which makes it repeat: steps A and B answer three calls
        // with A, B, B.
        if (steps.size() > 1) {
            steps.erase(steps.begin());
        }
        return step;
    }

    void play(const Event& scripted) {
        // Captures the event by value, because a delayed one fires after the step is gone.
        const auto fire = [this, scripted] { event.emit({scripted.code, scripted.data}); };
        if (scripted.after) {
            _delayedEvents += _device._loop.after(*scripted.after, fire);
        } else {
            fire();
        }
    }

    SimulatedDevice& _device;
    std::string _id;
    std::map<std::string, std::vector<Step>, std::less<>> _scripts;
    // Declared last and so destroyed first, while the other members and the base's `event` signal
    // still exist.
    core::Handles _delayedEvents;
};

std::string SimulatedDevice::Call::text() const {
    std::vector<std::string> texts;
    std::ranges::transform(arguments, std::back_inserter(texts), core::toJson);
    return function + "(" + core::join(texts, ",") + ")";
}

SimulatedDevice::SimulatedDevice(core::EventLoop& loop) : _loop(loop) {}

// Defined here because destroying the contexts needs the complete `Context` type, which the header
// only declares.
SimulatedDevice::~SimulatedDevice() = default;

// Returns null for an extension that was never named and does not create it. The pointer stays
// valid for the device's lifetime, as contexts are not erased.
platform::ExtensionContext* SimulatedDevice::find(std::string_view id) {
    const auto found = _contexts.find(id);
    return found != _contexts.end() ? found->second.get() : nullptr;
}

void SimulatedDevice::load(std::string_view json) {
    const auto extensions = core::parseJson(json, core::texts::DEVICE_SCRIPT);
    if (!extensions) {
        throw std::invalid_argument("The device script is not JSON, or is longer than a script may be.");
    }
    try {
        // Scripts take effect as they are parsed, so a malformed step leaves those before it
        // installed.
        for (const auto& [id, functions] : extensions->asMap()) {
            install(id);
            for (const auto& [function, steps] : functions.asMap()) {
                script(id, function, parseSteps(steps));
            }
        }
    } catch (const core::TypeError& error) {
        throw std::invalid_argument(std::string("The device script is malformed: ") + error.what());
    }
}

void SimulatedDevice::install(std::string_view id) {
    context(id);
}

void SimulatedDevice::script(std::string_view id, std::string_view function, std::vector<Step> steps) {
    context(id).script(function, std::move(steps));
}

// A script of one step, which therefore answers every later call in the same way.
void SimulatedDevice::answer(std::string_view id, std::string_view function, Value result) {
    script(id, function, {{.result = std::move(result)}});
}

void SimulatedDevice::fail(std::string_view id, std::string_view function, std::string message) {
    script(id, function, {{.error = std::move(message)}});
}

void SimulatedDevice::fire(std::string_view id, std::string code, Value data) {
    context(id).event.emit({std::move(code), std::move(data)});
}

// Calls already removed by `takeCalls` no longer count.
std::size_t SimulatedDevice::count(std::string_view id, std::string_view function) const {
    return std::ranges::count_if(_calls,
                                 [&](const Call& call) { return call.extension == id && call.function == function; });
}

std::vector<std::string> SimulatedDevice::takeCalls(std::string_view id) {
    std::vector<std::string> texts;
    for (const auto& call : _calls) {
        if (call.extension == id) {
            texts.push_back(call.text());
        }
    }
    std::erase_if(_calls, [&](const Call& call) { return call.extension == id; });
    return texts;
}

SimulatedDevice::Context& SimulatedDevice::context(std::string_view id) {
    // Indexing inserts a null pointer for a new id, which the next lines replace with a context.
    auto& found = _contexts[std::string(id)];
    if (!found) {
        found = std::make_unique<Context>(*this, id);
    }
    return *found;
}

}  // namespace tools
