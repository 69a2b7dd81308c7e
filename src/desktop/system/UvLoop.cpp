#include "desktop/system/UvLoop.h"

#include <csignal>
#include <stdexcept>

#include "desktop/system/UvHandle.h"

namespace desktop {

UvLoop::UvLoop(core::EventLoop& events) : _events(events) {}

UvLoop::~UvLoop() {
    if (!_loop) {
        return;
    }
    // Only processes that are still running can be open by now, and they are not waited for.
    const auto closeProcess = [](uv_handle_t* handle, void*) {
        if (handle->type == UV_PROCESS && uv_is_closing(handle) == 0) {
            closeHandle(reinterpret_cast<uv_process_t*>(handle));
        }
    };
    uv_walk(_loop.get(), closeProcess, nullptr);
    uv_run(_loop.get(), UV_RUN_NOWAIT);
    while (_loop->active_reqs.count > 0) {
        uv_run(_loop.get(), UV_RUN_ONCE);
    }
    uv_loop_close(_loop.get());
}

uv_loop_t* UvLoop::handle() {
    if (_loop) {
        return _loop.get();
    }
    auto loop = std::make_unique<uv_loop_t>();
    if (const int error = uv_loop_init(loop.get()); error != 0) {
        throw std::runtime_error(uv_strerror(error));
    }
    _loop = std::move(loop);
    // Writing to a peer that has gone must fail, not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    _polling = _events.onPoll([this] { uv_run(_loop.get(), UV_RUN_NOWAIT); });
    return _loop.get();
}

}  // namespace desktop
