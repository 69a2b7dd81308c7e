/*
 * Runs an HTTP server on the loopback interface and a port the system picks. Worker threads turn
 * each request into a plain record, note it, and answer it from the route of exactly that path or
 * else from the served folder. One mutex guards the routes, the folder, the request record and the
 * state inside handlers. Handlers run while it is held, so they must not call back into the public
 * methods that lock it.
 */
#include "standin/StandInServices.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include <httplib.h>

#include "standin/BuiltInServices.h"
#include "standin/StaticFiles.h"

namespace tools {
namespace {

constexpr const char* HOST = "127.0.0.1";
// A stalled request occupies its thread, so eight of them at once keep all others waiting until
// they are released.
constexpr std::size_t THREADS = 8;
constexpr std::size_t FILLER_BYTES = 65536;

// Settings keys and the path each one gets below the server's address.
constexpr std::pair<const char*, const char*> SERVICE_PATHS[] = {
    {"service.gameData", "/gamedata"},
    {"service.coins", "/coins"},
    {"service.serverSettings", "/settings"},
    {"service.appebee", "/appebee"},
    {"service.webSite", "/site"},
    {"service.moreGames", "/moregames"},
    {"service.secondMoreGames", "/moregames2"},
    {"service.publisher", "/publisher"},
};

WebRequest readRequest(const httplib::Request& in) {
    WebRequest request{.method = in.method,
                       .target = in.target,
                       .path = in.path,
                       .fields = {in.params.begin(), in.params.end()},
                       .body = in.body};
    for (const auto& [name, value] : in.headers) {
        // Header names are case-insensitive in HTTP; lower-casing gives lookups one spelling. If a
        // name is repeated, the last value met remains.
        request.headers[core::toLower(name)] = value;
    }
    return request;
}

void writeReply(const WebReply& reply, httplib::Response& out) {
    out.status = reply.status;
    out.headers.insert(reply.headers.begin(), reply.headers.end());
    if (reply.fault == WebReply::Fault::CutOff) {
        // Announces one byte more than the body and sends half of it: for 10 bytes, 11 are
        // promised and 5 arrive. The extra byte keeps the promise unfulfilled even for an empty
        // body. The body is copied because the provider runs after this function has returned.
        out.set_content_provider(reply.body.size() + 1, reply.contentType,
                                 [body = reply.body](std::size_t, std::size_t, httplib::DataSink& sink) {
                                     sink.write(body.data(), body.size() / 2);
                                     return false;
                                 });
    } else if (reply.fault == WebReply::Fault::Oversized) {
        // The provider never marks its end, so blanks flow in pieces of 64 KiB until a write
        // fails.
        out.set_chunked_content_provider(
            reply.contentType, [filler = std::string(FILLER_BYTES, ' ')](std::size_t, httplib::DataSink& sink) {
                return sink.write(filler.data(), filler.size());
            });
    } else {
        out.set_content(reply.body, reply.contentType);
    }
}

}  // namespace

class StandInServices::Server {
public:
    Server() {
        const auto handler = [this](const httplib::Request& in, httplib::Response& out) {
            writeReply(answer(readRequest(in)), out);
        };
        _http.Get(".*", handler).Post(".*", handler);
        // httplib takes ownership of the pool.
        _http.new_task_queue = [] { return new httplib::ThreadPool(THREADS); };
        // An idle connection would hold a thread, and delay stopping.
        _http.set_keep_alive_max_count(1).set_keep_alive_timeout(1).set_tcp_nodelay(true);
        // The default options would let two servers share one port.
        _http.set_socket_options([](socket_t) {});
        // Binding comes before the listener starts, so the port is known and `address` is complete
        // before any request is handled.
        const int port = _http.bind_to_any_port(HOST);
        if (port < 0) {
            throw std::runtime_error("The stand-in services cannot listen on the loopback interface.");
        }
        address = std::string("http://") + HOST + ":" + std::to_string(port);
        _listener = std::jthread([this] { _http.listen_after_bind(); });
        // Until the server runs it cannot be stopped.
        while (!_http.is_running()) {
            std::this_thread::yield();
        }
    }

    ~Server() {
        // Must come before `stop`: a worker still waiting in `answer` would keep the listener
        // thread from finishing.
        releaseStalled();
        _http.stop();
    }

    void releaseStalled() {
        const std::lock_guard lock(mutex);
        // Set under the mutex, so that a worker between testing the flag and going to sleep cannot
        // miss the notification. It is never cleared, so later stalling replies no longer wait.
        _released = true;
        _release.notify_all();
    }

    // Not changed once the listener runs, so it is read without the lock.
    std::string address;
    /// Guards the three members that follow.
    std::mutex mutex;
    std::map<std::string, Handler> routes;
    std::filesystem::path folder;
    std::vector<WebRequest> requests;

private:
    WebReply answer(const WebRequest& request) {
        std::unique_lock lock(mutex);
        // Recorded before the lookup, so requests without a route and stalled ones appear as well.
        requests.push_back(request);
        const auto route = routes.find(request.path);
        auto reply = route != routes.end() ? route->second(request) : serveFile(folder, request.path, address);
        if (reply.fault == WebReply::Fault::Stall) {
            // Waiting gives up the mutex, so other requests proceed meanwhile. The reply is
            // already a separate object and does not depend on the route staying.
            _release.wait(lock, [this] { return _released; });
        }
        return reply;
    }

    bool _released = false;
    std::condition_variable _release;
    httplib::Server _http;
    // Declared last and so destroyed first: its destructor joins the thread while `_http` still
    // exists.
    std::jthread _listener;
};

// The built-in routes go in first, so a later `route` for the same path replaces them.
StandInServices::StandInServices() : _server(std::make_unique<Server>()) {
    addGameData(*this);
    addServerSettings(*this);
    addCoins(*this);
}

StandInServices::~StandInServices() = default;

std::string StandInServices::address() const {
    return _server->address;
}

core::TextTable StandInServices::addresses() const {
    core::TextTable table;
    for (const auto& [key, path] : SERVICE_PATHS) {
        table[key] = address() + path;
    }
    return table;
}

void StandInServices::route(std::string path, Handler handler) {
    const std::lock_guard lock(_server->mutex);
    _server->routes.insert_or_assign(std::move(path), std::move(handler));
}

void StandInServices::route(std::string path, WebReply reply) {
    route(std::move(path), [reply = std::move(reply)](const WebRequest&) { return reply; });
}

void StandInServices::serveFolder(std::filesystem::path folder) {
    const std::lock_guard lock(_server->mutex);
    _server->folder = std::move(folder);
}

void StandInServices::releaseStalled() {
    _server->releaseStalled();
}

void StandInServices::forgetRequests() {
    const std::lock_guard lock(_server->mutex);
    _server->requests.clear();
}

// Returns a copy, since worker threads may append to the record as soon as the lock is gone.
std::vector<WebRequest> StandInServices::requests() const {
    const std::lock_guard lock(_server->mutex);
    return _server->requests;
}

std::vector<WebRequest> StandInServices::requests(std::string_view path) const {
    // Filters its own copy and needs no lock. The path is compared without the query.
    auto matching = requests();
    std::erase_if(matching, [&](const WebRequest& request) { return request.path != path; });
    return matching;
}

}  // namespace tools
