#pragma once
// Scripted play of the window build, for tests and for looking at every screen: each line of
// the file is one step, run in order on fixed 1/60 s frames, the input going through SDL's
// own event queue as a player's would.
//   wait N                    N frames
//   shot FILE                 the current frame as a PNG
//   click X Y | touch X Y     a tap at a window point (y down)
//   drag X1 Y1 X2 Y2          a mouse drag over a few frames
//   press NAME                a tap on the centre of the active UI object NAME
//   level N                   a tap on the map's button of level N
//   swap X1 Y1 X2 Y2          a drag from the board's cell X1,Y1 to X2,Y2
//   key escape                the back key
//   size W H                  the window resized
//   page NAME                 the page shown as the game would show it
//   fps N                     N frames each drawn; their rate written to stderr
//   live N                    N frames in real time as the game plays them, drawn only when
//                             they changed; the processor time they took written to stderr
//   # ...                     a comment
#include <string>
#include <vector>

namespace platform {
class SdlWindow;
}

struct ScriptStep {
  std::string verb;
  std::vector<std::string> args;
  int line = 0;
};

// The steps of a script text; on a fault, an error line naming the file and line.
bool ParseInputScript(const std::string& text, const std::string& fileName, std::vector<ScriptStep>& steps,
                      std::string& error);
// Plays the steps; false with an error line when a step cannot be done (an object not on screen).
bool RunInputScript(platform::SdlWindow& window, const std::vector<ScriptStep>& steps, std::string& error);
