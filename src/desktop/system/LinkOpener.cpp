#include "desktop/system/LinkOpener.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include <glib.h>

namespace desktop {
namespace {

/// The schemes of the links that the game opens: store pages, adverts, the more-games and news pages, pushed
/// messages and the newsletter's mail. Others, such as "file", would hand the opener whatever a feed names.
constexpr std::array<std::string_view, 9> OPENED_SCHEMES{
    "http", "https", "mailto", "market", "nookdetails", "nabidetails", "appplace", "meepstore", "samsungapps"};

}  // namespace

void openLink(const std::string& link, UvProcesses& processes, const core::Log& log) {
    // In lower case, as every scheme compares.
    const char* scheme = g_uri_peek_scheme(link.c_str());
    if (!scheme) {
        log.error("Not a link: " + link);
        return;
    }
    if (std::ranges::find(OPENED_SCHEMES, std::string_view(scheme)) == OPENED_SCHEMES.end()) {
        log.error("A link of this kind is not opened: " + link);
        return;
    }
    log.trace("Opening " + link);
    try {
        processes.launch({"xdg-open", {link}});
    } catch (const std::runtime_error& error) {
        log.error(std::string("Cannot open links: ") + error.what());
    }
}

}  // namespace desktop
