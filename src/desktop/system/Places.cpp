/*
 * Works out the program's folders from the running executable, GLib's user folders and the place
 * of the loaded runtime.
 */
#include "desktop/system/Places.h"

#include <string>

#include <dlfcn.h>
#include <glib.h>

#include "core/Text.h"
#include "platform/io/Files.h"

namespace desktop {

namespace fs = std::filesystem;

fs::path defaultApplicationFolder() {
    // Two steps up from the file: /usr/bin/game gives /usr, and the fallback is then
    // /usr/lib/jigsaw/app/desktop.
    const auto prefix = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    const auto built = prefix / "app/desktop";
    return fs::exists(built) ? built : prefix / "lib/jigsaw/app/desktop";
}

fs::path defaultStorageFolder(std::string_view applicationId) {
    const auto folder = fs::path(g_get_user_data_dir()) / "jigsaw";
    // An id that gives no path inside the folder falls back to the folder itself.
    return platform::resolveInside(folder, applicationId).value_or(folder);
}

fs::path documentsFolder() {
    const char* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
    return folder ? fs::path(folder) : fs::path(g_get_home_dir()) / "Documents";
}

fs::path libraryFolder() {
    Dl_info runtime{};
    // Any function that the runtime defines would do, as its address tells which loaded file holds
    // it.
    dladdr(reinterpret_cast<void*>(&core::trim), &runtime);
    return fs::path(runtime.dli_fname).parent_path();
}

}  // namespace desktop
