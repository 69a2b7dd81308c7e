#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/Value.h"
#include "platform/net/Network.h"

namespace zenth {

/// The byte that begins each message. Only data is followed by anything: one CBOR object.
enum class Protocol : std::uint8_t { CMD_HANDSHAKE = 1, CMD_DISCONNECT = 2, CMD_SEND_DATA = 3 };

/// The link to an external editor, over one TCP connection. It is idle, and drops what is sent, until `listen` or
/// `connect` brings an editor. A malformed or oversized object costs the editor its connection.
class ZenthEngineConnector {
public:
    static constexpr int DEFAULT_PORT = 13524;
    /// As an argument: the port that is set.
    static constexpr int SAME_PORT = -1;
    static constexpr std::size_t MAX_OBJECT_BYTES = std::size_t{64} << 10U;

    ZenthEngineConnector(platform::Network& network, const core::Log& log) : _network(network), _log(log) {}
    ZenthEngineConnector(const ZenthEngineConnector&) = delete;
    ZenthEngineConnector& operator=(const ZenthEngineConnector&) = delete;

    void setPort(int port = SAME_PORT);
    /// While listening, the port that was bound.
    [[nodiscard]] int port() const { return _server ? _server->port() : _port; }
    [[nodiscard]] bool linked() const { return _client != nullptr; }

    /// The editor is not asked who it is, hence loopback. Throws `platform::NetworkError`.
    void listen(const std::string& address = "127.0.0.1");
    void connect(const std::string& host, int port = SAME_PORT);
    /// Asks the editor to close the connection.
    void disconnect();

    core::Connection addDataHandler(std::function<void(const core::Value&)> handler);
    void sendData(const core::Value& object);
    void send(core::ByteView bytes);

private:
    struct Link {
        std::unique_ptr<platform::Socket> socket;
        /// What has arrived of a message that is not complete.
        core::Bytes unread;
        core::Handles listeners;
    };

    void adopt(std::unique_ptr<platform::Socket> socket);
    void drop(const Link& link);
    void sendCommand(Protocol command, core::ByteView payload = {});
    void receive(core::ByteView bytes);
    /// These give the number of bytes that they used, which is 0 when reading cannot go on.
    std::size_t readMessage(core::ByteView bytes);
    std::size_t readObject(core::ByteView bytes);
    void traceObject(const core::Value& object) const;

    platform::Network& _network;
    const core::Log& _log;
    int _port = DEFAULT_PORT;
    core::Signal<const core::Value&> _dataHandlers;
    std::shared_ptr<Link> _client;
    /// Earlier clients, which are no longer heard, until they close their ends.
    std::vector<std::shared_ptr<Link>> _replaced;
    std::unique_ptr<platform::ServerSocket> _server;
};

}  // namespace zenth
