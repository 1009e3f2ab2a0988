// What the drive layer shows through the screen that holds it (the practice scene): the
// message line and box, the final verdict box, the score indicator and the steering wheel.
// Titles go to the navigation bar of the layer's BaseScene directly.
#pragma once

#include <string>

struct DriveReport;

class PracticeDriveLayerOwner {
public:
    /// The short message line; the empty text clears it.
    virtual void showAlertLog(const std::string& text) = 0;
    /// The message line with a box behind it; stays until cleared.
    virtual void showAlertBoxLog(const std::string& text) = 0;
    /// Clears the message line, its box and the final box.
    virtual void clearAlertBoxLog() = 0;
    /// The pass (true) or fail box at the end of a practice drive.
    virtual void showAlertFinalTestBox(const std::string& text, bool passed) = 0;
    /// A score change (-5, -100, or 0 when nothing is left) flashed over the bar.
    virtual void updateChangeScoreIndicator(int delta) = 0;
    /// Stops the wheel and pedals for good; with `recentre` the wheel turns back to 0.
    virtual void disableJoystickControl(bool recentre) = 0;
    /// Turns the displayed wheel to a replayed steering value.
    virtual void updateDemoSteeringWheelAngle(float value) = 0;
    /// A demonstration was asked for and cannot start (no log, or no rows for the unit); the
    /// reason is in the log already.
    virtual void demonstrationCannotStart() {}
    /// A practice drive has ended: its report, already stored in the drive history.
    /// `historyKeptAside` when the stored history could not be read and was kept aside.
    virtual void showDriveReport(const DriveReport& report, bool historyKeptAside) {}

protected:
    ~PracticeDriveLayerOwner() = default;
};
