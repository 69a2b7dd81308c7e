#include "platform/io/Stores.h"

#include <system_error>

#include <fmt/core.h>

#include "core/Serialisation.h"
#include "core/Text.h"
#include "platform/io/Files.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

bool isTaken(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(path, ignored);
}

}  // namespace

core::Value::Map Stores::read(std::string_view name) {
    auto contents = parse(name);
    if (!contents) {
        setAside(name);
        return {};
    }
    return std::move(*contents);
}

bool Stores::write(std::string_view name, const core::Value::Map& contents) {
    if (!parse(name) && !setAside(name)) {
        return false;
    }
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

fs::path Stores::pathOf(std::string_view name) const {
    return _folder / (core::percentEncode(name) + ".cbor");
}

std::optional<core::Value::Map> Stores::parse(std::string_view name) const {
    if (!isTaken(pathOf(name))) {
        return core::Value::Map{};
    }
    const auto bytes = readFile(pathOf(name));
    const auto value = bytes ? core::parseCbor(*bytes) : std::nullopt;
    if (!value || !value->is(core::Value::Kind::Map)) {
        return std::nullopt;
    }
    return value->asMap();
}

bool Stores::setAside(std::string_view name) {
    fs::path refuge;
    for (int number = 1; refuge.empty() || isTaken(refuge); ++number) {
        refuge = fmt::format("{}.unreadable-{}", pathOf(name).string(), number);
    }
    std::error_code error;
    fs::rename(pathOf(name), refuge, error);
    const auto outcome = error ? "cannot be set aside: " + error.message() : "is kept as " + refuge.string();
    _log.error(fmt::format("The store {} cannot be read, and {}", name, outcome));
    return !error;
}

}  // namespace platform
