/*
 * Adapts a libuv loop to the platform's network interface: listening and connecting hand out
 * platform objects, while the loop itself is only borrowed.
 */
#pragma once

#include "desktop/system/UvLoop.h"
#include "platform/net/Network.h"

namespace desktop {

class UvNetwork final : public platform::Network {
public:
    explicit UvNetwork(UvLoop& loop) : _loop(loop) {}

    [[nodiscard]] bool supportsServerSockets() const override { return true; }
    std::unique_ptr<platform::ServerSocket> listen(const std::string& address, int port, Acceptor onClient) override;
    std::unique_ptr<platform::Socket> connect(const std::string& host, int port) override;
    [[nodiscard]] std::vector<platform::NetworkInterface> interfaces() const override;

private:
    // Held by reference, so the loop must outlive this object.
    UvLoop& _loop;
};

}  // namespace desktop
