#pragma once
// Pictures by name for images: the icons drawn by code ("icons/<name>"), else a PNG of that name in the
// content folder ("<content>/<name>.png") or in its pictures folder ("buildings/farm0" is
// <content>/pictures/buildings/farm0.png, which tools/render_pictures.cpp draws; "buildings/Fishing farm0"
// finds fishing_farm0.png there too); none for a name that is none of these.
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
  // The file a content picture of this name is read from; empty when there is none.
  std::string FindFile(std::string_view name) const;

 private:
  SDL_Renderer* renderer_;
  IconAtlas& icons_;
  std::string contentDir_;
  std::map<std::string, SDL_Texture*, std::less<>> loaded_;  // null: looked for and not found
};

}  // namespace hex
