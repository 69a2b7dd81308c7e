/*
 * Posts one install report and remembers in a local store that the destination took it. A run
 * stops early when the store already has that mark or when the referral tag does not match the
 * filter. Otherwise the form is sent and the reply handler decides whether to set the mark. A
 * report that fails or is refused leaves no mark, so a later run tries again.
 */
#include "qmgamewrapper/device/ReferralTransmitter.h"

#include "qmgamewrapper/device/ReferralExtension.h"

namespace qmgamewrapper {
namespace {

constexpr std::string_view REPORTS_SENT = ".zlttrans";

}  // namespace

void ReferralTransmitter::run() {
    _referral.log({"Running transmitter for", _report.destination});
    if (accepted()) {
        return _referral.log({"Already transmitted succesfully"});
    }
    auto tag = _referral.getReferralTag();
    // The tag can come as the literal word null, which is treated as no tag, both for the filter
    // and in the form.
    if (tag == "null") {
        tag.clear();
    }
    if (!_report.tagFilter.empty() && tag != _report.tagFilter) {
        return _referral.log({"Referral tag mismatch:", tag, "vs", _report.tagFilter, "for", _report.destination});
    }
    // The handler captures this, so the transmitter must stay alive and at the same address until
    // the reply comes.
    _request = _http.send({.method = platform::HttpRequest::Method::Post,
                           .url = _report.endpoint,
                           .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
                           .body = form(tag)},
                          [this](const platform::HttpResponse& response) { handleReply(response); });
}

bool ReferralTransmitter::accepted() const {
    // The mark has to be the boolean true; a missing entry or another value counts as not yet
    // accepted.
    return core::Value(_stores.read(REPORTS_SENT)).member(_report.destination) == core::Value(true);
}

std::string ReferralTransmitter::form(const std::string& tag) const {
    // Without the extension the record is empty: no ref_ fields are added and referral_data is
    // blank.
    const auto record = _referral.getReferral().value_or(core::TextTable{});
    const auto rawReferrer = record.find("raw_referrer");
    core::TextPairs fields{{"package_name", _referral.getPackageName()},
                           {"device_id", _referral.getDeviceID()},
                           {"referral_tag", tag},
                           {"referral_data", rawReferrer != record.end() ? rawReferrer->second : ""},
                           {"context", _report.context}};
    // The receivers decode these five twice.
    for (auto& [name, value] : fields) {
        // The first of two encodings, the second being encodeQuery: a&b becomes a%26b here and
        // a%2526b in the body.
        value = core::percentEncode(value);
    }
    // Added after the loop above, so these values are encoded once. The raw referrer therefore
    // goes out twice, as referral_data and as ref_raw_referrer.
    for (const auto& [name, value] : record) {
        fields.emplace_back("ref_" + name, value);
    }
    return core::encodeQuery(fields);
}

void ReferralTransmitter::handleReply(const platform::HttpResponse& response) {
    if (response.error) {
        return;
    }
    // The body must match exactly; even a trailing line break makes it a refusal.
    if (!_report.expectedResponse.empty() && response.body != _report.expectedResponse) {
        return _referral.log({"Bad return from server for", _report.destination});
    }
    _referral.log({"Succesful storage for", _report.destination});
    // Beside what is there: the other destination may have answered meanwhile.
    _stores.update(REPORTS_SENT, {{_report.destination, true}});
}

}  // namespace qmgamewrapper
