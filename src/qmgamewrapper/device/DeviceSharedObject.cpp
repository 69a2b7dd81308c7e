/*
 * Keeps a table of keys and values in memory, backs it with a local store and exchanges it with a
 * server over HTTP. The constructor loads the stored table, and prefetch asks the server for its
 * own. setProperty, setDirty and flush post the table without the server's keys. Replies to all
 * these requests go through handleReply, which merges a good one, stores the result and emits
 * onSynced. Transport errors, unreadable or oversized replies and the timeout lead to dsoOffline,
 * which emits onOffline the first time only.
 */
#include "qmgamewrapper/device/DeviceSharedObject.h"

#include <optional>
#include <stdexcept>

#include <fmt/core.h>

#include "core/Serialisation.h"
#include "qmgamewrapper/settings/DebugLog.h"

namespace qmgamewrapper {
namespace {

using core::Value;
using Method = platform::HttpRequest::Method;

// The server's setting "volume" is kept as "s.volume", so it does not collide with a key "volume"
// in the same table.
constexpr const char* SETTING_PREFIX = "s.";
constexpr const char* PACKAGE_NAMES_KEY = "s:packageNames";

// Picks out the keys that transmit() must not send back: "s.volume" and "s:packageNames" match,
// "score" does not.
bool belongsToServer(std::string_view key) {
    return key.starts_with(SETTING_PREFIX) || key.starts_with("s:");
}

/// Escapes the control characters, which could end the header's line.
std::string headerValue(std::string_view text) {
    std::string value;
    for (const char c : text) {
        // The cast matters where char is signed: bytes of UTF-8 from 0x80 up would be negative
        // there and count as control characters.
        const bool control = static_cast<unsigned char>(c) < ' ' || c == '\x7F';
        value += control ? core::percentEncode({&c, 1}) : std::string(1, c);
    }
    return value;
}

/// Some servers write an empty object as an empty list.
bool isObject(const Value& value) {
    // Only the empty list passes; a list with entries is malformed.
    return value.is(Value::Kind::Map) || value == Value(Value::List{});
}

Value::Map membersOf(const Value& object) {
    return object.is(Value::Kind::Map) ? object.asMap() : Value::Map{};
}

bool hasMember(const Value& value, std::string_view name) {
    return value.is(Value::Kind::Map) && value.asMap().contains(name);
}

/// Why a table is too large to keep; nothing when it keeps within the bounds.
std::optional<std::string> refusalOf(const Value::Map& table) {
    // The count comes first because it is cheap, while the size in bytes needs the whole table
    // encoded. A table exactly at either bound is accepted.
    if (table.size() > DeviceSharedObject::MAX_KEYS) {
        return fmt::format("it would leave the device table {} keys, more than the {} allowed", table.size(),
                           DeviceSharedObject::MAX_KEYS);
    }
    if (const auto bytes = core::toCbor(table).size(); bytes > DeviceSharedObject::MAX_BYTES) {
        return fmt::format("it would leave the device table {} bytes, more than the {} allowed", bytes,
                           DeviceSharedObject::MAX_BYTES);
    }
    return std::nullopt;
}

// Entries of other kinds are converted to text, and anything but a list gives no texts.
std::vector<std::string> textsOf(const Value& list) {
    std::vector<std::string> texts;
    if (list.is(Value::Kind::List)) {
        for (const auto& entry : list.asList()) {
            texts.push_back(entry.toText());
        }
    }
    return texts;
}

}  // namespace

// Members are initialised in the order of their declaration: _identity must come before _stored,
// since storeName() reads it, and _stored before _data, which copies it. If tryRead gives nothing,
// _stored stays without a value and the first store() writes even an empty table.
DeviceSharedObject::DeviceSharedObject(core::EventLoop& loop, platform::HttpClient& http, platform::Stores& stores,
                                       const platform::BuildValues& build, const core::Log& log, const DebugLog& debug,
                                       Identity identity)
    : _loop(loop),
      _http(http),
      _stores(stores),
      _log(log),
      _debug(debug),
      _service(build.get("service.serverSettings")),
      _identity(std::move(identity)),
      _stored(stores.tryRead(storeName())),
      _data(_stored.value_or(Value::Map{})) {}

void DeviceSharedObject::prefetch() {
    // The flag is set by the same call that tests it, so a second prefetch does nothing, even
    // after a failure.
    if (std::exchange(_fetched, true)) {
        return;
    }
    if (_identity.context == "desktop") {
        // Emits onOffline before prefetch returns, so listeners must be connected beforehand.
        return dsoOffline();
    }
    // The timeout does not withdraw the request: a late reply is still merged, and onSynced can
    // then follow onOffline.
    _timeOut = _loop.after(TIME_OUT, [this] {
        _debug.textDebug("Manual Timeout triggered.  DSO if offline.");
        dsoOffline();
    });
    request(Method::Get, "/");
}

// A missing key gives a default Value, not an error.
Value DeviceSharedObject::get(std::string_view key) const {
    const auto found = _data.find(key);
    return found != _data.end() ? found->second : Value();
}

Value DeviceSharedObject::getServerSetting(std::string_view name) const {
    return get(SETTING_PREFIX + std::string(name));
}

std::vector<std::string> DeviceSharedObject::getPackageNames() const {
    return textsOf(get(PACKAGE_NAMES_KEY));
}

// The result speaks only for the local store; the server's answer to the post comes later, through
// handleReply.
std::string DeviceSharedObject::flush(std::size_t /*minimumDiskSpace*/) {
    transmit();
    return store() ? "flushed" : "failed";
}

// Changes the table in memory and posts it, but does not write the local store; that waits for
// flush() or the next good reply.
void DeviceSharedObject::setProperty(std::string key, Value value) {
    _data.insert_or_assign(std::move(key), std::move(value));
    transmit();
}

void DeviceSharedObject::setDirty(std::string_view /*key*/) {
    transmit();
}

// The reply is treated like any other, so one that carries subObjects changes the table too.
void DeviceSharedObject::transmitEvent(std::string_view name, const Value& eventData) {
    request(Method::Post, "/event", core::toJson(Value::Map{{"event", name}, {"data", eventData}}));
}

void DeviceSharedObject::dump() const {
    _debug.textDebug("Dump--------------");
    for (const auto& [key, value] : _data) {
        _debug.textDebug(key + ": " + value.toText());
    }
}

void DeviceSharedObject::dsoOffline() {
    // Several failures can follow one another, such as two failed posts; only the first is
    // announced.
    if (!std::exchange(_offline, true)) {
        _timeOut = {};
        onOffline.emit();
    }
}

void DeviceSharedObject::connect(const Value& /*connection*/, std::string_view /*parameters*/) {
    throw std::logic_error("connect() is unavailable for the DeviceSharedObject class");
}

void DeviceSharedObject::send(const Value::List& /*arguments*/) {
    throw std::logic_error("send() is unavailable for the DeviceSharedObject class");
}

// Identities with an empty kova share the one store "unknown".
std::string DeviceSharedObject::storeName() const {
    return _identity.kova.empty() ? "unknown" : _identity.kova;
}

bool DeviceSharedObject::store() {
    // Spares a write when nothing has changed since the last good read or write.
    if (_stored == _data) {
        return true;
    }
    if (!_stores.update(storeName(), _data)) {
        return false;
    }
    // Reached only after a successful write, so a failed one leaves the difference in place and
    // the next store() tries again.
    _stored = _data;
    return true;
}

void DeviceSharedObject::transmit() {
    // Works on a copy, because the server's keys must stay in _data for get(). The whole remainder
    // is sent, not just the key that changed.
    auto ownKeys = _data;
    std::erase_if(ownKeys, [](const auto& entry) { return belongsToServer(entry.first); });
    request(Method::Post, "/", core::toJson(std::move(ownKeys)));
}

void DeviceSharedObject::request(Method method, std::string_view path, std::string body) {
    platform::HttpRequest outgoing{.method = method,
                                   .url = _service + std::string(path),
                                   .headers = {{"dso-kova", headerValue(_identity.kova)},
                                               {"dso-package", headerValue(_identity.packageName)},
                                               {"dso-ctx", headerValue(_identity.context)}},
                                   .body = std::move(body)};
    // Logged before the send, which moves the request away.
    logRequest(outgoing);
    _requests += _http.send(std::move(outgoing), [this](const auto& response) { handleReply(response); });
}

void DeviceSharedObject::logRequest(const platform::HttpRequest& request) const {
    constexpr std::string_view RULE = "|-----------------------";
    _debug.textDebug(RULE);
    _debug.textDebug("| DUMPING DSO REQUEST");
    _debug.textDebug(RULE);
    _debug.textDebug("| URI:     " + request.url);
    _debug.textDebug(request.method == Method::Get ? "| Method:  GET" : "| Method:  POST");
    _debug.textDebug(fmt::format("| Headers: ({} total)", request.headers.size()));
    for (const auto& [name, value] : request.headers) {
        _debug.textDebug(fmt::format("|          {}: {}", name, value));
    }
    _debug.textDebug(RULE);
}

void DeviceSharedObject::handleReply(const platform::HttpResponse& response) {
    if (response.error) {
        _debug.textDebug("DSO: IO Error event:" + *response.error);
        return dsoOffline();
    }
    // Any answer ends the wait, even one that proves unreadable below.
    _timeOut = {};
    const auto reply = core::parseJson(response.body, core::texts::SERVER_SETTINGS);
    if (!reply) {
        _log.trace("Error: the server settings are not JSON, or longer than any that the table could hold.");
        return dsoOffline();
    }
    if (!hasMember(*reply, "subObjects")) {
        // The table stays as it was, and neither onSynced nor onOffline goes out.
        return _log.trace("API Error: " + response.body);
    }
    // Merging into a copy lets an oversized result be dropped whole, with _data untouched.
    auto merged = _data;
    merge(*reply, merged);
    if (const auto refusal = refusalOf(merged)) {
        _log.error("The server settings are refused, and the device table stays as it was: " + *refusal);
        return dsoOffline();
    }
    _data = std::move(merged);
    _synced = true;
    // Stored before the signal, so listeners find the merged table in place. A failed write does
    // not hold the signal back, since the table in memory is already current.
    store();
    onSynced.emit();
}

// Overwrites the keys that the reply names and leaves the others, so the server cannot remove a
// key by omitting it. The package names are the exception: they are replaced as a whole.
void DeviceSharedObject::merge(const Value& reply, Value::Map& table) const {
    const auto& subObjects = reply.member("subObjects");
    const auto& serverSettings = reply.member("serverSettings");
    const auto& packageNames = reply.member("packageNames");
    const auto malformed = [this](std::string_view member) {
        _log.trace(fmt::format("Error: the member {} of the server settings is malformed.", member));
    };
    // A null member passes without a message. One of the wrong kind is logged and adds no entries,
    // while the other members still take effect.
    if (!subObjects.isNull() && !isObject(subObjects)) {
        malformed("subObjects");
    }
    if (!serverSettings.isNull() && !isObject(serverSettings)) {
        malformed("serverSettings");
    }
    if (!packageNames.isNull() && !packageNames.is(Value::Kind::List)) {
        malformed("packageNames");
    }
    for (const auto& [key, value] : membersOf(subObjects)) {
        table[key] = value;
    }
    // Runs after the sub-objects, so the setting "volume" wins over a sub-object that is itself
    // named "s.volume".
    for (const auto& [name, value] : membersOf(serverSettings)) {
        table[SETTING_PREFIX + name] = value;
    }
    const auto names = textsOf(packageNames);
    // Written even when the reply has no usable list, which empties the names kept so far.
    table[PACKAGE_NAMES_KEY] = Value::List(names.begin(), names.end());
}

}  // namespace qmgamewrapper
