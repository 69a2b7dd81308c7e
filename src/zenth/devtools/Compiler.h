#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Processes.h"
#include "platform/io/BuildValues.h"

namespace zenth {

/// The command lines of the packaging tool and of the Android device bridge, from the build's "packaging." values.
class Compiler {
public:
    explicit Compiler(const platform::BuildValues& build) : _build(build) {}

    /// Holds the keystore's password, so it must never be traced. The caller sets the working directory.
    [[nodiscard]] platform::ProcessDescription createPackageProcess(const std::filesystem::path& descriptor,
                                                                    const std::vector<std::string>& files,
                                                                    const std::string& baseName) const;
    [[nodiscard]] platform::ProcessDescription createBridgeProcess(std::vector<std::string> arguments) const;
    [[nodiscard]] std::string packageId(const std::string& gameNameSafe) const;

    static std::string packageFile(const std::string& baseName) { return baseName + ".apk"; }

private:
    const platform::BuildValues& _build;
};

}  // namespace zenth
