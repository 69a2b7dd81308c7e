#pragma once

#include <memory>
#include <optional>

#include "core/Bytes.h"
#include "core/Clock.h"
#include "core/Geometry.h"
#include "core/Handle.h"
#include "jigsaw/pieces/ISlicerJob.h"
#include "jigsaw/play/PlayServices.h"
#include "jigsaw/play/SavedGame.h"
#include "zenth/scenegraph/ZenthScene.h"

namespace jigsaw {

class JigsawPieceGroup;
class PuzzleTable;

/// The scene in which one puzzle is played. When it leaves it releases every texture and mesh of the context, so it
/// may leave only together with all other scenes, and is never entered again.
class JigsawGameScene final : public zenth::ZenthScene {
public:
    static constexpr int DEFAULT_TRAY_SIZE = 100;

    /// The state bag must describe the job's cut. A saved game waiting in it is taken and applied when the scene is
    /// set up. Throws `std::invalid_argument` for a job that has not finished.
    JigsawGameScene(PlayServices services, int level, std::shared_ptr<ISlicerJob> finishedJob,
                    int traySize = DEFAULT_TRAY_SIZE);
    ~JigsawGameScene() override;

    /// The play scene in the game's list, or null.
    static JigsawGameScene* currentGame(const zenth::ZenthGame& game);

    [[nodiscard]] const ISlicerJob& getJob() const { return *_sliceJob; }
    /// There is one from the scene's set-up until it leaves.
    [[nodiscard]] const PuzzleTable& table() const { return *_table; }

    /// The record of the puzzle as it stands; nothing once the win has begun.
    [[nodiscard]] std::optional<core::Bytes> save() const;
    /// Carries out a pending autosave, and records a win that has not been tapped away.
    void onApplicationQuit();

    void enter() override;
    void leave() override;
    void update() override;
    void handleRescale() override;
    bool onBackButton() override;

    void onMouseDown(double x, double y) override { onTouchDown(MOUSE_ID, x, y); }
    void onMouseMove(double x, double y) override { onTouchMove(MOUSE_ID, x, y); }
    void onMouseUp(double x, double y) override { onTouchUp(MOUSE_ID, x, y); }
    void onTouchDown(int id, double x, double y) override;
    void onTouchMove(int id, double x, double y) override;
    void onTouchUp(int id, double x, double y) override;

private:
    static constexpr int MOUSE_ID = 0;

    enum class Phase { Playing, Won, Over };

    void init() override;
    void finishLoad(core::ByteView bytes);
    [[nodiscard]] bool allowInteraction() const { return _phase == Phase::Playing && !_inputBlock.active(); }
    [[nodiscard]] core::Point fromCentre(double x, double y) const;
    /// The stars and the sound of one join, and the win that it may bring.
    void celebrate(core::Point seam, JigsawPieceGroup& group);
    void checkEdges(const JigsawPieceGroup& group);
    void checkWin(JigsawPieceGroup& group);
    void handleWin(JigsawPieceGroup& group);
    void recordWin();

    PlayServices _services;
    int _level;
    int _traySize;
    /// The header of this puzzle's saved games: the job's cut, whatever the state bag holds by then.
    SavedGame _cut;
    std::shared_ptr<ISlicerJob> _sliceJob;
    std::unique_ptr<PuzzleTable> _table;
    Phase _phase = Phase::Playing;
    bool _edgeDone = false;
    core::Duration _startTime{};
    core::Timer _inputBlock;
    core::Timer _saveTimer;
    core::Timer _retreat;
};

}  // namespace jigsaw
