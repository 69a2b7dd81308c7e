/*
 * Ages, animates and moves a particle by one update at a time, and shows a cell of the sheet
 * through its texture coordinates. The column holds the variant and the row the frame; the
 * 32-frame kind also changes column halfway. Ageing comes first, because the frame follows from
 * the life that is left.
 */
#include "zenth/particles/ParticleQuad.h"

#include <algorithm>
#include <cmath>

namespace zenth {
namespace {

constexpr double CELL = 1.0 / ParticleQuad::SHEET_CELLS;
constexpr double SIDE_BOUND = 0.6;
constexpr double BOTTOM_BOUND = 0.5;

// The second remainder brings negative ids into range: with a count of 16, -1 stays -1 and then
// becomes 15.
int fold(int id, int count) {
    return (id % count + count) % count;
}

}  // namespace

void ParticleQuad::setTextureId(int id) {
    showColumn(fold(id, SHEET_CELLS));
}

void ParticleQuad::setFrame(int frame) {
    showRow(std::clamp(frame, 0, SHEET_CELLS - 1));
}

void ParticleQuad::update() {
    age();
    // Life 16 gives row 0 and life 1 row 15; at life 0 the clamp holds row 15 until the particle
    // dies, one step later.
    setFrame(SHEET_CELLS - life);
    move();
}

void ParticleQuad::age() {
    if (_updatesToStep > 1) {
        --_updatesToStep;
        return;
    }
    _updatesToStep = framesPerFrame;
    if (life > 0) {
        --life;
    } else {
        life = 0;
        dead = true;
    }
}

void ParticleQuad::move() {
    x += xSpeed;
    y += ySpeed;
    // The move above used the old speed: speed 2, acceleration 1 and damping 0.5 move the particle
    // by 2 and leave a speed of 1.5.
    xSpeed = (xSpeed + xAccel) * damping;
    ySpeed = (ySpeed + yAccel) * damping;
}

void ParticleQuad::showColumn(int column) {
    setUvLeft(column * CELL);
    setUvRight((column + 1) * CELL);
}

void ParticleQuad::showRow(int row) {
    setUvTop(row * CELL);
    setUvBottom((row + 1) * CELL);
}

void ParticleQuad32::setTextureId(int id) {
    _columnPair = fold(id, COLUMN_PAIRS);
    showColumn(2 * _columnPair);
}

void ParticleQuad32::setFrame(int frame) {
    _shownFrame = std::clamp(frame, 0, FRAMES - 1);
    showRow(_shownFrame % SHEET_CELLS);
    if (_shownFrame >= SHEET_CELLS) {
        showColumn(2 * _columnPair + 1);
    }
}

void ParticleQuad32::update() {
    age();
    if (dead) {
        return;
    }
    if (const int frame = FRAMES - life; frame != _shownFrame) {
        setFrame(frame);
    }
    move();
    // The top is not tested, so a particle may start above the picture.
    dead = constrained && (std::abs(x) > SIDE_BOUND || y > BOTTOM_BOUND);
}

}  // namespace zenth
