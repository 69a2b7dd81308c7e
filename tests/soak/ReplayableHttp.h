#pragma once

#include "desktop/net/CurlHttpClient.h"
#include "soak/Dice.h"
#include "support/VirtualLoop.h"

namespace soak {

/// Real requests whose timing is not left to the machine: each is carried out on the spot, and its answer held back
/// for a random while of the virtual clock.
class ReplayableHttp final : public platform::HttpClient {
public:
    ReplayableHttp(core::EventLoop& loop, Dice& dice) : _loop(loop), _dice(dice) {}

    core::Request send(platform::HttpRequest request, Completion onComplete) override;

private:
    core::EventLoop& _loop;
    Dice& _dice;
    support::VirtualLoop _transfers;
    desktop::CurlHttpClient _client{_transfers.loop};
};

}  // namespace soak
