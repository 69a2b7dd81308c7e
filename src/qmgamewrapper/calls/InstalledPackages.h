#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qmgamewrapper {

class DebugLog;
class WrapperTools;

/// Which apps the device has. The list is read at the first question, and kept until `checkAgain`.
class InstalledPackages {
public:
    InstalledPackages(const WrapperTools& tools, const DebugLog& debug) : _tools(tools), _debug(debug) {}

    /// Also true for an app that is installed as "air." followed by `id`.
    bool isPackageInstalled(const std::string& id);
    /// For when the player may have installed something.
    void checkAgain() { _checkForPackages = true; }
    /// Adds to the list that answers when the device's cannot be read.
    void addFakePackageId(std::string id) { _fakePackages.push_back(std::move(id)); }

private:
    using Ids = std::vector<std::string>;

    const Ids& installedList();

    const WrapperTools& _tools;
    const DebugLog& _debug;
    bool _checkForPackages = true;
    std::optional<Ids> _cache;
    Ids _fakePackages{"empty"};
};

}  // namespace qmgamewrapper
