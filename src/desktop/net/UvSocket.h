#pragma once

#include <string>
#include <string_view>

#include "desktop/system/UvHandle.h"
#include "desktop/system/UvLoop.h"
#include "platform/net/Network.h"

namespace desktop {

inline constexpr int MAX_PORT = 65535;

class UvSocket final : public platform::Socket {
public:
    /// Takes the connection that is waiting at `server`.
    UvSocket(UvLoop& loop, uv_stream_t* server);
    /// Tries each of the host's addresses in turn.
    UvSocket(UvLoop& loop, const std::string& host, int port);
    ~UvSocket() override;

    bool write(core::ByteView bytes) override;

    void onRead(uv_stream_t* stream, std::string_view bytes);
    void onEnd(uv_stream_t* stream);

private:
    enum class Status { Connecting, Open, Ended };

    static void onResolved(uv_getaddrinfo_t* request, int status, addrinfo* addresses);
    static void onConnected(uv_connect_t* request, int status);
    void tryNextAddress();
    void open();
    void send(core::Bytes bytes);
    void end();

    UvLoop& _loop;
    Status _status = Status::Connecting;
    UvHandle<uv_tcp_t> _tcp;
    uv_getaddrinfo_t* _lookUp = nullptr;
    Owned<addrinfo, uv_freeaddrinfo> _addresses;
    const addrinfo* _nextAddress = nullptr;
    /// What was written while still connecting.
    core::Bytes _early;
    core::Timer _closing;
};

}  // namespace desktop
