#pragma once

#include "zenth/primitives/SimpleQuad.h"

namespace zenth {

/// A particle that plays the 16 frames of one column of a sheet of 16 by 16 cells. Speeds are in layer units an update.
class ParticleQuad : public SimpleQuad {
public:
    static constexpr int SHEET_CELLS = 16;

    virtual ~ParticleQuad() = default;

    /// Chooses the particle's variant; any number is folded onto the sheet.
    virtual void setTextureId(int id);
    virtual void setFrame(int frame);
    virtual void update();

    /// Life steps left, and updates to a step.
    int life = SHEET_CELLS;
    int framesPerFrame = 1;
    bool dead = false;
    double xSpeed = 0;
    double ySpeed = 0;
    double xAccel = 0;
    double yAccel = 0;
    /// Multiplies both speeds after each move.
    double damping = 1;

protected:
    void age();
    void move();
    void showColumn(int column);
    void showRow(int row);

private:
    int _updatesToStep = 0;
};

/// A particle that plays 32 frames: down the left column of a pair, then down the right one.
class ParticleQuad32 final : public ParticleQuad {
public:
    static constexpr int FRAMES = 2 * SHEET_CELLS;
    static constexpr int COLUMN_PAIRS = SHEET_CELLS / 2;

    ParticleQuad32() { life = FRAMES; }

    void setTextureId(int id) override;
    void setFrame(int frame) override;
    void update() override;

    /// Dies on leaving a picture, which spans -0.5 to 0.5, at the bottom or well to a side.
    bool constrained = false;

private:
    int _columnPair = 0;
    int _shownFrame = 0;
};

}  // namespace zenth
