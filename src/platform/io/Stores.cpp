#include "platform/io/Stores.h"

#include <system_error>
#include <vector>

#include <fmt/core.h>

#include "core/Serialisation.h"
#include "core/Text.h"
#include "platform/io/Files.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

bool isTaken(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

}  // namespace

Stores::~Stores() {
    try {
        std::vector<std::string> names;
        names.reserve(_waiting.size());
        for (const auto& [name, changes] : _waiting) {
            names.push_back(name);
        }
        for (const auto& name : names) {
            update(name, {});
        }
    } catch (const std::exception& error) {
        _log.error(fmt::format("What waited for the stores was not written: {}", error.what()));
    }
}

core::Value::Map Stores::read(std::string_view name) {
    return tryRead(name).value_or(core::Value::Map{});
}

std::optional<core::Value::Map> Stores::tryRead(std::string_view name) {
    auto found = find(name);
    if (!found.contents && !found.failure.empty()) {
        noteUnreadable(name, found.failure);
        return std::nullopt;
    }
    if (const auto unread = _unread.find(name); unread != _unread.end()) {
        _unread.erase(unread);
    }
    if (!found.contents) {
        setAside(name);
        return core::Value::Map{};
    }
    return std::move(found.contents);
}

bool Stores::write(std::string_view name, const core::Value::Map& contents) {
    if (_unread.contains(name)) {
        return false;
    }
    const auto found = find(name);
    if (!found.failure.empty()) {
        noteUnreadable(name, found.failure);
        return false;
    }
    return (found.contents || setAside(name)) && replace(name, contents);
}

bool Stores::update(std::string_view name, const core::Value::Map& changes) {
    auto waiting = _waiting.find(name);
    if (waiting == _waiting.end()) {
        waiting = _waiting.emplace(std::string(name), core::Value::Map{}).first;
    }
    for (const auto& [key, value] : changes) {
        waiting->second.insert_or_assign(key, value);
    }
    auto contents = tryRead(name);
    if (!contents) {
        return false;
    }
    for (const auto& [key, value] : waiting->second) {
        contents->insert_or_assign(key, value);
    }
    if (!replace(name, *contents)) {
        return false;
    }
    _waiting.erase(waiting);
    return true;
}

fs::path Stores::pathOf(std::string_view name) const {
    return _folder / (core::percentEncode(name) + ".cbor");
}

Stores::Found Stores::find(std::string_view name) const {
    std::optional<core::Bytes> bytes;
    try {
        // A link in a store's place is not followed: it might lead anywhere.
        bytes = readFileIfAny(pathOf(name), MAX_FILE_BYTES, Links::Refuse);
    } catch (const std::system_error& error) {
        return {.failure = error.code().message()};
    }
    if (!bytes) {
        return {.contents = core::Value::Map{}};
    }
    const auto value = core::parseCbor(*bytes);
    if (!value || !value->is(core::Value::Kind::Map)) {
        return {};
    }
    return {.contents = value->asMap()};
}

bool Stores::replace(std::string_view name, const core::Value::Map& contents) {
    try {
        const auto bytes = core::toCbor(contents);
        if (!core::parseCbor(bytes)) {
            throw std::runtime_error("its contents are nested too deeply to be read back");
        }
        writeFileAtomically(pathOf(name), bytes);
        return true;
    } catch (const std::runtime_error& error) {
        _log.error(fmt::format("The store {} could not be written: {}", name, error.what()));
        return false;
    }
}

bool Stores::setAside(std::string_view name) {
    fs::path refuge;
    for (int number = 1; refuge.empty() || isTaken(refuge); ++number) {
        refuge = fmt::format("{}.unreadable-{}", pathOf(name).string(), number);
    }
    std::error_code error;
    fs::rename(pathOf(name), refuge, error);
    const auto outcome = error ? "cannot be set aside: " + error.message() : "is kept as " + refuge.string();
    _log.error(fmt::format("The store {} is damaged, and {}", name, outcome));
    return !error;
}

void Stores::noteUnreadable(std::string_view name, const std::string& reason) {
    if (_unread.emplace(name).second) {
        _log.error(fmt::format("The store {} cannot be read ({}), and is left as it is; what is saved to it waits",
                               name, reason));
    }
}

}  // namespace platform
