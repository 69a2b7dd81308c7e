#pragma once

#include <string>

#include "platform/io/Stores.h"
#include "platform/net/HttpClient.h"

namespace qmgamewrapper {

class ReferralExtension;

/// Reports the installation to one destination, until that has accepted a report.
class ReferralTransmitter {
public:
    struct Report {
        /// Also the key in the store of reports sent.
        std::string destination;
        std::string context;
        std::string endpoint;
        /// Empty accepts any reply.
        std::string expectedResponse;
        /// Unless empty, only an installation with this referral tag is reported.
        std::string tagFilter;
    };

    ReferralTransmitter(ReferralExtension& referral, platform::HttpClient& http, platform::Stores& stores,
                        Report report)
        : _referral(referral), _http(http), _stores(stores), _report(std::move(report)) {}

    void run();

private:
    [[nodiscard]] bool accepted() const;
    [[nodiscard]] std::string form(const std::string& tag) const;
    void handleReply(const platform::HttpResponse& response);

    ReferralExtension& _referral;
    platform::HttpClient& _http;
    platform::Stores& _stores;
    Report _report;
    core::Request _request;
};

}  // namespace qmgamewrapper
