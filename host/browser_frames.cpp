#ifdef __EMSCRIPTEN__
#include "host/browser_frames.h"

#include <SDL.h>
#include <emscripten.h>

#include <string>

#include "host/object_point.h"
#include "host/script.h"
#include "platform/ad_service.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/rich_text.h"
#include "platform/time.h"
#include "platform/ui_system.h"
#include "platform/world.h"
#include "render/input_translator.h"
#include "render/screen.h"

namespace hex {
namespace {

struct BrowserSession {
  std::unique_ptr<Screen> screen;
  World world;
  InputTranslator translator;
  RealClock clock;
  std::function<void(World&)> endScene;

  explicit BrowserSession(std::unique_ptr<Screen> s) : screen(std::move(s)), translator(screen->Renderer()) {}
};

// The one session of the page, for the page's own calls (hidden, going away).
BrowserSession* session = nullptr;

void SaveWhatTheGameHolds() {
  if (session && session->endScene) session->endScene(session->world);
}

void PollPage(BrowserSession& s) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // A page asks to end only as it goes away: what the game holds is written, and the page goes on.
    if (!s.translator.Handle(event, s.world.GetInput())) SaveWhatTheGameHolds();
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      s.screen->Resized();
      s.world.GetInput().SetScreenSize(s.screen->LogicalSize());
    }
  }
}

// Esc and Back close what is open; with nothing open they do nothing (a desktop copy would end here).
void CloseOnBack(World& world) {
  const Input& input = world.GetInput();
  if (!input.KeyUp("escape") && !input.KeyUp("ac back")) return;
  if (world.GetAds().ShowsFullScreenAd()) return;
  if (const std::function<bool()>& closeOnBack = world.GetUi().closeOnBack) closeOnBack();
}

// The time away that the game plays before the first frame of play, a slice at each animation frame, so the
// page keeps drawing its loading screen meanwhile.
constexpr double kCatchUpSliceSeconds = 1.0 / 30.0;

void Frame(void* data) {
  BrowserSession& s = *static_cast<BrowserSession*>(data);
  PollPage(s);
  if (s.world.CatchingUp()) {
    s.world.ContinueCatchUp(kCatchUpSliceSeconds);
    s.clock.NextFrameSeconds();  // the catch-up's own time is not a frame of play
  } else {
    CloseOnBack(s.world);
    s.world.Step(s.clock.NextFrameSeconds());
  }
  s.screen->DrawFrame(s.world);
  s.screen->Present();
}

}  // namespace

void RunInBrowser(std::unique_ptr<Screen> screen, const std::string& contentDir,
                  const std::function<void(World&, const std::string& contentDir)>& buildScene,
                  std::function<void(World&)> endScene) {
  session = new BrowserSession(std::move(screen));
  session->endScene = std::move(endScene);
  World& world = session->world;
  world.GetInput().SetScreenSize(session->screen->LogicalSize());
  ConnectInterfaceToMainCamera(world);
  if (buildScene) buildScene(world, contentDir);
  Log::Info("The game runs in the page");
  // Frames at the browser's animation frames; main returns and the page keeps the session.
  emscripten_set_main_loop_arg(Frame, session, 0, 0);
}

}  // namespace hex

// The page's calls (web/pre.js): hidden or going away, before it stores the save; the phone's Back.
extern "C" EMSCRIPTEN_KEEPALIVE void hexstead_page_hidden() {
  hex::SaveWhatTheGameHolds();
}

extern "C" EMSCRIPTEN_KEEPALIVE void hexstead_page_shown() {
  if (hex::session) hex::session->world.Resume();
}

extern "C" EMSCRIPTEN_KEEPALIVE void hexstead_back() {
  if (hex::session) hex::session->world.GetInput().ReleaseKey("ac back");
}

// What the browser test asks of the game (web/browser_test.js). Each answer stays valid until the next call.

// Where the object at `path` is drawn, as "x y" in the page's CSS pixels; empty when it is not drawn.
extern "C" EMSCRIPTEN_KEEPALIVE const char* hexstead_point_of(const char* path) {
  static std::string answer;
  answer.clear();
  hex::GameObject* object = hex::session ? hex::session->world.Find(path) : nullptr;
  std::string why;
  hex::Vec2 point;
  if (!object || !hex::DrawnOnScreen(hex::session->world, *object, why) ||
      !hex::ObjectScreenPoint(hex::session->world, *object, point, why))
    return answer.c_str();
  const float logicalHeight = hex::session->world.GetInput().ScreenSize().y;
  int x = 0, y = 0;
  SDL_RenderLogicalToWindow(hex::session->screen->Renderer(), point.x, logicalHeight - point.y, &x, &y);
  answer = std::to_string(x) + " " + std::to_string(y);
  return answer.c_str();
}

// The label's text at `path` without markup; empty when there is no such label.
extern "C" EMSCRIPTEN_KEEPALIVE const char* hexstead_text_of(const char* path) {
  static std::string answer;
  hex::GameObject* object = hex::session ? hex::session->world.Find(path) : nullptr;
  hex::RichText* label = object ? object->GetComponent<hex::RichText>() : nullptr;
  answer = label ? label->PlainText() : "";
  return answer.c_str();
}
#endif
