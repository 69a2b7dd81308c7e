/*
 * Turns the "packaging." build values into process descriptions and starts nothing itself. The
 * packager is a jar run by the configured launcher, with its signing options ahead of the output,
 * the descriptor and the packed files. The device bridge is looked up inside the Android SDK
 * folder and takes the caller's arguments as they are.
 */
#include "zenth/devtools/Compiler.h"

namespace zenth {

platform::ProcessDescription Compiler::createPackageProcess(const std::filesystem::path& descriptor,
                                                            const std::vector<std::string>& files,
                                                            const std::string& baseName) const {
    platform::ProcessDescription process{.executable = _build.get("packaging.launcher")};
    const auto append = [&](const std::vector<std::string>& arguments) {
        process.arguments.insert(process.arguments.end(), arguments.begin(), arguments.end());
    };
    append({"-jar", _build.get("packaging.tool"), "-package"});
    append({"-target", _build.get("packaging.target")});
    append({"-storetype", "pkcs12"});
    append({"-keystore", _build.get("packaging.keystore")});
    append({"-storepass", _build.get("packaging.keystorePassword")});
    // A relative base name such as "MyGame" puts MyGame.apk into the process's working directory.
    append({packageFile(baseName), descriptor.string()});
    append(files);
    append({"-extdir", _build.get("packaging.tabletExtensions")});
    append({"-extdir", _build.get("packaging.wrapperExtensions")});
    return process;
}

platform::ProcessDescription Compiler::createBridgeProcess(std::vector<std::string> arguments) const {
    const std::filesystem::path sdk = _build.get("packaging.androidSdk");
    return {.executable = sdk / "platform-tools" / _build.get("packaging.deviceBridge"),
            .arguments = std::move(arguments)};
}

std::string Compiler::packageId(const std::string& gameNameSafe) const {
    // The prefix is joined as it stands, so a separating dot must be part of the build value: "x."
    // and "mygame" give "x.org.oskiv.mygame".
    return _build.get("packaging.idPrefix") + "org.oskiv." + gameNameSafe;
}

}  // namespace zenth
