/*
 * Plays one byte stream to an engine connector twice, in one piece and in small chunks, and
 * requires the same objects from both runs. A scripted network takes the place of a real one:
 * `receive` emits chunks on its signal, the socket passes them on, and the connector's handler
 * applies each object to a particle library and records it.
 */
#include "core/Serialisation.h"
#include "fuzz/frame/Target.h"
#include "zenth/devtools/ZenthEngineConnector.h"
#include "zenth/particles/ParticleLibrary.h"

namespace fuzz {
namespace {

/// Its one connection receives whatever is emitted on `incoming`.
struct ScriptedNetwork final : platform::Network {
    struct ScriptedSocket final : platform::Socket {
        bool write(core::ByteView /*bytes*/) override { return true; }
        core::Connection feed;
    };

    [[nodiscard]] bool supportsServerSockets() const override { return true; }
    [[nodiscard]] std::vector<platform::NetworkInterface> interfaces() const override { return {}; }

    std::unique_ptr<platform::ServerSocket> listen(const std::string& /*address*/, int /*port*/,
                                                   Acceptor /*onClient*/) override {
        throw platform::NetworkError("This network only connects");
    }

    std::unique_ptr<platform::Socket> connect(const std::string& /*host*/, int /*port*/) override {
        auto socket = std::make_unique<ScriptedSocket>();
        // The reference stays valid when the socket is handed over, because only the pointer moves
        // and not the object.
        socket->feed = incoming.connect([&received = socket->received](auto bytes) { received.emit(bytes); });
        return socket;
    }

    core::Signal<core::ByteView> incoming;
};

/// Gives the objects that were heard, each applied to a type and an emitter.
std::vector<core::Bytes> receive(core::ByteView stream, std::size_t chunkSize) {
    const core::Log log;
    // A fixed seed, so that the two runs can differ only by their chunks.
    core::RandomSource random(1);
    zenth::ParticleLibrary library(random, log);
    library.loadParticlesDefinition(R"({"spark": {}})");
    const auto emitters = library.loadEmitters(R"([{"particle": "spark"}])");

    ScriptedNetwork network;
    zenth::ZenthEngineConnector connector(network, log);
    std::vector<core::Bytes> heard;
    const auto handler = connector.addDataHandler([&](const core::Value& object) {
        library.handleMessage(object);
        // Kept as bytes, which the two runs can be compared by.
        heard.push_back(core::toCbor(object));
    });
    connector.connect("editor");
    // `chunkSize` must not be 0 unless the stream is empty, or `sent` would never advance.
    for (std::size_t sent = 0; sent < stream.size(); sent += chunkSize) {
        network.incoming.emit(stream.subspan(sent, std::min(chunkSize, stream.size() - sent)));
    }
    return heard;
}

}  // namespace

/// The input is all that an editor sends.
void editorStream(core::ByteView input) {
    // The 1 keeps short inputs from giving 0. 100 bytes go in chunks of 7, which makes 15 of them.
    const std::size_t smallChunk = 1 + input.size() / 16;
    require(receive(input, input.size()) == receive(input, smallChunk), "It does not matter where a stream is split");
}

}  // namespace fuzz
