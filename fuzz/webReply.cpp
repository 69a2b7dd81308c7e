/*
 * Gives the input as the reply to three web clients and lets virtual time deliver it. The calls
 * come in two rounds, with the loop settled after each, so that the grants start only once the
 * logins have been answered. The checks at the end cover both rounds.
 */
#include "fuzz/frame/Target.h"
#include "qmgamewrapper/device/DeviceSharedObject.h"
#include "qmgamewrapper/settings/DebugLog.h"
#include "qmgamewrapper/webapi/QMCoinsAPI.h"
#include "qmgamewrapper/webapi/QMGameDataAPI.h"
#include "support/FakeHttp.h"
#include "support/TemporaryFolder.h"
#include "support/VirtualLoop.h"

namespace fuzz {

/// The input is the reply to every request for statistics, coins and server settings.
void webReply(core::ByteView input) {
    using namespace qmgamewrapper;
    support::VirtualLoop time;
    support::FakeHttp http(time.loop);
    http.serve("http://", std::string(core::asText(input)));
    // The login of "known" gets a well-formed reply whatever the input is.
    http.serve("loginFromDevice?device=known", R"({"auth_hash": "hash", "device_id": "known"})");
    const platform::BuildValues build(
        {{"service.gameData", "http://a"}, {"service.coins", "http://b"}, {"service.serverSettings", "http://c"}});

    int answers = 0;
    // Serves as both callbacks of a call, so success and failure count alike.
    const auto count = [&](const core::Value&) { ++answers; };
    QMGameDataAPI gameData(http, build, time.clock, time.log);
    gameData.init("game", "device", "nook");
    gameData.logStat(1, "", {count, count});

    QMCoinsAPI coins(http, build, time.log);
    coins.getCurrencySchemas();
    coins.loginFromDevice("other", 1);
    coins.loginFromDevice("known", 1);

    const support::TemporaryFolder folder;
    platform::Stores stores(folder.path(), time.log);
    const DebugLog debug(time.log, "");
    DeviceSharedObject object(time.loop, http, stores, build, time.log, debug, {"device", "game", "nook"});
    object.prefetch();
    time.settle();

    coins.grantAppInstall("app");
    coins.grantCurrency({"coins", 1}, {count, count});
    time.settle();
    // One answer for `logStat` and one for `grantCurrency`; a call that reported both success and
    // failure would make it 3.
    require(answers == 2, "Each call is answered once");
    require(stores.read("device").size() == object.data().size(), "What was merged can be read back");
    // The event loop catches what a callback throws and only logs it, so the log has to be
    // checked.
    require(time.log.errors.empty(), "No reply makes a handler throw");
}

}  // namespace fuzz
