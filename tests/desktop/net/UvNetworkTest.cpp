/*
 * Connects sockets over the loopback interface and checks delivery, closing and errors. All
 * callbacks run from the loop, so listeners attached right after connect() miss nothing, and
 * pollUntil() drives both ends. Listening errors are thrown at once, whereas a failed connection
 * is reported by the `closed` signal.
 */
#include <gtest/gtest.h>

#include "desktop/net/UvNetwork.h"
#include "support/VirtualLoop.h"

namespace {

class UvNetwork : public testing::Test, public support::VirtualLoop {
protected:
    desktop::UvLoop uv{loop};
    desktop::UvNetwork network{uv};
    std::unique_ptr<platform::Socket> accepted;
    core::Handles listeners;
};

TEST_F(UvNetwork, CarriesWhatWasWrittenBeforeConnectingAndReportsThePeersClose) {
    const core::Bytes message(3'000'000, 7);
    core::Bytes heard;
    // Port 0 lets the system choose a free one, which server->port() then tells.
    const auto server = network.listen("127.0.0.1", 0, [&](auto socket) {
        accepted = std::move(socket);
        listeners += accepted->received.connect([&](core::ByteView bytes) {
            heard.insert(heard.end(), bytes.begin(), bytes.end());
            if (heard.size() == message.size()) {
                accepted->write(core::asBytes("bye"));
                // The socket is destroyed inside its own signal, right after writing; "bye" must
                // still arrive before the close.
                accepted.reset();
            }
        });
    });
    // A numeric name still goes through the look-up, and needs no hosts file on the machine.
    const auto client = network.connect("127.0.0.1", server->port());
    std::string answer;
    listeners += client->received.connect([&](core::ByteView bytes) { answer += core::asText(bytes); });
    // The full stop marks the close, so "bye." also proves the order.
    listeners += client->closed.connect([&] { answer += "."; });
    EXPECT_TRUE(client->write(message));

    ASSERT_TRUE(pollUntil([&] { return answer.ends_with("."); }));
    EXPECT_EQ(answer, "bye.");
    EXPECT_TRUE(heard == message);
    EXPECT_FALSE(client->write(message));
}

TEST_F(UvNetwork, ReportsWhatCannotBeBoundOrReached) {
    auto server = network.listen("127.0.0.1", 0, [](auto) {});
    const int port = server->port();
    EXPECT_THROW(network.listen("127.0.0.1", port, {}), platform::NetworkError);
    EXPECT_THROW(network.listen("nowhere", 0, {}), platform::NetworkError);
    // Frees the port, so that connecting to it below is refused.
    server.reset();

    for (const int target : {port, -1}) {
        const auto client = network.connect("127.0.0.1", target);
        bool closed = false;
        listeners += client->closed.connect([&] { closed = true; });
        EXPECT_TRUE(pollUntil([&] { return closed; })) << target;
    }
    // Dropped while it is still being looked up.
    network.connect("localhost", port);
}

}  // namespace
