#pragma once
// The labels' icons ("Money", "Food", "Wood", "Stone", "People", "NumberEra", "Time", "Right"), drawn by
// code: each is painted at four times the asked size and averaged down, so even 20-pixel icons have smooth
// edges.
#include <SDL.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hex {

class TextRenderer;

class IconAtlas {
 public:
  // `bold` draws the lettering on icons (the coin's "$"); it may be null.
  IconAtlas(SDL_Renderer* renderer, TextRenderer* bold);
  ~IconAtlas();
  IconAtlas(const IconAtlas&) = delete;
  IconAtlas& operator=(const IconAtlas&) = delete;

  static const std::vector<std::string>& Names();
  // Names may carry the pictures' folder: "icons/Money" is "Money".
  static bool Knows(std::string_view name);
  static std::string_view BareName(std::string_view name);
  // The icon as a square texture of about `pixelSize` output pixels; null for an unknown name.
  SDL_Texture* Get(std::string_view name, float pixelSize);

 private:
  SDL_Texture* Paint(const std::string& name, int size);

  SDL_Renderer* renderer_;
  TextRenderer* bold_;
  std::map<std::pair<std::string, int>, SDL_Texture*, std::less<>> textures_;
};

}  // namespace hex
