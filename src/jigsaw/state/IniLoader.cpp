/*
 * Turns settings text into a table of keys and values, from a local file or from an HTTP reply.
 * Both ways end in the same parser, so the size limit and the line rules are alike; the fetching
 * one can also fill in the shared asset folder.
 */
#include "jigsaw/state/IniLoader.h"

#include "core/TextKind.h"
#include "jigsaw/state/GameVars.h"
#include "platform/io/Files.h"
#include "platform/net/HttpClient.h"

namespace jigsaw {
namespace {

/// Some editors begin a UTF-8 file with it; it is no part of the first key.
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

}  // namespace

std::optional<core::TextTable> IniLoader::parse(std::string_view text) {
    if (core::oversizeOf(text, core::texts::SETTINGS_FILE)) {
        return std::nullopt;
    }
    if (text.starts_with(BYTE_ORDER_MARK)) {
        text.remove_prefix(BYTE_ORDER_MARK.size());
    }
    core::TextTable table;
    for (const std::string& line : core::split(text, '\n')) {
        // The line "a = b = c" splits in three and gives a the value b.
        const auto fields = core::split(line, '=');
        if (fields.size() > 1 && !core::trim(line).starts_with('#')) {
            table[std::string(core::trim(fields[0]))] = core::trim(fields[1]);
        }
    }
    return table;
}

std::optional<core::TextTable> IniLoader::load(const std::filesystem::path& file) {
    const auto text = platform::readTextFile(file);
    return text ? parse(*text) : std::nullopt;
}

core::Request EmbeddedIniLoader::load(const std::string& address,
                                      std::function<void(std::optional<core::TextTable>)> onLoaded) {
    // The callback keeps a reference to the folder string but none to the loader, so the string
    // must still exist when the reply comes.
    auto onReply = [&assetDir = _assetDir, onLoaded = std::move(onLoaded)](const platform::HttpResponse& reply) {
        auto table = reply.error ? std::nullopt : IniLoader::parse(reply.body);
        if (!table) {
            return onLoaded(std::nullopt);
        }
        // Done before onLoaded runs, so the listener already finds the folder filled in; one set
        // earlier is kept.
        if (const auto name = table->find(keys::GAME_NAME); assetDir.empty() && name != table->end()) {
            assetDir = name->second + "/";
        }
        onLoaded(std::move(table));
    };
    return _http.send({.url = address}, std::move(onReply));
}

}  // namespace jigsaw
