/*
 * Carries one TCP connection through libuv callbacks, either accepted from a server or opened by
 * host name. An outgoing socket looks the name up, tries the addresses found one after another and
 * opens on the first that answers; an accepted one opens at once. Bytes written before that wait
 * in `_early`. Failures that the socket notices lead to `end()`, which drops the handle and
 * announces the close through the event queue.
 */
#include "desktop/net/UvSocket.h"

#include <utility>

namespace desktop {
namespace {

/// A peer that lets this much pile up unread counts as gone.
constexpr std::size_t MAX_UNSENT_BYTES = std::size_t{64} << 20U;

// libuv keeps pointers to the request and to the bytes until the write is done, so both live
// together on the heap.
struct Write {
    uv_write_t request;
    core::Bytes bytes;
};

}  // namespace

UvSocket::UvSocket(UvLoop& loop, uv_stream_t* server)
    : _loop(loop), _tcp(openHandle(uv_tcp_init, loop.handle(), this)) {
    if (uv_accept(server, asStream(_tcp)) == 0) {
        open();
    } else {
        end();
    }
}

UvSocket::UvSocket(UvLoop& loop, const std::string& host, int port) : _loop(loop) {
    auto lookUp = std::make_unique<uv_getaddrinfo_t>();
    lookUp->data = this;
    // Without the stream hint the lookup could list the same address once for each socket type.
    const addrinfo wanted{.ai_socktype = SOCK_STREAM};
    if (port > 0 && port <= MAX_PORT &&
        uv_getaddrinfo(loop.handle(), lookUp.get(), onResolved, host.c_str(), std::to_string(port).c_str(), &wanted) ==
            0) {
        // From here `onResolved` frees the request; when the lookup cannot start, `lookUp` still
        // owns it.
        _lookUp = lookUp.release();
    } else {
        end();
    }
}

UvSocket::~UvSocket() {
    if (_lookUp) {
        // The callback runs even after a cancel, so clearing `data` tells it that the socket is
        // gone and only the request is left to free.
        _lookUp->data = nullptr;
        uv_cancel(reinterpret_cast<uv_req_t*>(_lookUp));
    }
}

bool UvSocket::write(core::ByteView bytes) {
    if (_status == Status::Connecting) {
        _early.insert(_early.end(), bytes.begin(), bytes.end());
    } else if (_status == Status::Open) {
        send({bytes.begin(), bytes.end()});
    }
    // Read after sending, so a write that ends the socket already answers false.
    return _status != Status::Ended;
}

void UvSocket::onRead(uv_stream_t* /*stream*/, std::string_view bytes) {
    _loop.deliver([&] { received.emit(core::asBytes(bytes)); });
}

void UvSocket::onEnd(uv_stream_t* /*stream*/) {
    end();
}

// A failed lookup brings no addresses, so the status needs no look: `tryNextAddress` then goes
// straight to `end()`.
void UvSocket::onResolved(uv_getaddrinfo_t* request, int /*status*/, addrinfo* addresses) {
    const std::unique_ptr<uv_getaddrinfo_t> lookUp(request);
    Owned<addrinfo, uv_freeaddrinfo> found(addresses);
    if (auto* self = static_cast<UvSocket*>(lookUp->data)) {
        self->_lookUp = nullptr;
        self->_addresses = std::move(found);
        self->_nextAddress = addresses;
        self->tryNextAddress();
    }
}

void UvSocket::onConnected(uv_connect_t* request, int status) {
    const std::unique_ptr<uv_connect_t> attempt(request);
    if (auto* self = static_cast<UvSocket*>(attempt->handle->data)) {
        status == 0 ? self->open() : self->tryNextAddress();
    }
}

void UvSocket::tryNextAddress() {
    while (_nextAddress) {
        // The list moves on before the attempt, so a refusal reported later resumes at the
        // following address.
        const auto* address = std::exchange(_nextAddress, _nextAddress->ai_next);
        _tcp = openHandle(uv_tcp_init, _loop.handle(), this);
        auto attempt = std::make_unique<uv_connect_t>();
        if (uv_tcp_connect(attempt.get(), _tcp.get(), address->ai_addr, onConnected) == 0) {
            std::ignore = attempt.release();
            return;
        }
    }
    end();
}

void UvSocket::open() {
    // Set before the early bytes go out, as `send` may end the socket and that status has to
    // stand.
    _status = Status::Open;
    uv_tcp_nodelay(_tcp.get(), 1);
    startReading<UvSocket>(asStream(_tcp));
    send(std::exchange(_early, {}));
}

// A write that fails later needs no care here: the reading side notices the broken connection.
void UvSocket::send(core::Bytes bytes) {
    if (bytes.empty()) {
        return;
    }
    auto* pending = new Write{.bytes = std::move(bytes)};
    pending->request.data = pending;
    const uv_buf_t buffer{reinterpret_cast<char*>(pending->bytes.data()), pending->bytes.size()};
    const auto onWritten = [](uv_write_t* request, int) { delete static_cast<Write*>(request->data); };
    // The limit looks at what is queued before this write: exactly 67108864 bytes still pass, one
    // more ends the socket. When `uv_write` refuses, `onWritten` does not run, so the write is
    // freed here.
    if (_tcp->write_queue_size > MAX_UNSENT_BYTES ||
        uv_write(&pending->request, asStream(_tcp), &buffer, 1, onWritten) != 0) {
        delete pending;
        end();
    }
}

void UvSocket::end() {
    _status = Status::Ended;
    _tcp.reset();
    // Posted rather than emitted here, since `end()` can run inside a constructor, before anyone
    // could listen to `closed`.
    _closing = _loop.events().post([this] { closed.emit(); });
}

}  // namespace desktop
