/*
 * Measures what the engine costs without a puzzle: the CPU share of a still scene, and the CPU
 * time of rebuilding quad and particle meshes. Both mesh loops build their state before the first
 * KeepRunning, which keeps the set-up out of the timing. The still scene is watched from outside,
 * by its process id.
 */
#include <thread>

#include "bench/frame/Figure.h"
#include "bench/frame/Usage.h"
#include "engine_support/TestEngine.h"
#include "system_support/StillScene.h"
#include "zenth/particles/SimpleParticlesDefinition.h"

namespace bench {
namespace {

using namespace std::chrono_literals;

void rebuildBatch(benchmark::State& state) {
    constexpr int QUADS = 2000;
    support::TestEngine engine;
    engine.platform.log.stopRecording();
    zenth::SimpleQuadBatch batch(engine.context());
    for (int i = 0; i < QUADS; ++i) {
        batch.addQuad(std::make_shared<zenth::SimpleQuad>());
    }
    while (state.KeepRunning()) {
        for (const auto& quad : batch.getQuads()) {
            // Each round moves every quad, so that no mesh is built twice from the same positions.
            ++quad->x;
        }
        batch.createMesh();
    }
}

/// Particles are born and die all the time, at a rate that keeps `Count` of them alive.
template <int Count>
void updateParticles(benchmark::State& state) {
    constexpr int LIFETIME = zenth::ParticleQuad32::FRAMES + 1;
    support::TestEngine engine;
    engine.platform.log.stopRecording();
    auto& library = engine.game.particleLibrary();
    library.loadParticlesDefinition(R"({"spark": {"yAccel": 0.001, "damping": 0.9}})");
    const auto emitters = std::make_shared<zenth::SimpleParticlesDefinition>(library);
    // Births a frame are the wanted number over the lifetime: were a life 50 frames, 5,000 alive
    // would take 100. The cast keeps the fraction that whole-number division would drop.
    emitters->loadParticleEmitters(R"([{"particle": "spark", "xSpeed": [-0.01, 0.01], "perFrame": )" +
                                   std::to_string(static_cast<double>(Count) / LIFETIME) + "}]");
    zenth::SimpleParticles system(engine.context());
    system.addDefinition(emitters);
    // One whole lifetime runs first, so that the timed rounds start with births and deaths in
    // balance.
    for (int frame = 0; frame < LIFETIME; ++frame) {
        system.update();
    }
    while (state.KeepRunning()) {
        system.update();
        system.createMesh();
    }
}

double stillSceneCpuPercent() {
    const support::VirtualDisplay display;
    support::StillScene engine(display, "desktop");
    // Lets the start-up work pass before the five seconds that count.
    std::this_thread::sleep_for(1s);
    return cpuPercentOf(engine.process().id(), [] { std::this_thread::sleep_for(5s); });
}

const Figure STILL_SCENE("CPU of the engine on a still scene at 60 frames a second", 1, "%", stillSceneCpuPercent);
const Figure BATCH("Rebuild and upload a batch of 2,000 quads", 0.2ms, rebuildBatch);
const Figure PARTICLES("Update and rebuild 5,000 live particles", 0.5ms, updateParticles<5000>);
const Figure MORE_PARTICLES("Update and rebuild 15,000 live particles", 1.5ms, updateParticles<15000>);

}  // namespace
}  // namespace bench
