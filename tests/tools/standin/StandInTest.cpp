#include <cstdlib>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "standin/StaticFiles.h"
#include "support/TemporaryFolder.h"

namespace tools {
namespace {

// A shell parses the line, so `arguments` must bring its own quoting.
int exitCodeOf(const std::string& arguments) {
    const int status = std::system(("'" STANDIN_PROGRAM "' " + arguments + " 2>/dev/null").c_str());
    return WEXITSTATUS(status);
}

TEST(StandIn, ServesOnlyWhatLiesInItsFolder) {
    const support::TemporaryFolder folder;
    folder.write("secret", "secret");
    folder.write("web/ads/index.xml", "<a>${JIGSAW_SERVICES}/x</a>");
    folder.write("web/a.pak", "${JIGSAW_SERVICES}");
    const auto serve = [&](std::string_view path) { return serveFile(folder / "web", path, "http://here"); };
    EXPECT_EQ(serve("/ads/").body, "<a>http://here/x</a>");
    EXPECT_EQ(serve("/a.pak").body, "${JIGSAW_SERVICES}");
    // `secret` lies beside the served folder, where climbing out with `..` would find it.
    for (const auto* path : {"/", "/missing", "/../secret", "./secret", "/ads/../../secret"}) {
        EXPECT_EQ(serve(path).status, 404) << path;
    }
}

TEST(StandIn, ServesItsCommandAndEndsAsThatDoes) {
    const support::TemporaryFolder folder;
    folder.write("code", "7");
    constexpr auto FETCH_CODE = R"( -- python3 -c 'import os, urllib.request as web
exit(int(web.build_opener(web.ProxyHandler({})).open(os.environ["JIGSAW_SERVICES"] + "/code").read()))')";
    EXPECT_EQ(exitCodeOf("--files '" + folder.path().string() + "'" + FETCH_CODE), 7);
    EXPECT_EQ(exitCodeOf(R"(sh -c 'trap "exit 9" TERM; kill $PPID; while :; do sleep 0.01; done')"), 9);
    // Death by a signal becomes 128 plus its number, here 128 + 9.
    EXPECT_EQ(exitCodeOf("sh -c 'kill -KILL $$'"), 137);
    EXPECT_EQ(exitCodeOf("no-such-command"), 127);
    EXPECT_EQ(exitCodeOf(""), 2);
}

}  // namespace
}  // namespace tools
