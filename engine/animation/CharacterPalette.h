#pragma once
// Colours characters are dressed in, one list per part. Read from content/characters/palettes.json
// by the game at start-up; a small built-in set stands in until then.
#include <string>
#include <vector>

#include "engine/runtime/Math.h"

namespace tw {

struct CharacterPalette {
  std::vector<Color> Skin, Hair, Shirt, Trousers, Shoes;

  // False (logged) when the file is missing, malformed or leaves a list empty.
  static bool Load(const std::string& path, CharacterPalette& out);
  // The same, with the reason (file and field named) given back instead of logged.
  static bool Load(const std::string& path, CharacterPalette& out, std::string& error);
  static const CharacterPalette& Default();
  static void SetDefault(CharacterPalette palette);
  static CharacterPalette BuiltIn();
};

}  // namespace tw
