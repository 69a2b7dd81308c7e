/*
 * Provides listening sockets, outgoing connections and a list of network interfaces on top of
 * libuv. A server socket binds and listens while it is constructed and throws if that fails; each
 * client then reaches the acceptor as a new `UvSocket`, through the loop's `deliver`. Outgoing
 * connections use the same socket class.
 */
#include "desktop/net/UvNetwork.h"

#include <algorithm>
#include <span>

#include <fmt/core.h>

#include "core/Text.h"
#include "desktop/net/UvSocket.h"

namespace desktop {
namespace {

constexpr int BACKLOG = 16;

class UvServerSocket final : public platform::ServerSocket {
public:
    UvServerSocket(UvLoop& loop, const std::string& address, int port, platform::Network::Acceptor onClient)
        : _loop(loop), _onClient(std::move(onClient)), _tcp(openHandle(uv_tcp_init, loop.handle(), this)) {
        if (const int error = listen(address, port); error != 0) {
            throw platform::NetworkError(
                fmt::format("Cannot listen on {} port {}: {}", address, port, uv_strerror(error)));
        }
    }

    // The port lies at the same place in both kinds of address.
    [[nodiscard]] int port() const override {
        // The IPv6 structure is the larger one, so an IPv4 address fits as well. Asking the socket
        // gives the real port even if it was opened with port 0 and the system chose one.
        sockaddr_in6 address{};
        int length = sizeof address;
        uv_tcp_getsockname(_tcp.get(), reinterpret_cast<sockaddr*>(&address), &length);
        return ntohs(address.sin6_port);
    }

private:
    int listen(const std::string& address, int port) {
        sockaddr_in6 place{};
        // The address is read as IPv6 and, failing that, as IPv4 into the same storage; a host
        // name is neither and gives `UV_EINVAL`. The range is tested first because the port is
        // stored in 16 bits, where 65536 would turn into 0.
        if (port < 0 || port > MAX_PORT ||
            (uv_ip6_addr(address.c_str(), port, &place) != 0 &&
             uv_ip4_addr(address.c_str(), port, reinterpret_cast<sockaddr_in*>(&place)) != 0)) {
            return UV_EINVAL;
        }
        const int error = uv_tcp_bind(_tcp.get(), reinterpret_cast<sockaddr*>(&place), 0);
        return error != 0 ? error : uv_listen(asStream(_tcp), BACKLOG, onConnection);
    }

    static void onConnection(uv_stream_t* server, int status) {
        // A failed connection attempt is passed over, and the server goes on listening.
        if (status == 0) {
            auto& self = *static_cast<UvServerSocket*>(server->data);
            // The acceptor is copied because it may destroy the server.
            self._loop.deliver(
                [&, accept = self._onClient] { accept(std::make_unique<UvSocket>(self._loop, server)); });
        }
    }

    UvLoop& _loop;
    platform::Network::Acceptor _onClient;
    UvHandle<uv_tcp_t> _tcp;
};

platform::NetworkInterface describe(const uv_interface_address_t& address) {
    std::vector<std::string> bytes;
    for (const char byte : address.phys_addr) {
        // The cast keeps a byte such as 0xFE from being formatted as a negative number where
        // `char` is signed; it gives "FE", and 10 gives "0A".
        bytes.push_back(fmt::format("{:02X}", static_cast<unsigned char>(byte)));
    }
    return {.name = address.name,
            .hardwareAddress = core::join(bytes, ":"),
            .active = true,
            .hasParent = core::contains(address.name, ":")};
}

}  // namespace

std::unique_ptr<platform::ServerSocket> UvNetwork::listen(const std::string& address, int port, Acceptor onClient) {
    return std::make_unique<UvServerSocket>(_loop, address, port, std::move(onClient));
}

std::unique_ptr<platform::Socket> UvNetwork::connect(const std::string& host, int port) {
    return std::make_unique<UvSocket>(_loop, host, port);
}

// libuv lists the interfaces that are up, once for each of their addresses.
std::vector<platform::NetworkInterface> UvNetwork::interfaces() const {
    uv_interface_address_t* addresses = nullptr;
    int count = 0;
    // A failed query looks the same to the caller as a machine without external interfaces.
    if (uv_interface_addresses(&addresses, &count) != 0) {
        return {};
    }
    std::vector<platform::NetworkInterface> found;
    for (const auto& address : std::span(addresses, count)) {
        // Loopback is left out. An interface with an IPv4 and an IPv6 address is listed twice by
        // libuv, and the first entry is kept.
        if (address.is_internal == 0 &&
            std::ranges::count(found, address.name, &platform::NetworkInterface::name) == 0) {
            found.push_back(describe(address));
        }
    }
    uv_free_interface_addresses(addresses, count);
    return found;
}

}  // namespace desktop
