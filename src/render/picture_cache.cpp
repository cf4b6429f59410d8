#include "render/picture_cache.h"

#include <SDL_image.h>

#include <filesystem>

#include "render/icon_atlas.h"

namespace hex {

PictureCache::PictureCache(SDL_Renderer* renderer, IconAtlas& icons, std::string contentDir)
    : renderer_(renderer), icons_(icons), contentDir_(std::move(contentDir)) {}

PictureCache::~PictureCache() {
  for (auto& [name, texture] : loaded_)
    if (texture) SDL_DestroyTexture(texture);
}

SDL_Texture* PictureCache::Get(std::string_view name, float pixelSize) {
  if (name.empty()) return nullptr;
  if (IconAtlas::Knows(name)) return icons_.Get(name, pixelSize);
  auto it = loaded_.find(name);
  if (it != loaded_.end()) return it->second;
  SDL_Texture* texture = nullptr;
  std::filesystem::path file = std::filesystem::path(contentDir_) / (std::string(name) + ".png");
  if (!contentDir_.empty() && std::filesystem::exists(file)) {
    texture = IMG_LoadTexture(renderer_, file.string().c_str());
    if (texture) {
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
  }
  loaded_.emplace(std::string(name), texture);
  return texture;
}

}  // namespace hex
