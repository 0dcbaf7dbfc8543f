// Reading a save's text into scratch containers, as a load does: a map of N product keys (the
// shape that used to take time growing with the square of N) and a store of N boxes. Time per
// key or box should stay flat as N grows.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/runtime/Log.h"
#include "game/core/SaveText.h"

namespace {

std::string MapOfKeys(int keys) {
  std::string text = R"({"Progression": {"CartData": {"ProductInCarts": [{"Products": {)";
  for (int id = 0; id < keys; ++id) text += (id ? ",\"" : "\"") + std::to_string(id) + "\":1";
  return text + "}}]}}}";
}

std::string StoreOfBoxes(int boxes) {
  tillwick::SaveState state;
  for (int i = 0; i < boxes; ++i) {
    auto box = std::make_shared<tillwick::BoxData>();
    box->ProductID = i % 40;
    box->ProductCount = 6;
    box->Transform.Position = {float(i % 30), 0.5f, float(i / 30)};
    state.Progression.BoxDatas.push_back(box);
  }
  return tillwick::WriteSaveText(state);
}

void Read(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    tillwick::SaveState scratch;
    auto result = tillwick::ReadSaveText(text, scratch);
    if (!result.Loaded()) state.SkipWithError(result.Message.c_str());
    benchmark::DoNotOptimize(scratch);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * int64_t(text.size()));
}

void BM_ReadMapOfKeys(benchmark::State& state) { Read(state, MapOfKeys(int(state.range(0)))); }
void BM_ReadStoreOfBoxes(benchmark::State& state) { Read(state, StoreOfBoxes(int(state.range(0)))); }
void BM_WriteStoreOfBoxes(benchmark::State& state) {
  tillwick::SaveState saved;
  tillwick::ReadSaveText(StoreOfBoxes(int(state.range(0))), saved);
  for (auto _ : state) benchmark::DoNotOptimize(tillwick::WriteSaveText(saved));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_ReadMapOfKeys)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadStoreOfBoxes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteStoreOfBoxes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
