/*
 * Sends a request to a server in this process whose reply is oversized, and gives the CPU
 * milliseconds of the costliest round of frames. Each round sleeps for a frame's time while the
 * server goes on sending, then runs the loop's frames, until the request is no longer active.
 */
#include <algorithm>
#include <ctime>
#include <thread>

#include "bench/frame/Figure.h"
#include "desktop/net/CurlHttpClient.h"
#include "standin/StandInServices.h"
#include "support/VirtualLoop.h"

namespace bench {
namespace {

/// Of this thread alone, since the server runs in the same process.
Milliseconds threadCpuTime() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

double longestFrameOfEndlessReply() {
    tools::StandInServices services;
    services.route("/", {.fault = tools::WebReply::Fault::Oversized});
    support::VirtualLoop time;
    desktop::CurlHttpClient client(time.loop);
    const auto request = client.send({.url = services.address()}, [](const platform::HttpResponse&) {});
    // Stays at zero if the request has already ended before the first round.
    Milliseconds longest{};
    while (request.active()) {
        std::this_thread::sleep_for(support::VirtualLoop::FRAME_TIME);
        const auto start = threadCpuTime();
        time.runFrames();
        longest = std::max(longest, threadCpuTime() - start);
    }
    return longest.count();
}

const Figure ENDLESS_REPLY("Longest frame while a server floods the client", 16, "ms", longestFrameOfEndlessReply);

}  // namespace
}  // namespace bench
