#pragma once
// Pictures by name for images: the icons drawn by code ("icons/<name>"), else a PNG of that name in the
// content folder ("<content>/<name>.png"); none for a name that is neither.
#include <SDL.h>

#include <map>
#include <string>
#include <string_view>

namespace hex {

class IconAtlas;

class PictureCache {
 public:
  PictureCache(SDL_Renderer* renderer, IconAtlas& icons, std::string contentDir);
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // `pixelSize`: the larger side it will be drawn at, in output pixels (icons are painted to fit).
  SDL_Texture* Get(std::string_view name, float pixelSize);

 private:
  SDL_Renderer* renderer_;
  IconAtlas& icons_;
  std::string contentDir_;
  std::map<std::string, SDL_Texture*, std::less<>> loaded_;  // null: looked for and not found
};

}  // namespace hex
