#pragma once

#include <memory>

#include <uv.h>

#include "desktop/Owned.h"

namespace desktop {

/// libuv needs a handle's memory until it has finished closing, so that is where it is freed.
template <class T>
void closeHandle(T* handle) {
    handle->data = nullptr;
    uv_close(reinterpret_cast<uv_handle_t*>(handle), [](uv_handle_t* closed) { delete reinterpret_cast<T*>(closed); });
}

/// Once it is let go of, only its pending requests still call back, and find no owner.
template <class T>
using UvHandle = Owned<T, closeHandle<T>>;

/// `init` is one of libuv's functions that cannot fail once the loop exists.
template <class T, class... Args>
UvHandle<T> openHandle(int (*init)(uv_loop_t*, T*, Args...), uv_loop_t* loop, void* owner, Args... arguments) {
    UvHandle<T> handle(new T{});
    init(loop, handle.get(), arguments...);
    handle->data = owner;
    return handle;
}

template <class T>
uv_stream_t* asStream(const UvHandle<T>& handle) {
    return reinterpret_cast<uv_stream_t*>(handle.get());
}

/// Reads a stream whose `data` is an `Owner`, calling `owner.onRead(stream, bytes)` and at last `owner.onEnd(stream)`.
template <class Owner>
void startReading(uv_stream_t* source) {
    const auto allocate = [](uv_handle_t*, std::size_t size, uv_buf_t* buffer) { *buffer = {new char[size], size}; };
    uv_read_start(source, allocate, [](uv_stream_t* stream, ssize_t length, const uv_buf_t* buffer) {
        const std::unique_ptr<char[]> bytes(buffer->base);
        auto& owner = *static_cast<Owner*>(stream->data);
        if (length > 0) {
            owner.onRead(stream, {bytes.get(), static_cast<std::size_t>(length)});
        } else if (length < 0) {
            owner.onEnd(stream);
        }
    });
}

}  // namespace desktop
