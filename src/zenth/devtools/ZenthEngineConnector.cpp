/*
 * Frames and reads the editor protocol over one current socket. Both listening and connecting end
 * in adopt, which makes the new socket the current link and subscribes to its events. Arriving
 * bytes go through receive, which cuts them into messages with readMessage and readObject and
 * keeps an incomplete rest for the next arrival. Outgoing commands leave through send, which drops
 * the link when a write fails. Since the link can be dropped while a message is being handled, the
 * receiving side checks that it is still current before going on.
 */
#include "zenth/devtools/ZenthEngineConnector.h"

#include <algorithm>
#include <utility>

#include <fmt/core.h>

#include "core/Serialisation.h"

namespace zenth {

void ZenthEngineConnector::setPort(int port) {
    if (port != SAME_PORT) {
        _port = port;
    }
}

void ZenthEngineConnector::listen(const std::string& address) {
    if (!_network.supportsServerSockets()) {
        return;
    }
    // Closes the old server first. Assignment alone would open the new one while the old still
    // held the port.
    _server.reset();
    _server = _network.listen(address, _port, [this](std::unique_ptr<platform::Socket> socket) {
        adopt(std::move(socket));
        _log.trace("Got client");
        sendCommand(Protocol::CMD_HANDSHAKE);
    });
}

void ZenthEngineConnector::connect(const std::string& host, int port) {
    if (_network.supportsServerSockets()) {
        adopt(_network.connect(host, port == SAME_PORT ? _port : port));
    }
}

void ZenthEngineConnector::disconnect() {
    sendCommand(Protocol::CMD_DISCONNECT);
}

core::Connection ZenthEngineConnector::addDataHandler(std::function<void(const core::Value&)> handler) {
    return _dataHandlers.connect(std::move(handler));
}

void ZenthEngineConnector::sendData(const core::Value& object) {
    if (_client) {
        sendCommand(Protocol::CMD_SEND_DATA, core::toCbor(object));
    }
}

void ZenthEngineConnector::send(core::ByteView bytes) {
    if (_client && !_client->socket->write(bytes)) {
        _client.reset();
    }
}

void ZenthEngineConnector::adopt(std::unique_ptr<platform::Socket> socket) {
    if (_client) {
        // The old link is parked, not destroyed, so that its closed event can still reach drop,
        // which erases it.
        _replaced.push_back(std::move(_client));
    }
    _client = std::make_shared<Link>(Link{.socket = std::move(socket)});
    // The listeners belong to the link, so they capture a plain pointer; a shared one would be a
    // cycle that keeps the link alive.
    Link* link = _client.get();
    link->listeners += link->socket->closed.connect([this, link] { drop(*link); });
    link->listeners += link->socket->received.connect([this, link](core::ByteView bytes) {
        if (link == _client.get()) {
            receive(bytes);
        }
    });
}

void ZenthEngineConnector::drop(const Link& link) {
    if (&link == _client.get()) {
        _client.reset();
    } else {
        std::erase_if(_replaced, [&](const auto& other) { return other.get() == &link; });
    }
}

void ZenthEngineConnector::sendCommand(Protocol command, core::ByteView payload) {
    // The fill value puts the command in front, and the payload then overwrites the rest: 3
    // payload bytes make a message of 4.
    core::Bytes message(1 + payload.size(), static_cast<std::uint8_t>(command));
    std::copy(payload.begin(), payload.end(), message.begin() + 1);
    send(message);
}

void ZenthEngineConnector::receive(core::ByteView bytes) {
    _log.trace("Got data");
    _log.trace(std::to_string(bytes.size()));
    // This copy keeps the link alive when a message or a data handler clears _client during the
    // loop.
    const auto link = _client;
    core::Bytes stream = std::exchange(link->unread, {});
    stream.insert(stream.end(), bytes.begin(), bytes.end());

    core::ByteView rest = stream;
    while (!rest.empty() && _client == link) {
        const std::size_t used = readMessage(rest);
        if (used == 0) {
            break;
        }
        rest = rest.subspan(used);
    }
    link->unread.assign(rest.begin(), rest.end());
}

std::size_t ZenthEngineConnector::readMessage(core::ByteView bytes) {
    switch (static_cast<Protocol>(bytes.front())) {
        case Protocol::CMD_HANDSHAKE:
            _log.trace("Got handshake");
            break;
        case Protocol::CMD_DISCONNECT:
            _log.trace("Got disconnect");
            _client.reset();
            break;
        case Protocol::CMD_SEND_DATA: {
            const std::size_t length = readObject(bytes.subspan(1));
            // A 0 is passed on as it is. Adding the command byte would consume it, and the object
            // could not be read again once more bytes arrive.
            return length == 0 ? 0 : 1 + length;
        }
    }
    return 1;
}

std::size_t ZenthEngineConnector::readObject(core::ByteView bytes) {
    using Status = core::CborPrefix::Status;
    const auto object = core::parseCborPrefix(bytes.first(std::min(bytes.size(), MAX_OBJECT_BYTES)));
    if (object.status == Status::Complete) {
        traceObject(object.value);
        _dataHandlers.emit(object.value);
        return object.length;
    }
    // The parser sees at most 65536 bytes, so an object still incomplete at that size can never be
    // completed by waiting.
    if (object.status == Status::Malformed || bytes.size() >= MAX_OBJECT_BYTES) {
        _log.trace("Dropped the editor, which sent a malformed or oversized object");
        _client.reset();
    }
    return 0;
}

void ZenthEngineConnector::traceObject(const core::Value& object) const {
    _log.trace("== CMD_SEND_DATA ==");
    if (object.is(core::Value::Kind::Map)) {
        for (const auto& [name, value] : object.asMap()) {
            _log.trace(fmt::format("{}: {}", name, value.toText()));
        }
    }
    _log.trace("===================");
}

}  // namespace zenth
