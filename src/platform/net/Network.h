#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "core/Signal.h"

namespace platform {

class NetworkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A TCP connection. Destroying it closes it, and is safe from inside its own signals.
class Socket {
public:
    virtual ~Socket() = default;

    /// Queues the bytes, also while still connecting. False once the connection has ended.
    virtual bool write(core::ByteView bytes) = 0;

    core::Signal<core::ByteView> received;
    /// The peer closed the connection, or it failed or could not be made.
    core::Signal<> closed;
};

/// Listens until it is destroyed.
class ServerSocket {
public:
    virtual ~ServerSocket() = default;
    [[nodiscard]] virtual int port() const = 0;
};

struct NetworkInterface {
    std::string name;
    std::string hardwareAddress;
    bool active = false;
    /// An alias or virtual interface on top of another.
    bool hasParent = false;
};

class Network {
public:
    using Acceptor = std::function<void(std::unique_ptr<Socket> client)>;

    virtual ~Network() = default;

    [[nodiscard]] virtual bool supportsServerSockets() const = 0;
    /// Port 0 takes any free one. Throws `NetworkError` when the address cannot be bound.
    virtual std::unique_ptr<ServerSocket> listen(const std::string& address, int port, Acceptor onClient) = 0;
    virtual std::unique_ptr<Socket> connect(const std::string& host, int port) = 0;
    /// Without loopback.
    [[nodiscard]] virtual std::vector<NetworkInterface> interfaces() const = 0;
};

}  // namespace platform
