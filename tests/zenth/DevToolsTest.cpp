/*
 * Exercises the developer tools from outside: the link to a particle editor over real loopback
 * sockets, and the packaging chain with shell scripts in place of its programs. In the first half
 * bytes go from a socket to the connector, which hands decoded objects to its handlers or changes
 * the particle library. In the second half a compiler or the debugging window starts one process
 * after another, and the tests read back which were run and what was logged. Both halves depend on
 * polling the platform, since sockets and processes finish in their own time.
 */
#include <gmock/gmock.h>

#include "core/Serialisation.h"
#include "core/Text.h"
#include "engine_support/TestEngine.h"
#include "platform/io/Files.h"
#include "zenth/devtools/DebuggingWindow.h"
#include "zenth/devtools/ZenthEngineConnector.h"
#include "zenth/particles/SimpleParticlesDefinition.h"

namespace zenth {
namespace {

using namespace std::chrono_literals;
using core::Bytes;
using core::Value;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class EditorLink : public testing::Test {
protected:
    // The connector's peer as a test sees it. `listeners` comes last so that it is destroyed
    // first, while the fields that its callbacks write to still exist.
    struct Editor {
        std::unique_ptr<platform::Socket> socket;
        Bytes heard;
        bool closed = false;
        core::Handles listeners;
    };

    EditorLink() {
        // Port 0 lets the system pick a free one; `port()` tells which after `listen()`.
        connector.setPort(0);
        connector.listen();
    }

    /// Waits for the handshake.
    std::unique_ptr<Editor> connectEditor() {
        // Kept on the heap because the callbacks hold references to `heard` and `closed`, which
        // must not move when the editor is returned.
        auto editor = std::make_unique<Editor>(Editor{network.connect("127.0.0.1", connector.port())});
        editor->listeners += editor->socket->closed.connect([&closed = editor->closed] { closed = true; });
        editor->listeners += editor->socket->received.connect(
            [&heard = editor->heard](auto bytes) { heard.insert(heard.end(), bytes.begin(), bytes.end()); });
        EXPECT_TRUE(platform.pollUntil([&] { return editor->heard == Bytes{1}; }));
        return editor;
    }

    // Has to stay the first member, as the references below are taken from it.
    support::TestEngine engine{core::Size{20, 10}};
    support::TestPlatform& platform = engine.platform;
    platform::Network& network = platform.platform().network;
    ZenthEngineConnector& connector = engine.game.connector();
    std::vector<Value> objects;
    core::Connection handler = connector.addDataHandler([this](const Value& object) { objects.push_back(object); });
};

TEST_F(EditorLink, AnIndependentEditorSeesTheDefinitionsAndChangesTheParticles) {
    std::string output;
    std::optional<int> exitCode;
    const auto collect = [&](std::string_view text) { output += text; };
    // Errors are collected with the output, so a failure in the script shows up in the comparison
    // below.
    const auto editor = platform.platform().processes.start(
        {"/usr/bin/env", {"python3", FIXTURES_FOLDER "/editor.py", std::to_string(connector.port())}},
        {.onOutput = collect, .onErrorOutput = collect, .onExit = [&](int code) { exitCode = code; }});
    // The definitions are loaded only once the link stands, so the script has to hear of them as
    // they are added.
    ASSERT_TRUE(platform.pollUntil([&] { return connector.linked(); }));

    engine.game.particleLibrary().loadParticlesDefinition(R"({"spark": {}})");
    const auto emitters = std::make_shared<SimpleParticlesDefinition>(engine.game.particleLibrary());
    emitters->loadParticleEmitters(R"([{"particle": "spark", "x": 0.25, "perFrame": 0}])");
    SimpleParticles system(engine.context());
    system.addDefinition(emitters);

    ASSERT_TRUE(platform.pollUntil([&] { return exitCode.has_value(); }));
    // The leading 3 marks an object, as in the raw bytes of the tests below. The emitter's 0.25 is
    // sent as -0.25, since files measure from the picture's edge and the library from its centre:
    // 0.25 - 0.5.
    EXPECT_EQ(output, "handshake 1\n3 AddParticleDef spark\n3 AddEmitterDef -0.25\nclosed True\n");
    system.update();
    // The file asked for 0 per frame, so these births come from the script's changes.
    EXPECT_EQ(system.countQuads(), 5U);
}

TEST_F(EditorLink, ABadObjectCostsThatConnectionAndNothingElse) {
    // A lone CBOR break, nesting 1000 deep, and a string whose length header takes it past the
    // size limit.
    const Bytes cases[] = {
        {0xFF},
        Bytes(1000, 0x81),  // Lists within lists.
        core::toCbor(std::string(ZenthEngineConnector::MAX_OBJECT_BYTES, 'x')),
    };
    for (const Bytes& object : cases) {
        const auto editor = connectEditor();
        // The 9 is no known message and is passed over, 3 announces an object, and 0x07 is the
        // number 7 in CBOR. The last 3 announces the bad object, so 7 must already be delivered
        // when the connection ends.
        editor->socket->write(Bytes{9, 3, 0x07, 3});
        editor->socket->write(object);
        EXPECT_TRUE(platform.pollUntil([&] { return editor->closed; }));
    }
    EXPECT_THAT(objects, ElementsAre(7, 7, 7));
    EXPECT_THAT(platform.log.errors, IsEmpty());
}

TEST_F(EditorLink, ALaterEditorTakesThePlaceOfTheFirst) {
    const auto first = connectEditor();
    const auto second = connectEditor();
    connector.sendData(5);
    connector.disconnect();
    // Handshake, the object 5, then the goodbye, all to the second editor. The first hears nothing
    // after its handshake and is not even closed.
    EXPECT_TRUE(platform.pollUntil([&] { return second->heard == Bytes{1, 3, 5, 2}; }));
    EXPECT_EQ(first->heard, Bytes{1});
    EXPECT_FALSE(first->closed);
}

TEST_F(EditorLink, ListensOnLoopbackOnlyAndCanCallOut) {
    // Any other address of the machine is still free on that port, which it would not be after binding them all.
    EXPECT_NO_THROW((void)network.listen("127.0.0.2", connector.port(), {}));

    ZenthEngineConnector caller(network, platform.log);
    caller.setPort(connector.port());
    // The port is taken by the fixture's connector, and the failed attempt must not spoil the call
    // that follows.
    EXPECT_THROW(caller.listen(), platform::NetworkError);
    caller.connect("127.0.0.1");
    // Sent at once, without waiting for the handshake.
    caller.sendData("hello");
    EXPECT_TRUE(platform.pollUntil([&] { return !objects.empty() && platform.log.has("Got handshake"); }));
    EXPECT_THAT(objects, ElementsAre("hello"));
}

/// The packaging tool and the device bridge are scripts that record their arguments.
class Packaging : public testing::Test {
protected:
    Packaging() {
        // The keystore's name has a space and shell characters in it, so it arrives whole only if
        // no shell parses the command.
        for (const auto& [key, value] : core::TextTable{{"launcher", tools / "launcher"},
                                                        {"tool", "tool.jar"},
                                                        {"target", "apk"},
                                                        {"keystore", "key store; $(x).p12"},
                                                        {"keystorePassword", "secret"},
                                                        {"tabletExtensions", "tablet"},
                                                        {"wrapperExtensions", "wrapper"},
                                                        {"androidSdk", tools.path()},
                                                        {"deviceBridge", "bridge"},
                                                        {"idPrefix", "app."}}) {
            platform.build.set("packaging." + key, value);
        }
        platform.package("resource/game-app-template.xml", "{GameName}|{gamenameSAFE}|{gamename}");
    }

