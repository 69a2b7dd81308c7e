#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/EventLoop.h"
#include "core/Value.h"
#include "platform/io/BuildValues.h"
#include "platform/io/Stores.h"
#include "platform/net/HttpClient.h"

namespace qmgamewrapper {

class DebugLog;

/// A table for the whole device, kept in a local store and synchronised with the server-settings service. Keys
/// that begin with "s." or "s:" belong to the server and are never sent back.
class DeviceSharedObject {
public:
    static constexpr std::string_view EVENT_SYNCED = "dso_synced";
    static constexpr std::string_view EVENT_OFFLINE = "dso_offline";
    static constexpr std::chrono::milliseconds TIME_OUT{20'000};
    /// What the table may hold once a reply is merged. The service sends a few dozen keys and settings; these leave
    /// room for hundreds of times that, while the store stays quick to read and far inside the largest store that
    /// can be read back. A reply that would take the table past either is refused whole.
    static constexpr std::size_t MAX_KEYS = 10'000;
    static constexpr std::size_t MAX_BYTES = std::size_t{8} << 20U;

    struct Identity {
        /// The publisher's device id, which also names the local store.
        std::string kova;
        std::string packageName;
        /// The store context as configured; "desktop" never fetches.
        std::string context;
    };

    /// Reads the local store; nothing is sent before `prefetch`.
    DeviceSharedObject(core::EventLoop& loop, platform::HttpClient& http, platform::Stores& stores,
                       const platform::BuildValues& build, const core::Log& log, const DebugLog& debug,
                       Identity identity);

    /// Asks the service for the device's record, once in a run. In the desktop context it goes offline instead,
    /// before it returns.
    void prefetch();

    /// Changing the table here neither sends nor stores it.
    [[nodiscard]] core::Value::Map& data() { return _data; }
    /// Null for a key that the table lacks.
    [[nodiscard]] core::Value get(std::string_view key) const;
    [[nodiscard]] core::Value getServerSetting(std::string_view name) const;
    [[nodiscard]] std::vector<std::string> getPackageNames() const;
    /// Whether any reply has been merged.
    [[nodiscard]] bool synced() const { return _synced; }

    /// Sends the table and stores it; gives "flushed" or "failed". A store has no quota, so the minimum needs no
    /// reserving.
    std::string flush(std::size_t minimumDiskSpace = 0);
    /// These send the whole table without storing it.
    void setProperty(std::string key, core::Value value = {});
    void setDirty(std::string_view key);
    void transmitEvent(std::string_view name, const core::Value& eventData = "");

    void dump() const;
    void dsoOffline();
    void close() { flush(); }
    /// Keeps every key: the table is shared with the server and with other games.
    void clear() {}
    /// These throw: the object talks to its own service only.
    [[noreturn]] static void connect(const core::Value& connection, std::string_view parameters);
    [[noreturn]] static void send(const core::Value::List& arguments);

    /// `EVENT_SYNCED`: a reply has been merged.
    core::Signal<> onSynced;
    /// `EVENT_OFFLINE`: the first failure or time-out. Later replies are still merged.
    core::Signal<> onOffline;

private:
    [[nodiscard]] std::string storeName() const;
    /// Writes the table, unless the store holds it already; false when the store cannot take it now.
    bool store();
    void transmit();
    void request(platform::HttpRequest::Method method, std::string_view path, std::string body = {});
    void logRequest(const platform::HttpRequest& request) const;
    void handleReply(const platform::HttpResponse& response);
    /// Merges each member of the reply that is well formed into `table`, and logs the others.
    void merge(const core::Value& reply, core::Value::Map& table) const;

    core::EventLoop& _loop;
    platform::HttpClient& _http;
    platform::Stores& _stores;
    const core::Log& _log;
    const DebugLog& _debug;
    std::string _service;
    Identity _identity;
    /// What the store is known to hold; nothing while it cannot be read.
    std::optional<core::Value::Map> _stored;
    core::Value::Map _data;
    bool _fetched = false;
    bool _synced = false;
    bool _offline = false;
    core::Timer _timeOut;
    core::Handles _requests;
};

}  // namespace qmgamewrapper
