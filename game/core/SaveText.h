#pragma once
// A save file's text, read and written as a whole. Reading is the one place a file's bytes meet
// the game, so it refuses what a damaged or tampered file may hold: a NUL byte (the parser would
// stop there and ignore the rest), nesting deeper than the game's records, and numbers that would
// overflow what the game does with them. It takes time linear in the text, whatever the shape.
#include <string>
#include <string_view>

#include "game/core/SaveContainers.h"
#include "game/core/SaveJson.h"

namespace tillwick {

// Parses JSON text into a document with the limits above. False with the reason when it cannot.
bool ParseSaveJson(std::string_view text, Json& document, std::string& error);

enum class SaveReadStatus { LOADED, DAMAGED, NEWER_VERSION };

struct SaveReadResult {
  SaveReadStatus Status = SaveReadStatus::DAMAGED;
  std::string Message;  // why a file is damaged
  int Version = 1;      // the file's format version, when it could be read
  bool HasProgression = false;

  bool Loaded() const { return Status == SaveReadStatus::LOADED; }
};

// Reads a save file's text into `into`, whose values stand for members the file lacks. A file
// that is damaged or from a newer version may leave `into` half written, so loads read into a
// scratch state and take its contents only when it is LOADED.
SaveReadResult ReadSaveText(std::string_view text, SaveState& into);

// The version a file's text declares in its first member, read without parsing the rest (so a
// newer file that this version cannot parse is still recognised); 1 when there is none.
int PeekFormatVersion(std::string_view text);

// The save file's document and text of a state: the format version first, then the seven keys.
Json SaveDocument(const SaveState& state);
std::string WriteSaveText(const SaveState& state);

// Reads every key a document holds into the state; throws SaveFormatError naming the member.
void ReadSaveDocument(const Json& document, SaveState& into);

}  // namespace tillwick
