// Renders the pictures the cards and panels show, with the game's own renderer: every building record's
// template as the player will place it, seen from the game's camera angle, into the picture the record
// names (imageBuilding, "buildings/farm0" -> <out>/buildings/farm0.png), and an icon for every research
// record (imageStudy) made of the building kind it improves and a symbol of what it does.
//
//   render_pictures [CONTENT_DIR [OUT_DIR]]     (defaults: the built-in content, OUT_DIR =
//   CONTENT_DIR/pictures)
//
// The output is checked in; run it again when the building templates or the research records change.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/mesh_renderer.h"
#include "platform/scene_loader.h"
#include "platform/world.h"
#include "render/icon_atlas.h"
#include "render/painter.h"
#include "render/text_renderer.h"
#include "render/world_renderer.h"

namespace hex {
namespace {

constexpr int kOutputSize = 128;
constexpr int kSupersample = 4;  // pictures are drawn this much larger and shrunk: smooth edges
constexpr int kCanvas = kOutputSize * kSupersample;
constexpr int kRenderSize = 768;  // the building's render, before it is cut out and shrunk

// Colour with its alpha multiplied in, so pictures can be shrunk and laid over each other.
struct Premultiplied {
  float r = 0, g = 0, b = 0, a = 0;
};

class Picture {
 public:
  Picture(int w, int h) : w_(w), h_(h), pixels_(static_cast<size_t>(w * h)) {}
  int Width() const { return w_; }
  int Height() const { return h_; }
  Premultiplied& At(int x, int y) { return pixels_[static_cast<size_t>(y * w_ + x)]; }
  const Premultiplied& At(int x, int y) const { return pixels_[static_cast<size_t>(y * w_ + x)]; }

  // The box around every pixel that is not fully clear; false when there is none.
  bool Bounds(SDL_Rect& box) const {
    int x0 = w_, y0 = h_, x1 = -1, y1 = -1;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x)
        if (At(x, y).a > 0.02f)
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    if (x1 < 0) return false;
    box = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    return true;
  }

  // The square of side `side` centred on (cx, cy) of this picture, shrunk (or grown) to `size`, each pixel
  // the average of what it covers.
  Picture Resampled(float cx, float cy, float side, int size) const {
    Picture out(size, size);
    float step = side / static_cast<float>(size);
    int taps = std::max(1, static_cast<int>(std::ceil(step)));
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        Premultiplied sum;
        for (int j = 0; j < taps; ++j)
          for (int i = 0; i < taps; ++i) {
            float sx = cx - side / 2 + (static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / taps) * step;
            float sy = cy - side / 2 + (static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / taps) * step;
            int px = static_cast<int>(std::floor(sx)), py = static_cast<int>(std::floor(sy));
            if (px < 0 || py < 0 || px >= w_ || py >= h_) continue;
            const Premultiplied& p = At(px, py);
            sum.r += p.r, sum.g += p.g, sum.b += p.b, sum.a += p.a;
          }
        float n = static_cast<float>(taps * taps);
        out.At(x, y) = {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
      }
    return out;
  }

  // Lays `top` over this picture with its top left at (x, y).
  void Over(const Picture& top, int x, int y) {
    for (int j = 0; j < top.h_; ++j)
      for (int i = 0; i < top.w_; ++i) {
        int px = x + i, py = y + j;
        if (px < 0 || py < 0 || px >= w_ || py >= h_) continue;
        const Premultiplied& t = top.At(i, j);
        Premultiplied& d = At(px, py);
        float keep = 1 - t.a;
        d = {t.r + d.r * keep, t.g + d.g * keep, t.b + d.b * keep, t.a + d.a * keep};
      }
  }

  bool SavePng(const std::filesystem::path& file) const {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    auto channel = [](float v) { return static_cast<Uint32>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (int y = 0; y < h_; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < w_; ++x) {
        const Premultiplied& p = At(x, y);
        float a = p.a;
        // Fully clear pixels are written as clear black, which keeps the files small.
        if (a < 1.0f / 255.0f) {
          row[x] = 0;
          continue;
        }
        row[x] = channel(a) << 24 | channel(p.r / a) << 16 | channel(p.g / a) << 8 | channel(p.b / a);
      }
    }
    bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
  }

