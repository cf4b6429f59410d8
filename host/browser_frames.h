#pragma once
// The program in a web page: the browser calls each frame (at its animation frames, none while the tab is
// hidden), so the world and the screen live on the heap, past the return of main. There is nothing to end
// on a page: Esc and the phone's Back close what the game has open and never end the program.
#ifdef __EMSCRIPTEN__
#include <functional>
#include <memory>
#include <string>

namespace hex {

class Screen;
class World;

// Builds the scene on `screen` and hands the frames to the browser; returns at once. `endScene` writes what
// the game holds when the page is hidden or goes away.
void RunInBrowser(std::unique_ptr<Screen> screen, const std::string& contentDir,
                  const std::function<void(World&, const std::string& contentDir)>& buildScene,
                  std::function<void(World&)> endScene);

}  // namespace hex
#endif
