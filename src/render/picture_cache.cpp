/*
 * Finds a texture by name and keeps what it loaded for the cache's lifetime. Names the icon atlas
 * knows go straight to it; others are looked up in `loaded_`, then on disk through FindFile.
 */
#include "render/picture_cache.h"

#include <SDL_image.h>

#include <filesystem>

#include "render/icon_atlas.h"

namespace hex {
namespace {

// Picture files are named in lower case with underscores ("Fishing farm0" is fishing_farm0.png), so a
// name spelt as a template's is found too.
std::string FileSpelling(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (c == ' ') c = '_';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

std::string PictureCache::FindFile(std::string_view name) const {
  if (contentDir_.empty()) return "";
  std::filesystem::path content(contentDir_);
  std::string file = std::string(name) + ".png";
  // The exact spelling is tried before the lower-case one, and the content folder before its
  // pictures folder.
  for (const std::filesystem::path& candidate :
       {content / file, content / "pictures" / file, content / "pictures" / FileSpelling(file)}) {
    // With an error code, an unreadable path counts as not found instead of throwing.
    std::error_code ignored;
    if (std::filesystem::is_regular_file(candidate, ignored)) return candidate.string();
  }
  return "";
}

PictureCache::PictureCache(SDL_Renderer* renderer, IconAtlas& icons, std::string contentDir)
    : renderer_(renderer), icons_(icons), contentDir_(std::move(contentDir)) {}

PictureCache::~PictureCache() {
  // Icon textures are not put in `loaded_`, so this destroys just the ones loaded here.
  for (auto& [name, texture] : loaded_)
    if (texture) SDL_DestroyTexture(texture);
}

SDL_Texture* PictureCache::Get(std::string_view name, float pixelSize) {
  if (name.empty()) return nullptr;
  if (IconAtlas::Knows(name)) return icons_.Get(name, pixelSize);
  auto it = loaded_.find(name);
  if (it != loaded_.end()) return it->second;
  SDL_Texture* texture = nullptr;
  if (std::string file = FindFile(name); !file.empty()) {
    texture = IMG_LoadTexture(renderer_, file.c_str());
    if (texture) {
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
  }
  // Failures are stored too, so a missing picture costs one disk search rather than one per call.
  loaded_.emplace(std::string(name), texture);
  return texture;
}

}  // namespace hex