 private:
  int w_, h_;
  std::vector<Premultiplied> pixels_;
};

// A software renderer on a surface of its own.
class Canvas2D {
 public:
  explicit Canvas2D(int size) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
  }
  ~Canvas2D() {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  Canvas2D(const Canvas2D&) = delete;
  Canvas2D& operator=(const Canvas2D&) = delete;
  SDL_Renderer* Renderer() const { return renderer_; }
  void Clear() {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  // What was drawn, with its own alpha.
  Picture Read() {
    SDL_RenderFlush(renderer_);
    Picture p(surface_->w, surface_->h);
    for (int y = 0; y < surface_->h; ++y) {
      const auto* row =
          reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
      for (int x = 0; x < surface_->w; ++x) {
        Uint32 c = row[x];
        float a = static_cast<float>(c >> 24) / 255.0f;
        auto channel = [&](int shift) { return static_cast<float>((c >> shift) & 0xFF) / 255.0f * a; };
        p.At(x, y) = {channel(16), channel(8), channel(0), a};
      }
    }
    return p;
  }
  // The opaque colours drawn, 0..1 per channel.
  void ReadOpaque(std::vector<Vec3>& out) {
    SDL_RenderFlush(renderer_);
    out.resize(static_cast<size_t>(surface_->w * surface_->h));
    for (int y = 0; y < surface_->h; ++y) {
      const auto* row =
          reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
      for (int x = 0; x < surface_->w; ++x) {
        Uint32 c = row[x];
        out[static_cast<size_t>(y * surface_->w + x)] = {static_cast<float>((c >> 16) & 0xFF) / 255.0f,
                                                         static_cast<float>((c >> 8) & 0xFF) / 255.0f,
                                                         static_cast<float>(c & 0xFF) / 255.0f};
      }
    }
  }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

// The building models, drawn by the world renderer as the game's camera sees them.
class BuildingStudio {
 public:
  BuildingStudio(const std::string& contentDir)
      : canvas_(kRenderSize),
        font_(canvas_.Renderer(), FindFontFile(true)),
        icons_(canvas_.Renderer(), &font_),
        renderer_(canvas_.Renderer(), icons_),
        loader_(world_, contentDir) {
    world_.GetInput().SetScreenSize({static_cast<float>(kRenderSize), static_cast<float>(kRenderSize)});
    loader_.LoadAllRecords();
    GameObject* rig = world_.CreateObject("Camera");
    camera_ = rig->AddComponent<Camera>();
    camera_->fieldOfView = 20;  // narrower than the game's, so the far side is not much smaller
    camera_->nearClipPlane = 1;
    camera_->farClipPlane = 100;
    // The game's camera pitch, looking at the middle of a building from far enough to see a tall one whole.
    Quat pitch = Quat::Euler(55, 0, 0);
    Vec3 target{0, 0.9f, 0};
    rig->GetTransform().SetLocalRotation(pitch);
    rig->GetTransform().SetLocalPosition(target - pitch * Vec3{0, 0, 1} * 16.0f);
    world_.SetMainCamera(camera_);
  }

  bool Knows(const std::string& templateKey) const {
    return std::filesystem::exists(std::filesystem::path(loader_.ContentDir()) / (templateKey + ".json"));
  }

  // The model of a template on a clear background, at full render size; `ground` adds a faint shade of the
  // tile it stands on, so the picture shows where the ground is.
  Picture Render(const std::string& templateKey, bool ground) {
    GameObject* model = CopyShapes(*loader_.LoadTemplate(templateKey), nullptr);
    if (ground) AddGround(*model);
    Picture p = Matte();
    model->SetActive(false);  // out of the next picture; the tool ends soon after
    return p;
  }

 private:
  void AddGround(GameObject& model) {
    GameObject* ground = world_.CreateObject("Ground", &model);
    ground->GetTransform().SetLocalPosition({0, 0.06f, 0});
    auto* shade = ground->AddComponent<MeshRenderer>();
    shade->shape = MeshShape::HexPrism;
    shade->size = {3.0f, 0.12f, 3.0f};
    shade->color = {0.27f, 0.45f, 0.2f, 0.45f};
  }

  // Only the shapes and their placement: the game's components of a template are not woken here.
  GameObject* CopyShapes(GameObject& from, GameObject* parent) {
    GameObject* to = world_.CreateObject(from.Name(), parent);
    Transform& t = to->GetTransform();
    t.SetLocalPosition(from.GetTransform().LocalPosition());
    t.SetLocalRotation(from.GetTransform().LocalRotation());
    t.SetLocalScale(from.GetTransform().LocalScale());
    to->SetActive(from.ActiveSelf());
    if (auto* mesh = from.GetComponent<MeshRenderer>()) {
      auto* copy = to->AddComponent<MeshRenderer>();
      copy->shape = mesh->shape;
      copy->size = mesh->size;
      copy->offset = mesh->offset;
      copy->color = mesh->color;
      copy->icon = mesh->icon;
      copy->SetEnabled(mesh->Enabled());
    }
    for (size_t i = 0; i < from.ChildCount(); ++i) CopyShapes(*from.Child(i), to);
    return to;
  }

  // Drawn over black and over white: where the two differ the picture lets the background through, which
  // gives each pixel its coverage whatever the renderer blends.
  Picture Matte() {
    std::vector<Vec3> overBlack, overWhite;
    camera_->backgroundColor = Color::Black();
    renderer_.Draw(world_);
    canvas_.ReadOpaque(overBlack);
    camera_->backgroundColor = Color::White();
    renderer_.Draw(world_);
    canvas_.ReadOpaque(overWhite);
    Picture p(kRenderSize, kRenderSize);
    for (int y = 0; y < kRenderSize; ++y)
      for (int x = 0; x < kRenderSize; ++x) {
        size_t i = static_cast<size_t>(y * kRenderSize + x);
        Vec3 b = overBlack[i], w = overWhite[i];
        float through = ((w.x - b.x) + (w.y - b.y) + (w.z - b.z)) / 3;
        p.At(x, y) = {b.x, b.y, b.z, std::clamp(1 - through, 0.0f, 1.0f)};
      }
    return p;
  }

  World world_;
  Canvas2D canvas_;
  TextRenderer font_;
  IconAtlas icons_;
  WorldRenderer renderer_;
  SceneLoader loader_;
  Camera* camera_ = nullptr;
};

// The part of a picture that is not clear, centred in a square of `size` with a margin round it.
Picture CutOut(const Picture& full, int size, float margin) {
  SDL_Rect box;
  if (!full.Bounds(box)) return Picture(size, size);
  float side = static_cast<float>(std::max(box.w, box.h)) / (1 - 2 * margin);
  return full.Resampled(static_cast<float>(box.x) + static_cast<float>(box.w) / 2.0f,
                        static_cast<float>(box.y) + static_cast<float>(box.h) / 2.0f, side, size);
}

// --- Research icons -------------------------------------------------------------------------------------

enum class Symbol { More, MoreAgain, Clock, CheaperCoin, MoreCoin, Eye, Search, Star };
enum class Subject { Building, Tile, Map, Eye };

struct ResearchLook {
  Subject subject;
  std::string kind;  // the building kind shown, for Subject::Building
  Symbol symbol;
};

// What each research picture shows, by its name.
const std::map<std::string, ResearchLook>& ResearchLooks() {
  static const std::map<std::string, ResearchLook> looks{
      {"huntershousemining", {Subject::Building, "Hunters house", Symbol::More}},
      {"sawmillmining", {Subject::Building, "Sawmill", Symbol::More}},
      {"sawmillmining2", {Subject::Building, "Sawmill", Symbol::MoreAgain}},
      {"farmmining", {Subject::Building, "Farm", Symbol::More}},
      {"quarrymining", {Subject::Building, "Mine", Symbol::More}},
      {"quarrymining2", {Subject::Building, "Mine", Symbol::MoreAgain}},
      {"constructiontime", {Subject::Building, "House", Symbol::Clock}},
      {"buildingcost", {Subject::Building, "House", Symbol::CheaperCoin}},
      {"costoftiles", {Subject::Tile, "", Symbol::CheaperCoin}},
      {"taxincrease", {Subject::Building, "Small settlement", Symbol::MoreCoin}},
      {"taxincrease2", {Subject::Building, "Small settlement", Symbol::MoreAgain}},
      {"fishingfarmmining", {Subject::Building, "Fishing farm", Symbol::More}},
      {"poultryfarmmining", {Subject::Building, "Poultry farm", Symbol::More}},
      {"viewrange", {Subject::Eye, "", Symbol::Star}},
      {"marketmining", {Subject::Building, "Market", Symbol::More}},
      {"bakerymining", {Subject::Building, "Bakery", Symbol::More}},
      {"oillocation", {Subject::Building, "Oil derrick", Symbol::Search}},
      {"bankmining", {Subject::Building, "Bank", Symbol::More}},
      {"oilderrickmining", {Subject::Building, "Oil derrick", Symbol::More}},
      {"wholemap", {Subject::Map, "", Symbol::Star}},
      {"cosmodromemining", {Subject::Building, "Cosmodrome", Symbol::More}},
  };
  return looks;
}

// A badge colour per era, the same hues the era looks use.
Color EraColor(int era) {
  static const unsigned colors[] = {0x8D6E63, 0x78909C, 0xC0674E, 0xC9A227, 0x5C8A9E, 0x4A7FA5};
  return HexColor(colors[std::clamp(era, 0, 5)]);
}

const Color kInk = HexColor(0x263238);
const Color kPaper = HexColor(0xFFFDF5);
const Color kGreen = HexColor(0x43A047);
const Color kGold = HexColor(0xFFC107);

void Hexagon(Painter& p, Vec2 c, float r, Color color) {
  std::vector<Vec2> points;
  for (int i = 0; i < 6; ++i) {
    float a = kPi / 3 * static_cast<float>(i) + kPi / 6;
    points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  p.Polygon(points, color);
}

void UpArrow(Painter& p, Vec2 c, float s, Color color) {
  p.Polygon({{c.x, c.y - s}, {c.x + s * 0.8f, c.y}, {c.x - s * 0.8f, c.y}}, color);
  p.Rect(c.x - s * 0.3f, c.y - 0.05f * s, s * 0.6f, s * 0.95f, color);
}

void Coin(Painter& p, Vec2 c, float r) {
  p.Circle(c, r, HexColor(0xE0A800));
  p.Circle(c, r * 0.78f, kGold);
  p.Ring(c, r * 0.42f, r * 0.55f, HexColor(0xE0A800));
}

// The symbol in the small disc at the lower right, design units of the canvas.
void DrawSymbol(Painter& p, Symbol symbol, Vec2 c, float r) {
  switch (symbol) {
    case Symbol::More:
      UpArrow(p, {c.x, c.y - r * 0.05f}, r * 0.6f, kGreen);
      break;
    case Symbol::MoreAgain:
      UpArrow(p, {c.x - r * 0.3f, c.y}, r * 0.45f, kGreen);
      UpArrow(p, {c.x + r * 0.3f, c.y - r * 0.15f}, r * 0.45f, kGreen);
      break;
    case Symbol::Clock:
      p.Ring(c, r * 0.5f, r * 0.66f, kInk);
      p.Line(c, {c.x, c.y - r * 0.4f}, r * 0.12f, kInk);
      p.Line(c, {c.x + r * 0.3f, c.y}, r * 0.12f, kInk);
      break;
    case Symbol::CheaperCoin:
    case Symbol::MoreCoin: {
      Coin(p, {c.x - r * 0.15f, c.y}, r * 0.5f);
      Color arrow = symbol == Symbol::MoreCoin ? kGreen : HexColor(0xE53935);
      Vec2 a{c.x + r * 0.45f, c.y};
      float s = r * 0.32f;
      if (symbol == Symbol::MoreCoin) {
        UpArrow(p, a, s, arrow);
      } else {
        p.Polygon({{a.x - s * 0.8f, a.y}, {a.x + s * 0.8f, a.y}, {a.x, a.y + s}}, arrow);
        p.Rect(a.x - s * 0.3f, a.y - s * 0.9f, s * 0.6f, s * 0.95f, arrow);
      }
      break;
    }
    case Symbol::Search:
      p.Ring({c.x - r * 0.1f, c.y - r * 0.1f}, r * 0.3f, r * 0.45f, kInk);
      p.Line({c.x + r * 0.22f, c.y + r * 0.22f}, {c.x + r * 0.5f, c.y + r * 0.5f}, r * 0.16f, kInk);
      break;
    case Symbol::Eye:
    case Symbol::Star: {
      std::vector<Vec2> points;
      for (int i = 0; i < 10; ++i) {
        float a = kPi / 5 * static_cast<float>(i) - kPi / 2;
        float rr = (i % 2 == 0 ? 0.62f : 0.27f) * r;
        points.push_back({c.x + rr * std::cos(a), c.y + rr * std::sin(a)});
      }
      // A star is not convex: drawn as a fan of its ten points around the centre.
      for (int i = 0; i < 10; ++i)
        p.Polygon({c, points[static_cast<size_t>(i)], points[static_cast<size_t>((i + 1) % 10)]}, kGold);
      break;
    }
  }
}

// The big picture in the badge when it is not a building.
void DrawSubject(Painter& p, Subject subject, Vec2 c, float r) {
  switch (subject) {
    case Subject::Tile:
      Hexagon(p, {c.x, c.y + r * 0.12f}, r * 0.8f, HexColor(0x558B2F));
      Hexagon(p, c, r * 0.8f, HexColor(0x8BC34A));
      break;
    case Subject::Map:
      for (int i = 0; i < 7; ++i) {
        float a = kPi / 3 * static_cast<float>(i);
        Vec2 at = i == 6 ? c : Vec2{c.x + r * 0.52f * std::cos(a), c.y + r * 0.52f * std::sin(a)};
        Hexagon(p, at, r * 0.28f, i % 2 ? HexColor(0x8BC34A) : HexColor(0x4FC3F7));
      }
      break;
    case Subject::Eye:
      p.Ellipse(c, r * 0.85f, r * 0.5f, kPaper);
      p.Circle(c, r * 0.36f, HexColor(0x42A5F5));
      p.Circle(c, r * 0.17f, kInk);
      p.Circle({c.x - r * 0.1f, c.y - r * 0.1f}, r * 0.07f, kPaper);
      break;
    case Subject::Building:
      break;
  }
}

Picture ResearchPicture(BuildingStudio& studio, const ResearchLook& look, int era) {
  Canvas2D canvas(kCanvas);
  float s = static_cast<float>(kCanvas);
  Vec2 centre{s / 2, s / 2};
  canvas.Clear();
  Painter badge(canvas.Renderer());
  badge.Circle(centre, s * 0.49f, HexColor(0x37474F));
  badge.Circle(centre, s * 0.455f, EraColor(era));
  badge.Circle({centre.x, centre.y - s * 0.03f}, s * 0.40f, Lerp(EraColor(era), Color::White(), 0.18f));
  if (look.subject != Subject::Building)
    DrawSubject(badge, look.subject, {centre.x, centre.y - s * 0.02f}, s * 0.36f);
  Picture picture = canvas.Read();
  if (look.subject == Subject::Building) {
    // The kind's first look reads best at icon size (later eras stand on a wide plinth); the badge's
    // colour tells the era.
    std::string key = "templates/buildings/" + look.kind + "0";
    if (studio.Knows(key)) {
      int size = static_cast<int>(s * 0.56f);
      picture.Over(CutOut(studio.Render(key, false), size, 0.02f), (kCanvas - size) / 2,
                   (kCanvas - size) / 2 - kCanvas / 20);
    }
  }
  canvas.Clear();
  Painter mark(canvas.Renderer());
  Vec2 disc{s * 0.76f, s * 0.76f};
  mark.Circle(disc, s * 0.2f, HexColor(0x37474F));
  mark.Circle(disc, s * 0.175f, kPaper);
  DrawSymbol(mark, look.symbol, disc, s * 0.175f);
  picture.Over(canvas.Read(), 0, 0);
  return picture.Resampled(s / 2, s / 2, s, kOutputSize);
}

// --- Records ----------------------------------------------------------------------------------------------

struct Record {
  std::string type, assetName;
  nlohmann::json fields;
};

std::vector<Record> ReadRecords(const std::filesystem::path& contentDir) {
  std::vector<Record> records;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(contentDir / "records"))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::ifstream in(file);
    nlohmann::json json = nlohmann::json::parse(in);
    for (const auto& r : json["records"])
      records.push_back(
          {r.value("type", ""), r.value("assetName", ""), r.value("fields", nlohmann::json::object())});
  }
  return records;
}

std::string StringField(const Record& r, const char* name) {
  auto it = r.fields.find(name);
  return it != r.fields.end() && it->is_string() ? it->get<std::string>() : "";
}

int Run(const std::string& contentDir, const std::filesystem::path& outDir) {
  BuildingStudio studio(contentDir);
  std::vector<Record> records = ReadRecords(contentDir);
  int written = 0, failed = 0;
  std::map<std::string, bool> done;
  auto save = [&](const Picture& p, const std::string& name) {
    if (p.SavePng(outDir / (name + ".png"))) {
      ++written;
    } else {
      std::fprintf(stderr, "render_pictures: cannot write %s: %s\n", name.c_str(), SDL_GetError());
      ++failed;
    }
  };
  for (const Record& r : records) {
    std::string name = StringField(r, "imageBuilding");
    std::string key = "templates/buildings/" + r.assetName;
    if (r.type != "BuildingData" || name.empty() || done[name] || !studio.Knows(key)) continue;
    done[name] = true;
    save(CutOut(studio.Render(key, true), kOutputSize, 0.04f), name);
  }
  for (const Record& r : records) {
    std::string name = StringField(r, "imageStudy");
    if (r.type != "StudyData" || name.empty() || done[name]) continue;
    done[name] = true;
    std::string leaf = std::filesystem::path(name).filename().string();
    auto look = ResearchLooks().find(leaf);
    ResearchLook shown =
        look != ResearchLooks().end() ? look->second : ResearchLook{Subject::Map, "", Symbol::Star};
    if (look == ResearchLooks().end())
      std::fprintf(stderr, "render_pictures: no look for %s, a plain badge drawn\n", name.c_str());
    save(ResearchPicture(studio, shown, r.fields.value("numberEraStudy", 0)), name);
  }
  std::printf("render_pictures: %d pictures written to %s\n", written, outDir.string().c_str());
  return failed == 0 ? 0 : 1;
}

}  // namespace
}  // namespace hex

int main(int argc, char** argv) {
  std::string contentDir = argc > 1 ? argv[1] : hex::SceneLoader::DefaultContentDir();
  std::filesystem::path outDir = argc > 2 ? argv[2] : std::filesystem::path(contentDir) / "pictures";
  if (argc > 3) {
    std::fprintf(stderr, "usage: render_pictures [CONTENT_DIR [OUT_DIR]]\n");
    return 2;
  }
  try {
    return hex::Run(contentDir, outDir);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "render_pictures: %s\n", e.what());
    return 1;
  }
}
