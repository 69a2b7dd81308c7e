/*
 * Answers whether an app is installed from a list that is read once and then kept, with a
 * substitute list for when the read fails or yields nothing.
 */
#include "qmgamewrapper/calls/InstalledPackages.h"

#include <algorithm>
#include <utility>

#include "qmgamewrapper/device/WrapperTools.h"
#include "qmgamewrapper/settings/Guard.h"

namespace qmgamewrapper {

namespace {

/// One of the maker's games went to the stores under a misspelt id.
constexpr const char* MISSPELT_ID = "air.com.quillmoor.brambleterrrier";
constexpr const char* INTENDED_ID = "air.com.quillmoor.brambleterrier";

bool holds(const std::vector<std::string>& ids, const std::string& id) {
    return std::ranges::find(ids, id) != ids.end();
}

}  // namespace

// A question for "com.example.game" also matches an installed "air.com.example.game". The match is
// otherwise exact, including case.
bool InstalledPackages::isPackageInstalled(const std::string& id) {
    _debug.textDebug("Looking for package:" + id);
    const auto& installed = installedList();
    const bool found = holds(installed, id) || holds(installed, "air." + id);
    _debug.textDebug(found ? "found it" : "not found");
    return found;
}

const InstalledPackages::Ids& InstalledPackages::installedList() {
    // The flag is cleared before the read, so a failed read is not tried again until `checkAgain`
    // sets it.
    if (!std::exchange(_checkForPackages, false)) {
        return _cache ? *_cache : _fakePackages;
    }
    const bool failed = failureOf([this] { _cache = _tools.getInstalledPackageIDs(); }).has_value();
    if (failed || !_cache || _cache->empty()) {
        _debug.textDebug("error getting package");
        return _fakePackages;
    }
    // Adding the intended id lets a question under the correct spelling find the app too. It is
    // added once per read, since each successful read replaces the list.
    if (holds(*_cache, MISSPELT_ID)) {
        _cache->emplace_back(INTENDED_ID);
    }
    return *_cache;
}

}  // namespace qmgamewrapper
