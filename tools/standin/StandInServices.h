#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "standin/WebMessages.h"

namespace tools {

/// Every web service of the host, on a free port of the loopback interface, each below a path of its own:
///
///     service.gameData        /gamedata      service.webSite          /site
///     service.coins           /coins         service.moreGames        /moregames
///     service.serverSettings  /settings      service.secondMoreGames  /moregames2
///     service.appebee         /appebee       service.publisher        /publisher
///
/// Game data, the install logs, the server settings and the coins are built in. A path without a route is looked
/// up in the served folder.
class StandInServices {
public:
    /// Runs on a thread of the server, one handler at a time, and must not call this object.
    using Handler = std::function<WebReply(const WebRequest& request)>;

    /// Is listening when it returns.
    StandInServices();
    ~StandInServices();

    /// "http://127.0.0.1:PORT".
    [[nodiscard]] std::string address() const;
    /// The build values that lead to this server: `platform::BuildValues(services.addresses())`.
    [[nodiscard]] core::TextTable addresses() const;

    /// Answers every method on exactly this path, in place of any earlier route.
    void route(std::string path, Handler handler);
    void route(std::string path, WebReply reply);
    /// A path that names a folder gives its "index.html" or "index.xml". In HTML and XML files
    /// "${JIGSAW_SERVICES}" becomes `address()`.
    void serveFolder(std::filesystem::path folder);
    /// Lets the replies that are stalled, and all later ones, go out.
    void releaseStalled();

    /// In the order of arrival; a request is recorded before it is answered.
    [[nodiscard]] std::vector<WebRequest> requests() const;
    [[nodiscard]] std::vector<WebRequest> requests(std::string_view path) const;
    void forgetRequests();

private:
    class Server;
    std::unique_ptr<Server> _server;
};

}  // namespace tools
