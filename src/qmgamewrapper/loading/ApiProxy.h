#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/Value.h"

namespace qmgamewrapper {

class CallTable;
class GameConfig;
class ModuleBoundary;

/// The host's handle on a loaded module's game API, which it knows only by the names of its members. Whatever the
/// API refuses is thrown.
class ApiProxy {
public:
    static constexpr const char* API_CLASS = "com.quillmoor.qmgameapi.QMGameAPI";

    using CommandHandler =
        std::function<void(const std::string& name, const std::string& gameId, const core::Value::List& arguments)>;

    explicit ApiProxy(core::Value::Object apiClass);
    ApiProxy(const ApiProxy&) = delete;
    ApiProxy& operator=(const ApiProxy&) = delete;
    ~ApiProxy();

    void setPlatform(const std::string& platformName) const;
    void setPlayerName(const std::string& playerName) const;
    void setWrapperAPI(const CallTable& calls) const;
    /// Tells the game which of its optional buttons to show.
    void setConfigFlags(const GameConfig& config) const;
    /// The game may send its first command before this returns.
    void tellGameAPIReady(CommandHandler onCommand) const;

    void notifyGame(std::string_view name) const;
    /// Nothing for an API without that field.
    [[nodiscard]] std::optional<bool> gameHandlesBackButton() const;
    /// Ends all calls between the host and the game.
    void dispose() const;

private:
    core::Value::Object _apiClass;
    std::shared_ptr<ModuleBoundary> _boundary;
};

}  // namespace qmgamewrapper
