// Fuzz target of the save loader: any bytes go through ReadSaveText into scratch containers, as
// a load does. Whatever loads must also write back and read again to the very same text, so a
// value that loads but cannot stand in a save (one the writer would change or the reader refuse)
// is a finding too.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/runtime/Log.h"
#include "game/core/SaveText.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Null list entries are logged as warnings; at millions of runs a second that is only noise.
  tw::Log::SetStderrLevel(tw::LogLevel::ERROR);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  tillwick::SaveState scratch;
  tillwick::SaveReadResult result = tillwick::ReadSaveText(text, scratch);
  if (!result.Loaded()) return 0;

  std::string written = tillwick::WriteSaveText(scratch);
  tillwick::SaveState again;
  tillwick::SaveReadResult second = tillwick::ReadSaveText(written, again);
  if (!second.Loaded()) {
    std::fprintf(stderr, "a loaded save does not load once written: %s\n", second.Message.c_str());
    std::abort();
  }
  if (tillwick::WriteSaveText(again) != written) {
    std::fprintf(stderr, "a loaded save writes a different text once read back\n");
    std::abort();
  }
  return 0;
}
