#pragma once

#include <filesystem>
#include <string_view>

namespace desktop {

/// The "desktop" edition that was built or installed along with this program.
std::filesystem::path defaultApplicationFolder();
/// The application's own folder under the user's data.
std::filesystem::path defaultStorageFolder(std::string_view applicationId);
std::filesystem::path documentsFolder();
/// Where the shared runtime lies, and the plug-ins beside it.
std::filesystem::path libraryFolder();

}  // namespace desktop
