#pragma once

#include <string>
#include <string_view>

#include "core/Log.h"
#include "qmgamewrapper/device/Extension.h"

namespace platform {
class Application;
}

namespace qmgamewrapper {

/// The publisher's binding to HyprMX. The answers to `prepare` arrive as statuses of the extension, but the outcome
/// of an offer as the first argument of an invocation of the application. A call that fails is ignored.
class HyprMXExtension {
public:
    static constexpr std::string_view EXTENSION_ID = "com.zlt.HyprMX";

    static constexpr std::string_view EVENT_OFFER_AVAILABLE = "offersAvailable";
    static constexpr std::string_view EVENT_NO_OFFERS_AVAILABLE = "noOffersAvailable";
    static constexpr std::string_view EVENT_ERROR = "error";
    static constexpr std::string_view EVENT_NO_CONTENT_AVAILABLE = "onNoContentAvailable";
    static constexpr std::string_view EVENT_OFFER_CANCELLED = "onOfferCancelled";
    static constexpr std::string_view EVENT_OFFER_COMPLETED = "onOfferCompleted";
    static constexpr std::string_view EVENT_USER_OPTED_OUT = "onUserOptedOut";

    HyprMXExtension(Extension extension, platform::Application& application, const core::Log& log);

    void init(const core::Value& distributorId, const core::Value& propertyId) const {
        _extension.send("initFunctionKey", {distributorId, propertyId});
    }
    void overrideUserId(const std::string& userId) const { _extension.send("overrideFunctionKey", {userId}); }
    void prepare() const { _extension.send("prepareFunctionKey"); }
    void show() const { _extension.send("showFunctionKey"); }

    core::Signal<const std::string&> event;

private:
    Extension _extension;
    core::Handles _listeners;
};

}  // namespace qmgamewrapper
