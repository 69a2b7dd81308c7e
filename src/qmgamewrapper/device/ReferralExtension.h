#pragma once

#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Text.h"
#include "platform/io/BuildValues.h"
#include "qmgamewrapper/device/Extension.h"
#include "qmgamewrapper/device/ReferralTransmitter.h"

namespace qmgamewrapper {

/// How this installation came about, and the reports that tell of it. The getters never throw: fixed texts stand
/// for a missing and for a failing extension.
class ReferralExtension {
public:
    static constexpr std::string_view EXTENSION_ID = "com.zlt.extensions.referral";
    static constexpr std::size_t DEFAULT_LOG_LENGTH = 100;

    ReferralExtension(platform::DeviceExtensions& device, platform::HttpClient& http, platform::Stores& stores,
                      const platform::BuildValues& build)
        : _extension(device, EXTENSION_ID), _http(http), _stores(stores), _build(build) {}

    /// Sends the install reports that have not been accepted yet; `context` is the store platform's name.
    void run(const std::string& context = "unknown");
    void init() const { _extension.send("init"); }

    [[nodiscard]] std::string getDeviceID() const;
    [[nodiscard]] std::string getPackageName() const;
    [[nodiscard]] std::string getReferralTag() const;
    /// Nothing without the extension.
    [[nodiscard]] std::optional<core::TextTable> getReferral() const;

    void setLoggingEnabled(bool enabled);
    void log(const std::vector<std::string>& pieces);
    /// Drops all but the last `keep` entries for good, and gives those, one to a line.
    std::string getLog(std::size_t keep = DEFAULT_LOG_LENGTH);

private:
    [[nodiscard]] std::string text(std::string_view function, std::string_view whenMissing,
                                   std::string_view whenFailing) const;

    Extension _extension;
    platform::HttpClient& _http;
    platform::Stores& _stores;
    const platform::BuildValues& _build;
    bool _logging = false;
    std::vector<std::string> _log;
    std::list<ReferralTransmitter> _transmitters;
};

}  // namespace qmgamewrapper
