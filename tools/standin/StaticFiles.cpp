#include "standin/StaticFiles.h"

#include "platform/io/Files.h"

namespace tools {
namespace {

constexpr std::pair<std::string_view, const char*> CONTENT_TYPES[] = {
    {".html", "text/html; charset=utf-8"},
    {".xml", "application/xml"},
    {".css", "text/css"},
    {".js", "text/javascript"},
    {".json", "application/json"},
    {".svg", "image/svg+xml"},
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
};

const char* contentTypeOf(std::string_view extension) {
    for (const auto& [known, type] : CONTENT_TYPES) {
        if (extension == known) {
            return type;
        }
    }
    return "application/octet-stream";
}

}  // namespace

WebReply serveFile(const std::filesystem::path& folder, std::string_view path, std::string_view address) {
    const auto place = platform::resolveInside(folder, "." + std::string(path));
    if (folder.empty() || !path.starts_with('/') || !place) {
        return {.status = 404};
    }
    for (const auto& file : {*place, *place / "index.html", *place / "index.xml"}) {
        if (const auto contents = platform::readFile(file)) {
            const auto text = core::asText(*contents);
            const auto extension = file.extension().string();
            const bool markup = extension == ".html" || extension == ".xml";
            return {.body = markup ? core::replaceAll(text, "${JIGSAW_SERVICES}", address) : std::string(text),
                    .contentType = contentTypeOf(extension)};
        }
    }
    return {.status = 404};
}

}  // namespace tools
