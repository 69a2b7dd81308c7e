/*
 * Reads referral facts from the device extension and starts one install report for each
 * destination in a fixed table. The transmitters call back into this object for the tag, the ids
 * and the referral record, and write their progress to its log. They stay in a member list,
 * because their replies arrive after run has returned. Logging is off until it is enabled, so that
 * has to happen before run if its messages are wanted.
 */
#include "qmgamewrapper/device/ReferralExtension.h"

#include "core/Nullable.h"

namespace qmgamewrapper {
namespace {

constexpr struct {
    const char* name;
    const char* serviceKey;
    const char* path;
    const char* expectedResponse;
    const char* tagFilter;
} DESTINATIONS[] = {
    {"zlt", "service.gameData", "/api/logInstall", "true", ""},
    {"appebee", "service.appebee", "/web_services/google_play_notification.php", "", "appebee"},
};

}  // namespace

void ReferralExtension::run(const std::string& context) {
    if (!_extension.present()) {
        return;
    }
    init();
    for (const auto& destination : DESTINATIONS) {
        // The report copies the table's texts and joins the configured service address with the
        // path, which brings its own leading slash.
        ReferralTransmitter::Report report{.destination = destination.name,
                                           .context = context,
                                           .endpoint = _build.get(destination.serviceKey) + destination.path,
                                           .expectedResponse = destination.expectedResponse,
                                           .tagFilter = destination.tagFilter};
        // A list never moves its elements, which matters because the reply handler captures the
        // transmitter's address; a growing vector would leave it dangling.
        _transmitters.emplace_back(*this, _http, _stores, std::move(report)).run();
    }
}

std::string ReferralExtension::getDeviceID() const {
    return text("getDeviceID", "x0000000-00000000", "x100000-00000000");
}

std::string ReferralExtension::getPackageName() const {
    return text("getPackageName", "unknown(1)", "unknown(2)");
}

std::string ReferralExtension::getReferralTag() const {
    return text("getReferralTag", "", "unknown(2)");
}

std::optional<core::TextTable> ReferralExtension::getReferral() const {
    if (!_extension.present()) {
        return std::nullopt;
    }
    const auto answer = _extension.tryCall("getReferral");
    if (!answer || !answer->is(core::Value::Kind::List)) {
        return core::TextTable{{"transmitted", "false"}};
    }
    core::TextTable record;
    const auto& entries = answer->asList();
    // Names and values alternate in one flat list: a, 1, b becomes a=1 and b with an empty text. A
    // repeated name keeps its last value.
    for (std::size_t name = 0; name < entries.size(); name += 2) {
        record[entries[name].toText()] = name + 1 < entries.size() ? core::textOrEmpty(entries[name + 1]) : "";
    }
    return record;
}

void ReferralExtension::setLoggingEnabled(bool enabled) {
    _logging = enabled;
    _extension.send("setLogging", {enabled});
}

void ReferralExtension::log(const std::vector<std::string>& pieces) {
    if (_logging) {
        _log.push_back(core::join(pieces, " "));
    }
}

std::string ReferralExtension::getLog(std::size_t keep) {
    if (_log.size() > keep) {
        // With 130 entries and keep at 100, the first 30 go. The size check above keeps the
        // subtraction from reaching before the beginning.
        _log.erase(_log.begin(), _log.end() - static_cast<std::ptrdiff_t>(keep));
    }
    return core::join(_log, "\n");
}

std::string ReferralExtension::text(std::string_view function, std::string_view whenMissing,
                                    std::string_view whenFailing) const {
    // An answer settles it; presence is asked afterwards, just to choose between the two fallback
    // texts.
    if (const auto answer = _extension.tryCall(function)) {
        return core::textOrEmpty(*answer);
    }
    return std::string(_extension.present() ? whenFailing : whenMissing);
}

}  // namespace qmgamewrapper
