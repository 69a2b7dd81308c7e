/*
 * Runs other programs on libuv's loop. `start` makes a `Process`, shared with the returned handle,
 * which passes on what comes through two pipes and reports a single end: an exit code or a failure
 * to start. Both ways lead to `end`, which cancels the object before it calls back. `launch`
 * starts a program with no pipes and no listener. Either way the process handle is closed by its
 * exit callback.
 */
#include "desktop/system/UvProcesses.h"

#include <array>
#include <csignal>
#include <optional>
#include <stdexcept>
#include <utility>

#include <fmt/core.h>

#include "desktop/system/UvHandle.h"

namespace desktop {
namespace {

// Added to the number of the signal that ended a process, as shells do: SIGTERM, which is 15,
// gives 143.
constexpr int SIGNAL_EXIT_BASE = 128;
/// How long the output may go on after the exit: a daemon that the process started can hold its pipes for ever.
constexpr auto OUTPUT_GRACE = std::chrono::milliseconds(500);

/// The handle closes itself when the process has ended, so that none stays a zombie. Its `data` may be null.
uv_process_t* spawn(UvLoop& loop, const platform::ProcessDescription& process, uv_process_options_t options) {
    // The argument pointers lead into these copies, so they must live until `uv_spawn` has
    // returned. The list begins with the program itself and ends with a null.
    auto words = process.arguments;
    words.insert(words.begin(), process.executable);
    std::vector<char*> arguments;
    arguments.reserve(words.size() + 1);
    for (auto& word : words) {
        arguments.push_back(word.data());
    }
    arguments.push_back(nullptr);
    options.file = process.executable.c_str();
    options.args = arguments.data();
    options.cwd = process.workingDirectory.empty() ? nullptr : process.workingDirectory.c_str();
    auto* uv = loop.handle();
    UvHandle<uv_process_t> handle(new uv_process_t{});
    // On failure the handle still has to be closed through libuv, which its `UvHandle` does when
    // the exception leaves.
    if (const int error = uv_spawn(uv, handle.get(), &options); error != 0) {
        throw std::runtime_error(fmt::format("{}: {}", process.executable.string(), uv_strerror(error)));
    }
    return handle.release();
}

uv_stdio_container_t pipeInto(const UvHandle<uv_pipe_t>& pipe) {
    // The direction is the child's: it writes into the pipe and this program reads.
    return {static_cast<uv_stdio_flags>(UV_CREATE_PIPE | UV_WRITABLE_PIPE), {asStream(pipe)}};
}

class Process final : public core::Handle::Registration, public std::enable_shared_from_this<Process> {
public:
    Process(UvLoop& loop, const platform::ProcessDescription& description, platform::ProcessCallbacks callbacks)
        : _loop(loop),
          _callbacks(std::move(callbacks)),
          _output(openHandle(uv_pipe_init, loop.handle(), this, 0)),
          _errorOutput(openHandle(uv_pipe_init, loop.handle(), this, 0)) {
        try {
            start(description);
        } catch (const std::runtime_error& error) {
            // Posted rather than called, since the caller has no handle yet and `shared_from_this`
            // does not work inside the constructor.
            _ending =
                loop.events().post([this, reason = std::string(error.what())] { end(_callbacks.onFailure, reason); });
        }
    }

    [[nodiscard]] bool active() const override { return _active; }

    void cancel() override {
        _active = false;
        _ending = {};
        _output.reset();
        _errorOutput.reset();
        if (auto* process = std::exchange(_process, nullptr)) {
            // Tells `onExit` that nobody listens any more, so that it only closes the handle.
            // After an exit `_process` is already null, and no signal is sent.
            process->data = nullptr;
            uv_process_kill(process, SIGTERM);
        }
    }

    void onRead(uv_stream_t* stream, std::string_view text) {
        // Keeps this object alive through the listener, which may let go of the last handle.
        const auto self = shared_from_this();
        if (const auto& listener = stream == asStream(_output) ? _callbacks.onOutput : _callbacks.onErrorOutput) {
            _loop.deliver([&] { listener(text); });
        }
    }

    void onEnd(uv_stream_t* stream) {
        (stream == asStream(_output) ? _output : _errorOutput).reset();
        scheduleExit();
    }

private:
    void start(const platform::ProcessDescription& description) {
        // The places are the child's descriptors 0, 1 and 2, so it gets no input.
        std::array streams{uv_stdio_container_t{UV_IGNORE}, pipeInto(_output), pipeInto(_errorOutput)};
        _process = spawn(_loop, description, {.exit_cb = onExit, .stdio_count = 3, .stdio = streams.data()});
        // Set in time although the process already runs, since libuv calls `onExit` only from a
        // later run of the loop.
        _process->data = this;
        startReading<Process>(asStream(_output));
        startReading<Process>(asStream(_errorOutput));
    }

    static void onExit(uv_process_t* process, std::int64_t status, int signal) {
        if (auto* self = static_cast<Process*>(process->data)) {
            self->_process = nullptr;
            self->_exitCode = signal != 0 ? SIGNAL_EXIT_BASE + signal : static_cast<int>(status);
            self->scheduleExit();
        }
        closeHandle(process);
    }

    void scheduleExit() {
        if (_exitCode) {
            // Each call sets the time anew. If both pipes are open at the exit, the report is due
            // 500 ms later; if one ends after 100 ms, it is due 500 ms from then; once the other
            // ends too, it is due without delay.
            const auto delay = _output || _errorOutput ? OUTPUT_GRACE : core::Duration::zero();
            _ending = _loop.events().after(delay, [this] { end(_callbacks.onExit, *_exitCode); });
        }
    }

    template <class Callback, class Outcome>
    void end(const Callback& callback, const Outcome& outcome) {
        const auto self = shared_from_this();
        // Comes before the callback, which thus finds this inactive, with its pipes let go of and
        // nothing more to report.
        cancel();
        if (callback) {
            callback(outcome);
        }
    }

    UvLoop& _loop;
    platform::ProcessCallbacks _callbacks;
    UvHandle<uv_pipe_t> _output;
    UvHandle<uv_pipe_t> _errorOutput;
    uv_process_t* _process = nullptr;
    std::optional<int> _exitCode;
    bool _active = true;
    core::Timer _ending;
};

}  // namespace

core::Handle UvProcesses::start(const platform::ProcessDescription& process, platform::ProcessCallbacks callbacks) {
    return core::Handle(std::make_shared<Process>(_loop, process, std::move(callbacks)));
}

void UvProcesses::launch(const platform::ProcessDescription& process) {
    const auto onExit = [](uv_process_t* handle, std::int64_t, int) { closeHandle(handle); };
    // Detached, the program gets a session of its own and so does not end with this one's.
    spawn(_loop, process, {.exit_cb = onExit, .flags = UV_PROCESS_DETACHED});
}

}  // namespace desktop