    /// A run fails when its first argument is `failing`.
    void installTools(const std::string& failing) {
        // Each run appends one line with its working folder and arguments, joined by `|` through
        // IFS, which the subshell keeps from leaking. The final test is the script's exit status:
        // 1 when the first argument is `failing`, otherwise 0.
        const std::string script = "#!/bin/sh\n(IFS='|'; echo \"$PWD|$*\") >>" + (tools / "runs").string() +
                                   "\necho out; echo err >&2\n[ \"$1\" != '" + failing + "' ]\n";
        for (const char* name : {"launcher", "platform-tools/bridge"}) {
            permissions(tools.write(name, script), std::filesystem::perms::owner_all);
        }
        // Starts the record afresh, so that a test can install the tools again for each case.
        tools.write("runs", "");
    }

    [[nodiscard]] std::vector<std::string> runs() const {
        return core::split(core::trim(platform::readTextFile(tools / "runs").value()), '\n');
    }

    support::TemporaryFolder tools;
    support::TestPlatform platform;
    PackagingServices services = PackagingServices::of(platform.platform());
};

TEST_F(Packaging, TheWindowShowsTheCountersAndItsButtonPublishesToTheDevice) {
    // Removing the old app may fail, as on a device that never had it, and the chain goes on to
    // install.
    installTools("uninstall");
    ZenthStats stats;
    const DebuggingWindow window(platform.application, platform.fonts(), stats, services);
    ASSERT_EQ(platform.application.windows.size(), 1U);
    const auto& parts = platform.application.windows[0].stage->children();
    // Set after the window was made: the window reads the counters again as frames run.
    stats.materialSwitches = 42;
    platform.runFrames();
    EXPECT_THAT(static_cast<platform::TextField&>(*parts.at(0)).text(), HasSubstr("\nMaterial Switches:   42\n"));

    platform.click(*parts.at(1));
    // This is the end of the device log, the last link of the chain, so all five runs are on
    // record by now.
    ASSERT_TRUE(platform.pollUntil([&] { return platform.log.has("Process exited with 0"); }));
    const std::string folder = platform.folders.application;
    const std::string descriptor = platform.folders.storage / "resource/game-app.xml";
    using testing::EndsWith;
    EXPECT_THAT(
        runs(),
        ElementsAre(folder +
                        "|-jar|tool.jar|-package|-target|apk|-storetype|pkcs12|-keystore|"
                        "key store; $(x).p12|-storepass|secret|ZenthEngineTestApp.apk|" +
                        descriptor +
                        "|ZenthEngine.so|resource/icon-36.png|resource/icon-48.png|resource/icon-72.png|"
                        "resource/icon-128.png|-extdir|tablet|-extdir|wrapper",
                    EndsWith("|uninstall|app.org.oskiv.zenthenginetestapp"),
                    EndsWith("|install|-r|" + folder + "/ZenthEngineTestApp.apk"),
                    EndsWith("|shell|am|start|-n|app.org.oskiv.zenthenginetestapp/.AppEntry"), EndsWith("|logcat")));
    // Only the SAFE placeholder gets the name in lower case without spaces.
    EXPECT_EQ(platform::readTextFile(descriptor), "ZenthEngine Test App|zenthenginetestapp|ZenthEngine Test App");
    EXPECT_TRUE(platform.log.has("Got: out") && platform.log.has("ERROR -err"));
    EXPECT_FALSE(platform.log.has("secret") || platform.log.has("Uninstalled"));

    platform.advance(1s);
    EXPECT_EQ(platform.log.count("Launched"), 1);
    platform.advance(1s);
    // The log process is started again after it ends, while the app is not launched a second time.
    EXPECT_TRUE(platform.pollUntil([&] { return platform.log.count("Process exited with 0") == 2; }));
}

TEST_F(Packaging, AFailedStepIsReportedAndEndsTheChain) {
    // The steps are package, uninstall, install and launch, so a failing install is the third run
    // and a failing launch the fourth. `packed()` stays true when only a later step fails.
    const struct {
        const char* failing;
        std::size_t runs;
        const char* error;
    } cases[] = {
        {"-jar", 1, "Packaging failed"}, {"install", 3, "Installing failed"}, {"shell", 4, "Launching failed"}};
    for (const auto& c : cases) {
        installTools(c.failing);
        ZenthEngineCompiler compiler(services, "A Game");
        compiler.installOnDevice = true;
        compiler.pack();
        EXPECT_TRUE(platform.pollUntil([&] { return platform.log.has(c.error); }));
        EXPECT_EQ(runs().size(), c.runs);
        EXPECT_EQ(compiler.packed(), c.runs > 1);
    }
    EXPECT_EQ(platform.log.count("Installed"), 1);
    EXPECT_EQ(platform.log.count("Launched"), 0);
}

TEST_F(Packaging, WithoutToolsTemplateOrWindowsNothingRuns) {
    ZenthEngineCompiler compiler(services, "A Game");
    compiler.logCat();
    EXPECT_TRUE(platform.pollUntil([&] { return platform.log.has("The device log could not be started"); }));
    // A log that could not start at all is not tried again, unlike one that ended.
    EXPECT_EQ(platform.loop.nextDeadline(), std::nullopt);

    remove_all(platform.folders.application / "resource");
    EXPECT_THROW(compiler.pack(), std::runtime_error);

    platform.application.offersWindows = false;
    const ZenthStats stats;
    const DebuggingWindow window(platform.application, platform.fonts(), stats, services);
    platform.runFrames();
    // Still just the error from the log above: without windows the debugging window stays quiet.
    EXPECT_EQ(platform.log.errors.size(), 1U);
}

}  // namespace
}  // namespace zenth
