#include <thread>

#include <gmock/gmock.h>

#include "desktop/net/CurlHttpClient.h"
#include "standin/StandInServices.h"
#include "support/TemporaryFolder.h"
#include "support/VirtualLoop.h"

namespace desktop {
namespace {

using namespace std::chrono_literals;
using platform::HttpRequest;
using platform::HttpResponse;
using Fault = tools::WebReply::Fault;

struct Http : testing::Test, support::VirtualLoop {
    [[nodiscard]] std::string url(const char* path) const { return services.address() + path; }

    core::Request start(HttpRequest request) {
        return client->send(std::move(request), [this](const HttpResponse& response) { replies.push_back(response); });
    }

    // Besides fetching, this checks the contract of every request: no reply from within send(),
    // and exactly one by the time the handle is inactive. It clears `replies` first, so earlier
    // ones are lost.
    HttpResponse fetch(HttpRequest request) {
        replies.clear();
        const auto handle = start(std::move(request));
        EXPECT_TRUE(replies.empty());
        EXPECT_TRUE(pollUntil([&] { return !handle.active(); }));
        EXPECT_EQ(replies.size(), 1);
        return replies.at(0);
    }

    tools::StandInServices services;
    // Optional, so that a test can destroy the client while a handle is still held.
    std::optional<CurlHttpClient> client{loop};
    std::vector<HttpResponse> replies;
};

TEST_F(Http, CarriesBinaryBodiesAndTheCallersHeaders) {
    services.route("/echo", [](const tools::WebRequest& request) { return tools::WebReply{.body = request.body}; });
    // The zero bytes would cut the body short wherever it was treated as a C string.
    const auto body = std::string(2'000'000, '\0') + "end";
    std::vector<std::pair<std::size_t, std::size_t>> progress;
    const auto response =
        fetch({.method = HttpRequest::Method::Post,
               .url = url("/echo"),
               .headers = {{"X-Name", "a: b"}, {"Content-Type", "application/x-test"}},
               .body = body,
               .onProgress = [&](auto received, auto total) { progress.emplace_back(received, total); }});
    EXPECT_EQ(response.error, std::nullopt);
    // Compared inside EXPECT_TRUE so that a failure does not print two megabytes.
    EXPECT_TRUE(response.body == body);
    // Sorted pairs mean that the received count never goes down.
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_THAT(progress, testing::Contains(std::pair(body.size(), body.size())));
    EXPECT_EQ(services.requests().at(0).header("x-name"), "a: b");
    EXPECT_EQ(services.requests().at(0).header("content-type"), "application/x-test");
}

TEST_F(Http, RefusesWhatIsNotPlainHttpWithoutSending) {
    const HttpRequest requests[] = {
        {.url = ""},
        {.url = "/api/logStat"},
        {.url = url("/").substr(std::string_view("http://").size())},
        {.url = "file:///etc/passwd"},
        {.url = url("/a\r\nb")},
        {.url = url("/"), .headers = {{"X-Name", "a\r\nX-Other: b"}}},
    };
    for (const auto& request : requests) {
        EXPECT_TRUE(fetch(request).error) << request.url;
    }
    EXPECT_TRUE(services.requests().empty());
}

TEST_F(Http, FollowsRedirectsOnlyToHttpAndNotForEver) {
    const support::TemporaryFolder folder;
    const auto redirectedTo = [this](const std::string& location) {
        services.route("/from", {.status = 302, .headers = {{"Location", location}}});
        return fetch({.url = url("/from")});
    };
    services.route("/to", {.body = "arrived"});
    EXPECT_EQ(redirectedTo("/to").body, "arrived");
    // This redirect leads to itself, so an error here shows that the chain is cut off.
    EXPECT_TRUE(redirectedTo("/from").error);
    for (const auto& location : {"file://" + folder.write("secret", "x").string(), std::string("ftp://127.0.0.1:1/")}) {
        // The file exists and the FTP port would fail anyway, so the text is checked to show that
        // the scheme was the reason.
        EXPECT_THAT(redirectedTo(location).error, testing::Optional(testing::HasSubstr("Unsupported protocol")));
    }
}

TEST_F(Http, TakesRepliesUpToTheLimitWithASuccessfulStatus) {
    services.route("/ten", {.body = "0123456789"});
    // The limit is inclusive: ten bytes fit in 10 and not in 9.
    EXPECT_FALSE(fetch({.url = url("/ten"), .maxReplyBytes = 10}).error);
    EXPECT_TRUE(fetch({.url = url("/ten"), .maxReplyBytes = 9}).error);
    const auto missing = fetch({.url = url("/missing")});
    EXPECT_TRUE(missing.error);
    // The status is still reported beside the error.
    EXPECT_EQ(missing.status, 404);
}

TEST_F(Http, LosesNothingWhereItPausesAFastServer) {
    constexpr std::size_t TURN = std::size_t{256} << 10U;
    // The sizes are 262144, 262145, 282144 and 524289 bytes: a whole turn, and several remainders
    // after one or two turns that would be missing if the end were dropped.
    for (const auto size : {TURN, TURN + 1, TURN + 20'000, 2 * TURN + 1}) {
        services.route("/large", {.body = std::string(size, 'x')});
        replies.clear();
        const auto request = start({.url = url("/large")});
        while (request.active()) {
            std::this_thread::sleep_for(10ms);  // lets the reply pile up
            settle();
        }
        EXPECT_EQ(replies.at(0).body.size(), size);
        EXPECT_TRUE(fetch({.url = url("/large"), .maxReplyBytes = size - 1}).error);
    }
}

TEST_F(Http, AStalledTransferHoldsUpNeitherTheLoopNorOthersAndTimesOut) {
    services.route("/stall", {.fault = Fault::Stall});
    services.route("/quick", {.body = "quick"});
    const auto stalled = start({.url = url("/stall"), .stallTimeout = 5s});
    // fetch() insists on a single reply, so the stalled request must still be silent here.
    EXPECT_EQ(fetch({.url = url("/quick")}).body, "quick");
    // The timeout is checked to the millisecond, which needs the polling in fetch() to leave the
    // loop's clock alone.
    advance(4999ms);
    EXPECT_TRUE(stalled.active());
    advance(1ms);
    ASSERT_EQ(replies.size(), 2);
    // The quick reply is at 0 and the timeout follows it.
    EXPECT_TRUE(replies[1].error);
}

TEST_F(Http, CancellingDropsTheCallbacksAtOnceEvenFromInsideOne) {
    services.route("/page", {.body = "page"});
    // Both callbacks hold a copy, so a count of 1 proves that both were destroyed, including the
    // one that was running when it cancelled.
    const auto token = std::make_shared<int>();
    // Declared before it is assigned, because the progress callback refers to it.
    core::Request request;
    request = client->send({.url = url("/page"), .onProgress = [&, token](auto, auto) { request.cancel(); }},
                           [token](const HttpResponse&) { ADD_FAILURE(); });
    EXPECT_TRUE(pollUntil([&] { return !request.active(); }));
    EXPECT_EQ(token.use_count(), 1);
    advance(1min);
}

TEST_F(Http, AHandleMayOutliveTheClient) {
    const auto request = start({.url = url("/page")});
    settle();
    // A reply that already came during settle() does not matter; only one after the client has
    // gone would.
    replies.clear();
    client.reset();
    advance(1min);
    EXPECT_FALSE(request.active());
    EXPECT_TRUE(replies.empty());
}

}  // namespace
}  // namespace desktop
