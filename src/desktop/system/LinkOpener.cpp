#include "desktop/system/LinkOpener.h"

#include <stdexcept>

#include <glib.h>

namespace desktop {

void openLink(const std::string& link, UvProcesses& processes, const core::Log& log) {
    if (!g_uri_peek_scheme(link.c_str())) {
        log.error("Not a link: " + link);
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
